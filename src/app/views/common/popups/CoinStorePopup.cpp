/*
 * Builds the coin store once, in postConstruct: a flattened backdrop at the bottom, then the close
 * button, the title and one ShopSlotProxy for each column. Positions are measured from the popup's
 * middle, in design pixels times the scale factor. The atlases are checked once at the start and
 * the private helpers rely on that. The store is read a single time, so later changes to the
 * model's choice of store do not reach a popup already built.
 */
#include "app/views/common/popups/CoinStorePopup.hpp"

#include "app/models/StoresModel.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/freecoins/GreenOfferPanel.hpp"
#include "app/views/common/popups/shop/ShopSlotProxy.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr Rgb INNER_TOP = 0x2F7A16;
constexpr Rgb INNER_BOTTOM = 0x174A0A;
constexpr Rgb GLOW = 0xE6FFB0;
/// The glow lies over the upper half of the inner panel, this share of its width.
constexpr double GLOW_WIDTH_SHARE = 0.9;
constexpr double GLOW_HEIGHT_SHARE = 0.5;
constexpr float STAR_ALPHA = 0.75f;
/// The star's middle stands this far inside the inner panel's top-left corner.
constexpr double STAR_INSET = 38;
/// The title's middle, from the popup's middle, and the gap between the big coin and the title.
constexpr double TITLE_Y = -182;
constexpr double COIN_GAP = 6;
// Also the number of entries read from COLUMN_X, so a fourth column needs a fourth edge there.
constexpr int SLOT_COUNT = 3;

}  // namespace

const PopupClass CoinStorePopup::CLASS{"app.views.common.popups::CoinStorePopup", &AbstractPopup::CLASS, true,
                                       &makePopup<CoinStorePopup>};

CoinStorePopup::CoinStorePopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _storesModel(this, "StoresModel") {}

CoinStorePopup::~CoinStorePopup() = default;

void CoinStorePopup::postConstruct() {
    AbstractPopup::postConstruct();
    _store = _storesModel->coinsStore();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    // addBackdrop and addTitle fetch these atlases again and use them untested, so they may run
    // only after this check. When one is missing the popup stays bare, without a close button, but
    // the base class already listens for Back and can still decline it.
    if (!permanent || !atlas(AtlasEnum::COINS_STORE) || !atlas(AtlasEnum::TEXTS_ASSETS)) return;
    const double sf = *_sf;

    addBackdrop(sf);
    _closeButton = UiFactory::createGreenCloseButton(*permanent, sf);
    GreenOfferPanel{WIDTH, HEIGHT}.placeCloseButton(*this, _closeButton, sf);
    _closeButton->listen(*this, ButtonEvents::TRIGGERED, [this] {
        // The listener goes before the decline, so a second tap on the button cannot decline
        // again.
        _closeButton->unlistenAll(*this);
        decline();
    });
    addTitle(sf);

    // Without a store the popup still shows its backdrop, title and close button, and columns()
    // stays empty.
    if (_store) {
        const double width = truncateToInt(WIDTH * sf);
        const double height = truncateToInt(HEIGHT * sf);
        for (int column = 0; column < SLOT_COUNT; ++column) {
            // The shares apply to the panel's scaled size. At scale 1 the left edges are -329,
            // -104 and 120 (0.165 * 733 = 120.9, cut to 120) and the top is -108.
            auto proxy = std::make_unique<ShopSlotProxy>(viewToken(), truncateToInt(COLUMN_X[column] * width),
                                                         truncateToInt(COLUMN_Y * height), *this, sf);
            // Columns 0, 1 and 2 take the store's slots 1, 2 and 3. A slot without products still
            // gets its proxy, only with no list set, so a column's index keeps matching its slot.
            if (auto* list = _store->getProductsForSlot(FIRST_SLOT + column)) proxy->setSlotList(*list);
            _columns.push_back(std::move(proxy));
        }
    }
    // Added to the present y rather than replacing it, so a position given to the popup earlier is
    // kept. The content needs no change, since it is laid out around the popup's own origin.
    setY(y() + static_cast<float>(truncateToInt(DROP * sf)));
}

// The layers go in from back to front: panel, inner gradient, glow, star. The gradient and the
// glow share the same top edge, innerTop, which is -244 at scale 1.
void CoinStorePopup::addBackdrop(double sf) {
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto store = atlas(AtlasEnum::COINS_STORE);
    auto backdrop = std::make_shared<Container>();
    backdrop->addChild(UiFactory::createGreenPopupBkg(*permanent, WIDTH, HEIGHT, sf));
    const int innerWidth = truncateToInt(INNER_WIDTH * sf);
    const int innerHeight = truncateToInt(INNER_HEIGHT * sf);
    const auto innerTop = static_cast<float>(-innerHeight / 2);
    backdrop->addChild(centredImage(
        _textureUtil->createTexture(innerWidth, innerHeight, {INNER_TOP, INNER_BOTTOM}, truncateToInt(INNER_CORNER * sf), 90),
        innerTop));
    // At scale 1 the glow is 612 by 244 and hangs from -244, so it ends at the popup's middle.
    backdrop->addChild(centredImage(_textureUtil->createEllipseTexture(truncateToInt(innerWidth * GLOW_WIDTH_SHARE),
                                                                       truncateToInt(innerHeight * GLOW_HEIGHT_SHARE),
                                                                       {GLOW, GLOW}, 0, 0, {0.35f, 0.0f}, {0, 255}),
                                    innerTop));
    auto star = centredPicture(store->texture("shop-icon-star"));
    star->setAlpha(STAR_ALPHA);
    // At scale 1 this is -340 + 38 = -302 across and -244 + 38 = -206 down.
    star->setPosition(static_cast<float>(-innerWidth / 2 + STAR_INSET * sf), innerTop + static_cast<float>(STAR_INSET * sf));
    backdrop->addChild(star);
    // Flattened once the last layer is placed. The backdrop is decoration and takes no touches;
    // the buttons are not its children, so switching it off leaves them live.
    backdrop->flatten();
    backdrop->setTouchable(false);
    addChild(backdrop);
}

void CoinStorePopup::addTitle(double sf) {
    const auto store = atlas(AtlasEnum::COINS_STORE);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    const auto y = static_cast<float>(truncateToInt(TITLE_Y * sf));
    auto title = centredPicture(texts->texture("get-more-coins"));
    auto coin = centredPicture(store->texture("coin-icon-big"));
    // The coin and the title stand side by side, centred together.
    const float gap = static_cast<float>(COIN_GAP * sf);
    // A coin 60 wide, a gap of 6 and a title 300 wide make 366: the coin's middle falls at -183 +
    // 30 = -153 and the title's at 183 - 150 = 33, which leaves the gap between them.
    const float whole = coin->width() + gap + title->width();
    coin->setPosition(-whole / 2 + coin->width() / 2, y);
    title->setPosition(whole / 2 - title->width() / 2, y);
    coin->setTouchable(false);
    title->setTouchable(false);
    addChild(coin);
    addChild(title);
}

// The close button is tested because postConstruct may have stopped before making it. The columns
// were given a reference to this popup, so they are released here, while it still exists.
void CoinStorePopup::preDestroy() {
    if (_closeButton) _closeButton->unlistenAll(*this);
    AbstractPopup::preDestroy();
    _columns.clear();
    _closeButton.reset();
}

}  // namespace rez

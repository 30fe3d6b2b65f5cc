/*
 * Lays out the low-coins offer around the popup's origin: background and coin heaps, texts, the
 * price line, then the buttons. postConstruct() runs these steps in a fixed order, because
 * addDecoration() measures the background and the later steps place the title and the close button
 * by that size. Rows are given in design pixels and scaled in text() and roundButton(), which also
 * add what they make to the popup. Only the close button is listened to here; the other two are
 * exposed through getters.
 */
#include "app/views/common/popups/LowCoinsStorePopup.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/LowCoinsStoreOptions.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr std::string_view TITLE = "COINS BOOST";
constexpr std::string_view SUBTITLE = "You need more coins to play";
constexpr std::string_view GET = "GET";
constexpr std::string_view OR = "OR";
constexpr std::string_view CLAIM_LABEL = "CLAIM NOW";
constexpr std::string_view STORE_LABEL = "STORE";
// Design pixels from the popup's middle, times the scale factor: the middles of the rows, top to bottom.
constexpr double TITLE_Y = -168;
constexpr double SUBTITLE_Y = -118;
constexpr double PRICE_LINE_Y = -58;
constexpr double PRICE_Y = 0;
constexpr double CLAIM_Y = 62;
constexpr double OR_Y = 116;
constexpr double STORE_Y = 168;
// The texts' boxes; they shrink to fit them.
constexpr double TITLE_HEIGHT = 64;
constexpr double LINE_WIDTH = 420;
constexpr double LINE_HEIGHT = 30;
constexpr double GET_WIDTH = 90;
constexpr double GET_HEIGHT = 48;
constexpr double QUANTITY_WIDTH = 150;
constexpr double QUANTITY_HEIGHT = 52;
constexpr double OR_HEIGHT = 40;
/// "GET" ends, and the coins begin, this far from the coin beside them; the coin stands this far left of the plate's middle.
constexpr double PRICE_GAP = 6;
constexpr double COIN_LEFT = 30;
/// The labels fill at most this share of their button.
constexpr double LABEL_WIDTH_SHARE = 0.8;
constexpr double LABEL_HEIGHT_SHARE = 0.6;
/// The coin heaps stand this far inside the background's side edges, and the upper and lower ones this far below its
/// top and above its foot, clear of the close button and within a phone's screen.
constexpr double HEAP_SIDE_INSET = 8;
constexpr double HEAP_TOP_INSET = 70;
constexpr double HEAP_FOOT_INSET = 46;
/// The close button's middle stands this far inside the background's top-right corner.
constexpr double CLOSE_INSET = 48;

// Returns the options as their own type, never null. The aliasing constructor shares ownership
// with the original pointer, so the typed view keeps the whole object alive. Options of another
// type give a default object without a product, which is why the other methods test the product
// but not _own.
std::shared_ptr<const LowCoinsStoreOptions> ownOptions(const SharedPopupOptions& options) {
    if (const auto* own = PopupOptions::as<LowCoinsStoreOptions>(options))
        return std::shared_ptr<const LowCoinsStoreOptions>(options, own);
    return std::make_shared<LowCoinsStoreOptions>();
}

}  // namespace

// Registered with true, like NoNetworkPopup, so that mediators see it and can answer its buttons.
const PopupClass LowCoinsStorePopup::CLASS{"app.views.common.popups::LowCoinsStorePopup", &AbstractPopup::CLASS, true,
                                           &makePopup<LowCoinsStorePopup>};

LowCoinsStorePopup::LowCoinsStorePopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _own(ownOptions(options)) {}

LowCoinsStorePopup::~LowCoinsStorePopup() = default;

void LowCoinsStorePopup::postConstruct() {
    AbstractPopup::postConstruct();
    // Both atlases are needed by the steps below, which use them unchecked. If one is absent
    // nothing is built, and the buttons and text fields stay null.
    if (!atlas(AtlasEnum::PERMANENT_ASSETS) || !atlas(AtlasEnum::LOW_COINS_POPUP)) return;
    const double sf = *_sf;
    addDecoration(sf);
    addTexts(sf);
    addPriceLine(sf);
    addButtons(sf);
    // Moves the popup as a whole, so the row constants stay relative to its own middle.
    setY(y() + static_cast<float>(truncateToInt(DROP * sf)));
}

void LowCoinsStorePopup::addDecoration(double sf) {
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto own = atlas(AtlasEnum::LOW_COINS_POPUP);
    auto backdrop = std::make_shared<Container>();
    auto background = centredPicture(permanent->texture("common-bg"));
    // Kept for addTexts() and addButtons(), which would work with a size of 0 if they ran before
    // this.
    _backgroundWidth = background->width();
    _backgroundHeight = background->height();
    backdrop->addChild(background);
    backdrop->addChild(centredPicture(own->texture("bg-particle")));
    // Distances from the centre to the lines the heaps touch. For a background of 600 by 500 at sf
    // 1, halfWidth is 300 - 8 = 292, top is -250 + 70 = -180 and foot is 250 - 46 = 204.
    const float halfWidth = _backgroundWidth / 2 - static_cast<float>(HEAP_SIDE_INSET * sf);
    const float top = -_backgroundHeight / 2 + static_cast<float>(HEAP_TOP_INSET * sf);
    const float foot = _backgroundHeight / 2 - static_cast<float>(HEAP_FOOT_INSET * sf);
    // Each heap lies in its corner of the background, against its edges.
    const struct {
        std::string_view name;
        float sideX;
        float sideY;
    } heaps[] = {
        {"coins-top-left", -1, -1}, {"coin-bottom-left", -1, 1}, {"coins-top-right", 1, -1}, {"coin-bottom-right", 1, 1}};
    for (const auto& heap : heaps) {
        auto image = std::make_shared<Image>(own->texture(heap.name));
        // The pivot is the heap's own outer corner, so its size does not matter to the placing:
        // with the numbers above, the top-left heap has its top-left corner at (-292, -180) and
        // the bottom-right one its bottom-right corner at (292, 204).
        image->setPivot(heap.sideX < 0 ? 0 : image->width(), heap.sideY < 0 ? 0 : image->height());
        image->setPosition(heap.sideX * halfWidth, heap.sideY < 0 ? top : foot);
        backdrop->addChild(image);
    }
    // The decoration must not take touches.
    backdrop->setTouchable(false);
    addChild(backdrop);
}

// Makes a white one-line label centred on the popup's vertical axis, with its middle at y. The box
// and y are in design pixels and are scaled here, while share multiplies the font's own size,
// which is taken as it is. Callers that need another alignment change it, together with the pivot,
// on the returned field.
std::shared_ptr<BitmapFontTextField> LowCoinsStorePopup::text(std::string_view fontToken, const std::string& words, double share,
                                                              double y, double boxWidth, double boxHeight) {
    const double sf = *_sf;
    auto font = _assetManager->getBitmapFont(fontToken);
    // A font that is not there gives size 0 instead of a null dereference; the size is read before
    // the font is moved into the field.
    const float size = font ? static_cast<float>(font->size() * share) : 0;
    auto field = std::make_shared<BitmapFontTextField>(static_cast<float>(boxWidth * sf), static_cast<float>(boxHeight * sf),
                                                       words, std::move(font), size, 0xFFFFFF);
    field->setAutoScale(true);
    field->setHAlign(TextAlign::Center);
    field->setVAlign(VerticalAlign::Center);
    field->setPivot(field->width() / 2, field->height() / 2);
    field->setY(static_cast<float>(truncateToInt(y * sf)));
    field->setTouchable(false);
    addChild(field);
    return field;
}

void LowCoinsStorePopup::addTexts(double sf) {
    // The background's width is already in screen pixels, so it is divided by sf before text()
    // multiplies by it again: 600 pixels at sf 2 give 600 * 0.9 / 2 = 270, and a box 540 pixels
    // wide.
    _title = text(AtlasEnum::TITLE_FONT, std::string(TITLE), 1, TITLE_Y, _backgroundWidth * TITLE_WIDTH_SHARE / sf, TITLE_HEIGHT);
    _subtitle = text(AtlasEnum::FACEBOOK_NAMES_FONT, std::string(SUBTITLE), SUBTITLE_SHARE, SUBTITLE_Y, LINE_WIDTH, LINE_HEIGHT);
    const std::string price = _own->product ? _own->product->price() : std::string();
    _price = text(AtlasEnum::FACEBOOK_NAMES_FONT, "for " + price, PRICE_SHARE, PRICE_Y, LINE_WIDTH, LINE_HEIGHT);
    _or = text(AtlasEnum::FACEBOOK_NAMES_FONT, std::string(OR), OR_SHARE, OR_Y, LINE_WIDTH, OR_HEIGHT);
}

// Places "GET", the coin and the quantity side by side on the plate. The coin is the anchor: both
// texts are measured from its edges, so it has to be positioned first.
void LowCoinsStorePopup::addPriceLine(double sf) {
    const auto own = atlas(AtlasEnum::LOW_COINS_POPUP);
    const auto y = static_cast<float>(truncateToInt(PRICE_LINE_Y * sf));
    auto plate = centredPicture(own->texture("price-holder"));
    plate->setY(y);
    plate->setTouchable(false);
    addChild(plate);
    auto coin = centredPicture(own->texture("shiny-coin"));
    coin->setPosition(static_cast<float>(-COIN_LEFT * sf), y);
    coin->setTouchable(false);
    addChild(coin);
    const auto gap = static_cast<float>(PRICE_GAP * sf);

    _get = text(AtlasEnum::FACEBOOK_NAMES_FONT, std::string(GET), GET_SHARE, PRICE_LINE_Y, GET_WIDTH, GET_HEIGHT);
    // text() centres its field; here the pivot moves to the right edge, so x says where the word
    // ends. At sf 1 a coin 40 wide spans -50 to -10, so "GET" ends at -56 and the quantity begins
    // at -4.
    _get->setHAlign(TextAlign::Right);
    _get->setPivot(_get->width(), _get->height() / 2);
    _get->setX(coin->x() - coin->width() / 2 - gap);

    const std::int64_t quantity = _own->product ? _own->product->quantity() : 0;
    _quantity = text(AtlasEnum::END_GAME_FONT, GuiUtil::commaNum(quantity), 1, PRICE_LINE_Y, QUANTITY_WIDTH, QUANTITY_HEIGHT);
    _quantity->setHAlign(TextAlign::Left);
    _quantity->setPivot(0, _quantity->height() / 2);
    _quantity->setX(coin->x() + coin->width() / 2 + gap);
}

// Builds a captioned button centred on the popup's vertical axis, its middle at y. Without a look,
// the face is both picture and touch zone. With one, the look is laid over the face, centred on
// it, and the zone is made to the look's width. lookWidth is in screen pixels and also sizes the
// caption, so it is needed in both cases.
std::shared_ptr<AnimatedZoneButton> LowCoinsStorePopup::roundButton(std::shared_ptr<Texture> face,
                                                                    std::shared_ptr<DisplayObject> look, float lookWidth,
                                                                    std::string_view fontToken, const std::string& label,
                                                                    double y) {
    const double sf = *_sf;
    const float height = face->height();
    // The touches fall on the button as drawn: a zone exactly as wide as its look.
    std::shared_ptr<Texture> zone = face;
    if (look) zone = _textureUtil->createTexture(lookWidth, height, {0xFFFFFF});
    auto button = std::make_shared<AnimatedZoneButton>(face, zone, *_juggler, std::nullopt, true, 1.0f);
    // Read before the look and the caption are added, so that neither can change the width that
    // everything is centred on.
    const float bodyWidth = button->width();
    if (look) {
        look->setPivot(lookWidth / 2, height / 2);
        look->setPosition(bodyWidth / 2, height / 2);
        look->setTouchable(false);
        button->addElement(look);
        // Shifts the zone to where the look begins. With a face 145 wide and a look 260 wide the
        // offset is -57.5, so the zone runs from -57.5 to 202.5, around the same middle, 72.5, as
        // the look.
        button->adjustZoneCoords({(bodyWidth - lookWidth) / 2, 0});
    }
    auto font = _assetManager->getBitmapFont(fontToken);
    const float size = font ? font->size() : 0;
    // The caption's box follows the look, not the face: for a look 260 wide it is 208 wide, and
    // autoscaling keeps longer labels inside it.
    auto caption = std::make_shared<BitmapFontTextField>(static_cast<float>(lookWidth * LABEL_WIDTH_SHARE),
                                                         static_cast<float>(height * LABEL_HEIGHT_SHARE), label, std::move(font),
                                                         size, 0xFFFFFF);
    caption->setAutoScale(true);
    caption->setHAlign(TextAlign::Center);
    caption->setVAlign(VerticalAlign::Center);
    caption->setPivot(caption->width() / 2, caption->height() / 2);
    caption->setPosition(bodyWidth / 2, height / 2);
    caption->setTouchable(false);
    button->addElement(caption);
    button->setPivot(bodyWidth / 2, height / 2);
    button->setY(static_cast<float>(truncateToInt(y * sf)));
    addChild(button);
    return button;
}

void LowCoinsStorePopup::addButtons(double sf) {
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto own = atlas(AtlasEnum::LOW_COINS_POPUP);
    const auto yellow = own->texture("yellow-round-button");
    const auto claimWidth = static_cast<float>(truncateToInt(CLAIM_WIDTH * sf));
    // The yellow picture serves twice: as the button's face, and here sliced so that it can be
    // drawn at the claim width.
    auto stretched =
        std::make_shared<ThreeSlice>(yellow, static_cast<float>(CLAIM_CAP * sf), static_cast<float>(CLAIM_MIDDLE * sf));
    stretched->setWidth(claimWidth);
    _claimNow = roundButton(yellow, stretched, claimWidth, AtlasEnum::BUTTON_BROWN_FONT, std::string(CLAIM_LABEL), CLAIM_Y);

    const auto purple = own->texture("purple-round-button");
    // The purple picture is used at its own size, so its width is passed only to size the caption.
    _storeBtn = roundButton(purple, nullptr, purple->width(), AtlasEnum::BUTTON_PURPLE_FONT, std::string(STORE_LABEL), STORE_Y);

    _closeBtn = UiFactory::createPurpleCloseButton(*permanent, sf);
    // Measured from the background's top-right corner: for 600 by 500 at sf 1 the button stands at
    // (252, -202).
    _closeBtn->setPosition(static_cast<float>(_backgroundWidth / 2 - CLOSE_INSET * sf),
                           static_cast<float>(-_backgroundHeight / 2 + CLOSE_INSET * sf));
    _closeBtn->listen(*this, ButtonEvents::TRIGGERED, [this] {
        // Stops listening first, so that a second tap cannot decline the popup again.
        _closeBtn->unlistenAll(*this);
        decline({}, true);
    });
    addChild(_closeBtn);
}

void LowCoinsStorePopup::preDestroy() {
    // The button is null when the build stopped early for want of an atlas.
    if (_closeBtn) _closeBtn->unlistenAll(*this);
    AbstractPopup::preDestroy();
    // Goes through the members' addresses, so that reset() clears the fields themselves and not
    // copies; each text that was built is disposed of before it is let go.
    for (auto* field : {&_title, &_subtitle, &_get, &_quantity, &_price, &_or}) {
        if (*field) (*field)->dispose();
        field->reset();
    }
    _claimNow.reset();
    _storeBtn.reset();
    _closeBtn.reset();
}

}  // namespace rez

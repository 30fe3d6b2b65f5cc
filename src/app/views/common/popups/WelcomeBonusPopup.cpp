/*
 * Lays out the welcome bonus: a drawn panel with title and coin picture, a line with the amount,
 * Continue, and a priced offer to double it at the foot. postConstruct checks the atlases, then
 * builds from back to front, calling addPanel first and addDoubleOffer last. Amount and price come
 * from _own, which is set in the constructor and is not null even without matching options. No
 * button listeners are attached here; others reach the buttons through the accessors.
 */
#include "app/views/common/popups/WelcomeBonusPopup.hpp"

#include <string>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/WelcomeBonusOptions.hpp"
#include "app/views/common/popups/freecoins/GreenOfferPanel.hpp"
#include "app/views/common/popups/welcomebonus/DoubleBonusForN.hpp"
#include "app/views/common/popups/welcomebonus/YouGotNCoinsTitle.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr Rgb INNER_TOP = 0x2F7A16;
constexpr Rgb INNER_BOTTOM = 0x174A0A;
constexpr Rgb GLOW = 0xE6FFB0;
constexpr Rgb OFFER_BAND = 0x0E2A08;
constexpr float OFFER_BAND_ALPHA = 0.45f;
/// The light covers this share of the inner panel's width and its upper part.
constexpr double GLOW_WIDTH_SHARE = 0.95;
// The light shares its top edge with the inner panel, so 0.6 of the height leaves the lower two
// fifths unlit.
constexpr double GLOW_HEIGHT_SHARE = 0.6;
// Design pixels from the popup's middle, times the scale factor: the middles of the rows.
constexpr double TITLE_Y = -146;
constexpr double COINS_LINE_Y = -102;
constexpr double COINS_Y = -18;
constexpr double CONTINUE_Y = 76;
constexpr double OFFER_Y = 144;
/// The darker band under the doubling offer.
constexpr double OFFER_BAND_HEIGHT = 56;
/// The offer's line ends this far left of the middle, the grey button starts this far right of it.
constexpr double OFFER_GAP = 8;

// Gives the options in their own type, and defaults if they are of another type or absent, so
// callers need no null test.
std::shared_ptr<const WelcomeBonusOptions> ownOptions(const SharedPopupOptions& options) {
    // The aliasing constructor shares ownership with the request while pointing at the derived
    // type: nothing is copied, and the request lives as long as this pointer does.
    if (const auto* own = PopupOptions::as<WelcomeBonusOptions>(options))
        return std::shared_ptr<const WelcomeBonusOptions>(options, own);
    return std::make_shared<WelcomeBonusOptions>();
}

}  // namespace

const PopupClass WelcomeBonusPopup::CLASS{"app.views.common.popups::WelcomeBonusPopup", &AbstractPopup::CLASS, true,
                                          &makePopup<WelcomeBonusPopup>};

WelcomeBonusPopup::WelcomeBonusPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _own(ownOptions(options)) {}

WelcomeBonusPopup::~WelcomeBonusPopup() = default;

void WelcomeBonusPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    const auto own = atlas(AtlasEnum::WELCOME_BONUS_POPUP);
    // This test also covers addPanel and addDoubleOffer, which fetch the same atlases again and
    // dereference them without a check. They must therefore run only after it.
    if (!permanent || !texts || !own) return;
    const double sf = *_sf;
    // Turns a design row into whole screen pixels: -146 at scale 2 becomes -292.
    const auto at = [sf](double y) { return static_cast<float>(truncateToInt(y * sf)); };

    auto backdrop = std::make_shared<Container>();
    addPanel(*backdrop, sf);
    auto title = centredPicture(texts->texture(TextsFactory::WELCOME_BONUS_TITLE_ID));
    title->setY(at(TITLE_Y));
    backdrop->addChild(title);
    auto coins = centredPicture(own->texture("coins-icon"));
    coins->setY(at(COINS_Y));
    backdrop->addChild(coins);
    // Scenery takes no touches.
    backdrop->setTouchable(false);
    addChild(backdrop);

    _coinsLine = UpdatableTextField::make<YouGotNCoinsTitle>(viewToken(), _assetManager.get(),
                                                             "You got " + std::to_string(_own->quantity) + " Coins", sf);
    // The pivot is set from the measured text, so the line stays centred however many digits the
    // amount has.
    _coinsLine->setPivot(_coinsLine->width() / 2, _coinsLine->height() / 2);
    _coinsLine->setY(at(COINS_LINE_Y));
    _coinsLine->setTouchable(false);
    addChild(_coinsLine);

    _continueButton = _uiFactory->createGreenBrickButton(*permanent, "Continue", CONTINUE_WIDTH, sf);
    _continueButton->setY(at(CONTINUE_Y));
    addChild(_continueButton);

    addDoubleOffer(sf);
}

// Draws from back to front: green frame, inner gradient, light, offer band. The order matters,
// since each later piece lies over the earlier ones.
void WelcomeBonusPopup::addPanel(Container& backdrop, double sf) {
    // The free-coins panel without its corner ornaments, which would stand over the doubling offer.
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    backdrop.addChild(UiFactory::createGreenPopupBkg(*permanent, WIDTH, HEIGHT, sf));
    // The inset is taken off twice, once for each side, and the result is scaled before it is cut
    // to whole pixels.
    const int innerWidth = truncateToInt((WIDTH - 2 * GreenOfferPanel::INNER_INSET) * sf);
    const int innerHeight = truncateToInt((HEIGHT - 2 * GreenOfferPanel::INNER_INSET) * sf);
    // Integer division keeps the edge on a whole pixel: an inner height of 361 gives -180.
    const auto innerTop = static_cast<float>(-innerHeight / 2);
    const int corner = truncateToInt(GreenOfferPanel::INNER_CORNER * sf);
    backdrop.addChild(
        centredImage(_textureUtil->createTexture(innerWidth, innerHeight, {INNER_TOP, INNER_BOTTOM}, corner, 90), innerTop));
    // Both stops have the same colour and only the opacity changes, from 0.4 to 0, so the light
    // fades out without a visible rim.
    backdrop.addChild(centredImage(_textureUtil->createEllipseTexture(truncateToInt(innerWidth * GLOW_WIDTH_SHARE),
                                                                      truncateToInt(innerHeight * GLOW_HEIGHT_SHARE),
                                                                      {GLOW, GLOW}, 0, 0, {0.4f, 0.0f}, {0, 255}),
                                   innerTop));
    const int bandHeight = truncateToInt(OFFER_BAND_HEIGHT * sf);
    // The position is the band's top edge, hence half its height is taken from the row's middle.
    // At scale 1 that is 144 - 28 = 116, and the band reaches down to 172.
    auto band = centredImage(_textureUtil->createTexture(innerWidth, bandHeight, {OFFER_BAND}, corner),
                             static_cast<float>(truncateToInt(OFFER_Y * sf) - bandHeight / 2));
    band->setAlpha(OFFER_BAND_ALPHA);
    backdrop.addChild(band);
}

// Places the price line and the grey button on one row, on either side of the middle. Each is
// anchored at its inner edge, so a longer price grows to the left and does not push the button.
void WelcomeBonusPopup::addDoubleOffer(double sf) {
    const auto own = atlas(AtlasEnum::WELCOME_BONUS_POPUP);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    const auto y = static_cast<float>(truncateToInt(OFFER_Y * sf));
    const auto gap = static_cast<float>(OFFER_GAP * sf);

    _priceLine =
        UpdatableTextField::make<DoubleBonusForN>(viewToken(), _assetManager.get(), "Double the bonus for " + _own->price, sf);
    // The pivot is on the right edge: at scale 1 the text ends at x -8 and the button starts at 8,
    // which leaves 16 between them.
    _priceLine->setPivot(_priceLine->width(), _priceLine->height() / 2);
    _priceLine->setPosition(-gap, y);
    _priceLine->setTouchable(false);
    addChild(_priceLine);

    // The up picture serves three of the four textures; only the last one differs.
    const auto up = own->texture("gray-button-up");
    _doubleButton = UiFactory::createZoneButton(up, up, own->texture("gray-button-up"), own->texture("gray-button-down"));
    _doubleButton->setPivot(0, _doubleButton->height() / 2);
    _doubleButton->setPosition(gap, y);
    auto label = centredPicture(texts->texture(TextsFactory::WELCOME_BONUS_DOUBLE_TITLE_ID));
    // Children are placed in the button's own coordinates, which its pivot does not shift, so half
    // the width and height is its middle.
    label->setPosition(_doubleButton->width() / 2, _doubleButton->height() / 2);
    label->setTouchable(false);
    _doubleButton->addElement(label);
    addChild(_doubleButton);
}

// Runs the base teardown first, then drops the references to the buttons and lines, so their
// accessors return null afterwards. _own is kept, and options() stays valid until the popup itself
// is destroyed.
void WelcomeBonusPopup::preDestroy() {
    AbstractPopup::preDestroy();
    _continueButton.reset();
    _doubleButton.reset();
    _coinsLine.reset();
    _priceLine.reset();
}

}  // namespace rez

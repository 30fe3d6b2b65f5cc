/*
 * Builds a price tag from a stretched background, a coin and a bitmap text, and sizes it to fit
 * the price. postConstruct() makes the background and the coin, while the text waits for the first
 * price. setPrice() always stores the price but lays it out only while the button is built, and
 * postConstruct() lays out a stored one. Each finished layout ends in the priceLaidOut() hook,
 * through which a subclass can adjust the parts.
 */
#include "app/views/common/gamescreen/PriceButton.hpp"

#include <cmath>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

/// The tag's geometry in design pixels, from the top and left of the button's body.
struct TagLayout {
    double tagShift;    // added to the centred tag's left edge
    double tagMiddle;   // the tag's vertical centre
    double coinShift;   // the coin's left edge from the tag's
    double coinMiddle;  // the coin's vertical centre
};
constexpr TagLayout UPPER{2, 78, 6, 76};
constexpr TagLayout LOWER{-1, 101, 3, 99};
constexpr double TAG_CAP = 12;
// Room in the tag beyond the text and the coin. It covers the space left of the coin, the gap
// before the text and the space at the right end: in the upper layout 6 + 2 + 6.
constexpr double TAG_ROOM = 14;
constexpr double TEXT_GAP = 2;

}  // namespace

PriceButton::PriceButton(std::shared_ptr<Texture> texture, PriceTagLayout layout)
    : DisableButton(std::move(texture)),
      _assets(this, "AssetsManager"),
      _layout(layout),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor) {}

PriceButton::~PriceButton() = default;

void PriceButton::postConstruct() {
    const std::shared_ptr<TextureAtlas> atlas = _assets->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS);
    // Without the atlas the button stays unbuilt, and setPrice() then only stores its text.
    if (!atlas) return;
    const double scale = *_sf;
    _tag = std::make_shared<ThreeSlice>(atlas->texture("price-field-background"), static_cast<float>(TAG_CAP * scale),
                                        static_cast<float>(std::ceil(scale)));
    // With the pivot at half height, the y set in layoutPrice() is the tag's vertical centre; the
    // coin is treated alike.
    _tag->setPivotY(_tag->height() / 2);
    _tag->setTouchable(false);
    _coin = std::make_shared<Image>(atlas->texture("coins-icon"));
    _coin->setPivotY(_coin->height() / 2);
    _coin->setTouchable(false);
    overlay().addChild(_tag);
    overlay().addChild(_coin);
    _built = true;
    // An empty price means none was given yet, so no text is made for it.
    if (!_price.empty()) layoutPrice();
}

void PriceButton::preDestroy() {
    _built = false;
    overlay().removeChildren(true);
    // In the upper layout the text is a child of the button and not of the overlay, so emptying
    // the overlay does not remove it.
    if (_priceText) _priceText->removeFromParent(true);
    _priceText.reset();
    _tag.reset();
    _coin.reset();
}

void PriceButton::setPrice(const std::string& price) {
    _price = price;
    if (_built) layoutPrice();
}

void PriceButton::layoutPrice() {
    if (!_priceText) {
        std::shared_ptr<BitmapFont> font = _assets->getBitmapFont(AtlasEnum::BUTTON_PRICE_FONT);
        if (!font) return;
        _priceText = std::make_shared<BitmapFontTextField>(0, 0, _price, std::move(font));
        _priceText->setAutoSize(TextAutoSize::Both);
        _priceText->setTouchable(false);
        // The round buttons carry their figure above the tag; the card's stays within its decorations.
        if (_layout == PriceTagLayout::Upper) {
            addChild(_priceText);
        } else {
            overlay().addChild(_priceText);
        }
    } else {
        _priceText->setText(_price);
    }
    const TagLayout& layout = _layout == PriceTagLayout::Upper ? UPPER : LOWER;
    const double scale = *_sf;
    const auto px = [scale](double value) { return truncateToInt(value * scale); };
    // At scale 1 in the upper layout, with a body of 100, a text of 30 and a coin of 20, the tag
    // is 64 wide and starts at 18 + 2 = 20. The coin then starts at 26 and the text at 48, ending
    // at 78, six short of the tag's right end.
    const int tagWidth = truncateToInt(_priceText->width() + _coin->width()) + px(TAG_ROOM);
    _tag->setWidth(static_cast<float>(tagWidth));
    const int tagX = truncateToInt((_body->width() - tagWidth) / 2) + px(layout.tagShift);
    _tag->setPosition(static_cast<float>(tagX), static_cast<float>(px(layout.tagMiddle)));
    const int coinX = tagX + px(layout.coinShift);
    _coin->setPosition(static_cast<float>(coinX), static_cast<float>(px(layout.coinMiddle)));
    _priceText->setPosition(static_cast<float>(coinX + truncateToInt(_coin->width()) + px(TEXT_GAP)),
                            static_cast<float>(truncateToInt(px(layout.tagMiddle) - (_priceText->height() + scale) / 2)));
    // Called last, when all three parts exist and have their final places.
    priceLaidOut();
}

}  // namespace rez

/*
 * Adds a joker picture and a free look to the price button. The free state is a flag that
 * applyFreeView() turns into the visibility of the tag, the coin and the price text, and it is
 * applied again after each build and each price layout. The icon is made on entering the tree and
 * dropped on leaving it, while the flag and the texture stay.
 */
#include "app/views/common/gamescreen/BuyJokerButton.hpp"

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

BuyJokerButton::BuyJokerButton(std::shared_ptr<Texture> texture)
    : PriceButton(texture, PriceTagLayout::Upper), _texture(std::move(texture)), _juggler(this) {
    // Whole pixels: a body 75 wide gets a pivot of 37, not 37.5.
    setPivot(static_cast<float>(truncateToInt(_body->width() / 2)), static_cast<float>(truncateToInt(_body->height() / 2)));
}

BuyJokerButton::~BuyJokerButton() = default;

void BuyJokerButton::postConstruct() {
    PriceButton::postConstruct();
    if (const std::shared_ptr<TextureAtlas> atlas = _assets->getTextureAtlas(AtlasEnum::CARDS_AND_COMMONS)) {
        _icon = std::make_shared<Image>(atlas->texture("joker-icon"));
        _icon->setPivot(_icon->width() / 2, _icon->height() / 2);
        _icon->setPosition(_body->width() / 2, _body->height() / 2);
        _icon->setTouchable(false);
        // Under the tag, which is laid across the plate's foot.
        overlay().addChildAt(_icon, 0);
    }
    applyFreeView();
}

void BuyJokerButton::preDestroy() {
    _juggler->removeByTarget(static_cast<DisplayObject*>(this));
    PriceButton::preDestroy();
    // The base has already emptied the overlay that held the icon; this lets go of the last
    // reference kept here.
    _icon.reset();
}

void BuyJokerButton::setFreeView(bool isFree) {
    _isFree = isFree;
    applyFreeView();
}

// The price text is first made during a layout and starts visible, so a free button must hide it
// again here.
void BuyJokerButton::priceLaidOut() { applyFreeView(); }

void BuyJokerButton::applyFreeView() {
    // Each part is checked, as the flag may be set before the button is built or before it has a
    // price text.
    if (tagBackground()) tagBackground()->setVisible(!_isFree);
    if (coinIcon()) coinIcon()->setVisible(!_isFree);
    if (priceText()) priceText()->setVisible(!_isFree);
}

std::shared_ptr<BuyJokerButton> BuyJokerButton::clone() const {
    auto copy = std::make_shared<BuyJokerButton>(_texture);
    copy->setPosition(x(), y());
    copy->setScaleX(scaleX());
    copy->setScaleY(scaleY());
    copy->setPivot(pivotX(), pivotY());
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace rez

#include "app/views/game/cards/OneSidedCard.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Touch.hpp"

namespace rez {

OneSidedCard::OneSidedCard(int id, std::shared_ptr<Texture> shirt, std::shared_ptr<Texture> shirtShade, double scaleFactor)
    : _scaleFactor(scaleFactor), _id(id) {
    // A back missing from the atlas leaves a card of the nominal size, so that it still stands on its middle.
    if (shirt) {
        _shirt = std::make_shared<Image>(std::move(shirt));
        addChild(_shirt);
        setPivot(_shirt->width() / 2, _shirt->height() / 2);
    } else {
        setPivot(scaled(CARD_WIDTH) / 2, scaled(CARD_HEIGHT) / 2);
    }
    if (shirtShade) {
        _shirtShade = std::make_shared<Image>(std::move(shirtShade));
        _shirtShade->setPosition(scaled(SHIRT_SHADE_X), scaled(SHIRT_SHADE_Y));
        addChildAt(_shirtShade, 0);
    }
}

OneSidedCard::~OneSidedCard() = default;

void OneSidedCard::postConstruct() {
    listen(*this, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
}

void OneSidedCard::preDestroy() {
    unlistenAll(*this);
    setHandCursor(false);
}

void OneSidedCard::setFacedDown(bool) {}

void OneSidedCard::setShirt(std::shared_ptr<Image> shirt) {
    removeIfChild(_shirt);
    _shirt = std::move(shirt);
    if (_shirt && facedDown()) addChild(_shirt);
}

void OneSidedCard::setShirtShade(std::shared_ptr<Image> shade) {
    removeIfChild(_shirtShade);
    _shirtShade = std::move(shade);
    if (!_shirtShade) return;
    _shirtShade->setPosition(scaled(SHIRT_SHADE_X), scaled(SHIRT_SHADE_Y));
    if (facedDown()) addChildAt(_shirtShade, 0);
}

bool OneSidedCard::isChild(const std::shared_ptr<DisplayObject>& child) const { return child && child->parent() == this; }

void OneSidedCard::raise(const std::shared_ptr<DisplayObject>& child) {
    if (isChild(child)) addChild(child);
}

void OneSidedCard::addIfMissing(const std::shared_ptr<DisplayObject>& child) {
    if (child && !isChild(child)) addChild(child);
}

void OneSidedCard::removeIfChild(const std::shared_ptr<DisplayObject>& child) {
    if (isChild(child)) removeChild(child.get());
}

void OneSidedCard::onTouch(const TouchEvent& event) {
    // The pointer follows what the card does now: a card the table has just locked stops asking for the hand.
    setHandCursor(touchable() && event.interactsWith(*this));
}

}  // namespace rez

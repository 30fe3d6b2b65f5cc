#include "app/views/common/gamescreen/BuyUndoButton.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez {

BuyUndoButton::BuyUndoButton(std::shared_ptr<Texture> texture)
    : PriceButton(std::move(texture), PriceTagLayout::Upper), _dispatcher(this) {
    setVisible(false);
}

BuyUndoButton::~BuyUndoButton() = default;

void BuyUndoButton::postConstruct() {
    PriceButton::postConstruct();
    _dispatcher->listen(this, AppEvent::UNDO_NUM_UPDATE, &BuyUndoButton::onUndoNumber);
}

void BuyUndoButton::preDestroy() {
    _dispatcher->unlistenAll(*this);
    PriceButton::preDestroy();
}

void BuyUndoButton::onUndoNumber(const CountUpdate& update) {
    // Shown with the normal look when the free undos are gone; the game screen then sets the look it can afford.
    const bool shown = update.num == 0;
    setVisible(shown);
    setEnabled(shown);
}

}  // namespace rez

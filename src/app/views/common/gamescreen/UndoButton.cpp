/*
 * Listens for the undo count from postConstruct to preDestroy, and leaves the button's visibility
 * alone until a first count arrives.
 */
#include "app/views/common/gamescreen/UndoButton.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez {

UndoButton::UndoButton(std::shared_ptr<Texture> texture) : DisableButton(std::move(texture)), _dispatcher(this) {}

UndoButton::~UndoButton() = default;

void UndoButton::postConstruct() { _dispatcher->listen(this, AppEvent::UNDO_NUM_UPDATE, &UndoButton::onUndoNumber); }

void UndoButton::preDestroy() { _dispatcher->unlistenAll(*this); }

// A count of 1 shows it, 0 hides it.
void UndoButton::onUndoNumber(const CountUpdate& update) { setVisible(update.num > 0); }

}  // namespace rez

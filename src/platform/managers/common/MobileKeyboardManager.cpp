#include "platform/managers/common/MobileKeyboardManager.hpp"

#include "engine/app/NativeApp.hpp"

namespace rez {

void MobileKeyboardManager::postConstruct() {
    EventDispatcher& native = _app->events();
    // The window already tells Back and Escape apart from other keys, and never lets either close the game.
    native.listen(*this, AppEvent::BACK_PRESSED, [this] { keyDown(BACK_KEY); });
    native.listen(*this, AppEvent::KEY_PRESSED, [this](const KeyPress& press) { keyDown(press.key); });
}

}  // namespace rez

#include "platform/managers/common/KeyboardManager.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

KeyboardManager::KeyboardManager() : _log(Logging::getLogger<KeyboardManager>()) {}

void KeyboardManager::preDestroy() { endRegistrations(); }

void KeyboardManager::keyDown(int keyCode) {
    // Other keys are typed text (names, searches): their codes stay out of the log.
    if (keyCode != BACK_KEY && keyCode != ESCAPE_KEY) return;
    _log->info("pEvent.keyCode={}", keyCode);
    onKeyBack();
}

void KeyboardManager::onKeyBack() {
    _log->info("Keyboard.BACK");
    _events->dispatch(PlatformEvent::KEY_BACK_PRESSED);
}

}  // namespace rez

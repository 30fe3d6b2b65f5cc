/*
 * Turns window reports into app events and keeps the active and exiting state. A requested exit
 * passes through the announcement before the loop is told to stop.
 */
#include "engine/app/NativeApp.hpp"

#include "engine/app/GameLoop.hpp"

namespace rez {

void NativeApp::announceExit() {
    if (_exiting) return;
    // Set before dispatching, so a listener that calls `requestExit` in turn raises no second
    // EXITING.
    _exiting = true;
    _events.dispatch(AppEvent::EXITING);
}

void NativeApp::requestExit() {
    announceExit();
    if (_loop != nullptr) _loop->stop();
}

void NativeApp::windowCloseRequested() { announceExit(); }

void NativeApp::foregroundChanged(bool foreground) {
    _active = foreground;
    // Raised even when nothing changed, so that a listener always hears the device's word.
    _events.dispatch(foreground ? AppEvent::ACTIVATED : AppEvent::DEACTIVATED);
}

void NativeApp::setClipboardText(const std::string& text) {
    if (_window != nullptr) {
        _window->setClipboardText(text);
    } else {
        _clipboard = text;
    }
}

std::optional<std::string> NativeApp::clipboardText() const { return _window != nullptr ? _window->clipboardText() : _clipboard; }

}  // namespace rez

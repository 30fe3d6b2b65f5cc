#pragma once

#include <optional>
#include <string>

#include "engine/app/Window.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez {

class GameLoop;

struct KeyPress {
    int key = 0;
};

namespace AppEvent {
inline constexpr Event<NoPayload> ACTIVATED{"app activated"};
inline constexpr Event<NoPayload> DEACTIVATED{"app deactivated"};
/// Raised once, just before the game leaves: closing the window, a stop signal or `requestExit`.
inline constexpr Event<NoPayload> EXITING{"app exiting"};
/// The device's Back key; Escape on the desktop.
inline constexpr Event<NoPayload> BACK_PRESSED{"app back pressed"};
/// Any other key.
inline constexpr Event<KeyPress> KEY_PRESSED{"app key pressed"};
/// The graphics context was lost and has been made again: textures are being rebuilt.
inline constexpr Event<NoPayload> CONTEXT_RECREATED{"app graphics context recreated"};
}  // namespace AppEvent

/// The native application as game code sees it: going to the background and back, the Back key,
/// leaving and the clipboard, without holding the window. The game loop feeds it as its window
/// listener. Without a window (tests, tools) the clipboard is kept in memory. Links are opened by
/// the link opener, not here.
class NativeApp final : public WindowListener {
public:
    explicit NativeApp(Window* window = nullptr, GameLoop* loop = nullptr) : _window(window), _loop(loop) {}

    EventDispatcher& events() { return _events; }
    bool active() const { return _active; }

    /// Leaves in order: raises EXITING, then ends the loop after the current frame.
    void requestExit();
    bool exiting() const { return _exiting; }

    void setClipboardText(const std::string& text);
    std::optional<std::string> clipboardText() const;

    void windowCloseRequested() override;
    void backPressed() override { _events.dispatch(AppEvent::BACK_PRESSED); }
    void foregroundChanged(bool foreground) override;
    void keyPressed(int key) override { _events.dispatch(AppEvent::KEY_PRESSED, KeyPress{key}); }
    /// Told by whoever made the graphics context again after losing it.
    void contextRecreated() { _events.dispatch(AppEvent::CONTEXT_RECREATED); }

private:
    void announceExit();

    Window* _window;
    GameLoop* _loop;
    EventDispatcher _events;
    std::optional<std::string> _clipboard;
    bool _active = true;
    bool _exiting = false;
};

}  // namespace rez

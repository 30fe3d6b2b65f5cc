#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/display/Stage.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

/// What the window reports besides pointer input.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void windowCloseRequested() {}
    virtual void backPressed() {}
    /// Minimised means background; losing focus does not.
    virtual void foregroundChanged(bool /*foreground*/) {}
    virtual void textInput(const std::string& /*text*/) {}
    virtual void keyPressed(int /*key*/) {}
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool visible = true;
    std::string title = "Rezavovov Tindel";
    /// The window's top-left corner on the desktop; centred when none.
    std::optional<std::pair<int, int>> position;
};

/// The desktop window playing a device: the stage keeps the size fixed at launch, a resized
/// window scales the picture with bars, and the pointer is mapped back to stage pixels.
class Window {
public:
    /// Opens a window with a GL ES 2.0 context; none when the machine has no display or GL.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    /// Only `open` can make the key, so windows come from `open` alone.
    class Key {
        friend class Window;
        Key() = default;
    };
    explicit Window(Key) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int stageWidth() const { return _stageWidth; }
    int stageHeight() const { return _stageHeight; }
    /// The stage's place in the window, in window pixels.
    Rect stageArea() const;
    int drawableWidth() const;
    int drawableHeight() const;

    /// Handles every pending input event, or waits up to `timeoutMs` for the first one.
    /// Returns false once the window was asked to close.
    void pumpEvents(Stage& stage, WindowListener& listener, int timeoutMs);
    void present();
    void applyCursor(Cursor cursor);
    bool minimised() const { return _minimised; }

    /// Drops the GL context and makes a new one, as a phone does when the GPU is taken away.
    void recreateContext();

    void setClipboardText(const std::string& text);
    std::optional<std::string> clipboardText() const;

    /// Wakes a `pumpEvents` that waits, from any thread.
    static void wake();

private:
    Point toStage(float windowX, float windowY) const;
    double secondsSinceStart() const;

    void* _window = nullptr;   // SDL_Window
    void* _context = nullptr;  // SDL_GLContext
    void* _handCursor = nullptr;
    void* _arrowCursor = nullptr;
    int _stageWidth = 0;
    int _stageHeight = 0;
    bool _minimised = false;
    bool _mouseDown = false;
    Cursor _cursor = Cursor::Arrow;
    bool _textInputOn = false;
};

}  // namespace rez

/*
 * Runs an SDL window with a GL ES context and turns SDL's event queue into calls on the stage and
 * a listener. `open` fixes the stage size from the options; `stageArea` fits that size into the
 * current drawable, and pointer positions go the reverse way through the same rectangle.
 * `pumpEvents` drains the queue, then brings the cursor and text input in line with the stage.
 * Making and dropping the GL context is reported to `GlContextState`, at opening and closing as
 * well as when it is remade.
 */
#include "engine/app/Window.hpp"

#include <algorithm>

#include <SDL.h>

#include "engine/core/EngineLog.hpp"
#include "engine/render/GlContextState.hpp"

namespace rez {

namespace {
constexpr int MOUSE_TOUCH_ID = 0;
// Both Enter keys count as one, and a key without an entry of its own still reaches the stage as
// Other.
Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_TAB: return Key::Tab;
        default: return Key::Other;
    }
}
Uint32 wakeEventType() {
    // Each SDL_RegisterEvents call reserves a new number, so the first one is kept for the whole
    // process.
    static Uint32 type = SDL_RegisterEvents(1);
    return type;
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        EngineLog::error("Window", "no video: {}", SDL_GetError());
        return nullptr;
    }
    // With these hints on, SDL can send a mouse press again as a finger event and a finger as a
    // mouse event, and the stage would get one touch twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL reads the GL attributes when it creates the window and context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // Ask for 2.0 explicitly: the default minor version makes the request fail under X11.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!options.visible) flags |= SDL_WINDOW_HIDDEN;
    const int x = options.position ? options.position->first : SDL_WINDOWPOS_CENTERED;
    const int y = options.position ? options.position->second : SDL_WINDOWPOS_CENTERED;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (window == nullptr) {
        EngineLog::error("Window", "no window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // No Window object owns the SDL window yet, so this path has to destroy it itself.
    if (context == nullptr) {
        EngineLog::error("Window", "no GL ES 2.0 context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();  // until something takes the keyboard focus
    GlContextState::contextCreated();
    auto result = std::make_unique<Window>(Key{});
    result->_window = window;
    result->_context = context;
    // The requested size becomes the stage size for good; resizing changes only the scale and the
    // bars.
    result->_stageWidth = options.width;
    result->_stageHeight = options.height;
    result->_handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    result->_arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    wakeEventType();
    return result;
}

Window::~Window() {
    // Reported while the context still exists. The context then goes before the window it was made
    // for.
    GlContextState::contextDestroyed();
    if (_handCursor != nullptr) SDL_FreeCursor(static_cast<SDL_Cursor*>(_handCursor));
    if (_arrowCursor != nullptr) SDL_FreeCursor(static_cast<SDL_Cursor*>(_arrowCursor));
    if (_context != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
    return h;
}

// The smaller of the two ratios lets the whole stage fit. A 1280x720 stage in a 1600x1200 drawable
// has ratios 1.25 and 1.67, so it is drawn at 1600x900, with y = (1200 - 900) / 2 = 150 and a bar
// above and below.
Rect Window::stageArea() const {
    const auto w = static_cast<float>(drawableWidth());
    const auto h = static_cast<float>(drawableHeight());
    const float scale = std::min(w / static_cast<float>(_stageWidth), h / static_cast<float>(_stageHeight));
    const float sw = std::round(static_cast<float>(_stageWidth) * scale);
    const float sh = std::round(static_cast<float>(_stageHeight) * scale);
    // Whole-pixel edges keep the picture from starting between two pixels when the bars' total is
    // odd.
    return Rect{std::floor((w - sw) / 2), std::floor((h - sh) / 2), sw, sh};
}

// Continuing that 1600x1200 drawable in an 800x600 point window: density is 2, so the point (400,
// 300) becomes pixel (800, 600) and then stage (640, 360). A point on a bar comes out outside the
// stage, either negative or beyond its size; it is not clamped.
Point Window::toStage(float windowX, float windowY) const {
    // Pointer events come in window points; the drawable may have more pixels on a dense screen.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &ww, &wh);
    // A window reported with no width counts as density 1, which avoids dividing by zero.
    const float density = ww > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(ww) : 1.0f;
    const Rect area = stageArea();
    return Point{(windowX * density - area.x) * static_cast<float>(_stageWidth) / area.width,
                 (windowY * density - area.y) * static_cast<float>(_stageHeight) / area.height};
}

double Window::secondsSinceStart() const { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

void Window::pumpEvents(Stage& stage, WindowListener& listener, int timeoutMs) {
    SDL_Event event;
    // Only a positive timeout waits, and only for the first event; zero or less just polls. The
    // rest of the queue is then drained without waiting.
    bool have = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) != 0 : SDL_PollEvent(&event) != 0;
    while (have) {
        switch (event.type) {
            case SDL_QUIT: listener.windowCloseRequested(); break;
            case SDL_WINDOWEVENT:
                // While the button is held the drag goes on outside the window, so leaving does
                // not end its hover.
                if (event.window.event == SDL_WINDOWEVENT_LEAVE && !_mouseDown) {
                    // The mouse left the window: whatever it hovered hears that it is gone.
                    stage.processTouch(MOUSE_TOUCH_ID, TouchPhase::Hover, Point{-1, -1}, secondsSinceStart());
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    // Window managers that do not speak of minimising only hide the window when they iconify it.
                    if (!_minimised) {
                        // One minimising can arrive as both MINIMIZED and HIDDEN; the flag makes
                        // the listener hear of it once, and likewise for the return.
                        _minimised = true;
                        listener.foregroundChanged(false);
                    }
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                           event.window.event == SDL_WINDOWEVENT_SHOWN) {
                    if (_minimised) {
                        _minimised = false;
                        listener.foregroundChanged(true);
                    }
                }
                // Runs for every window event, a resize or an expose too, since the picture may
                // have to be drawn again without any change in the scene itself.
                DisplayObject::markSceneChanged();
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    // Escape and Back go to the listener alone; other keys go to the stage first
                    // and then to the listener, which gets the raw SDL key code.
                    listener.backPressed();
                } else {
                    stage.processKey(keyOf(event.key.keysym.sym));
                    listener.keyPressed(event.key.keysym.sym);
                }
                break;
            case SDL_TEXTINPUT:
                stage.processText(event.text.text);
                listener.textInput(event.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = true;
                    stage.processTouch(MOUSE_TOUCH_ID, TouchPhase::Began,
                                       toStage(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                                       secondsSinceStart());
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so the stage gets no Ended
                // without its Began.
                if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    const Point p = toStage(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                    stage.processTouch(MOUSE_TOUCH_ID, TouchPhase::Ended, p, secondsSinceStart());
                    // Unlike a finger, the mouse is still there after the release, so the stage is
                    // told what it now hovers.
                    stage.processTouch(MOUSE_TOUCH_ID, TouchPhase::Hover, p, secondsSinceStart());
                }
                break;
            case SDL_MOUSEMOTION:
                stage.processTouch(MOUSE_TOUCH_ID, _mouseDown ? TouchPhase::Moved : TouchPhase::Hover,
                                   toStage(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                                   secondsSinceStart());
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                // The position is asked of SDL in window points, like the button events, and so
                // takes the same way through `toStage`.
                SDL_GetMouseState(&mx, &my);
                stage.processWheel(toStage(static_cast<float>(mx), static_cast<float>(my)), event.wheel.preciseX,
                                   event.wheel.preciseY);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Rect area = stageArea();
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the drawable size and need no density: 0.5 of 1600 pixels is 800. From there the
                // mapping is that of `toStage`.
                const float px = event.tfinger.x * static_cast<float>(drawableWidth());
                const float py = event.tfinger.y * static_cast<float>(drawableHeight());
                const Point p{(px - area.x) * static_cast<float>(_stageWidth) / area.width,
                              (py - area.y) * static_cast<float>(_stageHeight) / area.height};
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                // Fingers get ids above the mouse's.
                stage.processTouch(static_cast<int>(event.tfinger.fingerId % 1000) + 1, phase, p, secondsSinceStart());
                break;
            }
            // The event pushed by `wake` lands here: its arrival has already ended the wait, and
            // nothing else is needed.
            default: break;
        }
        have = SDL_PollEvent(&event) != 0;
    }
    // Done once the queue is empty, so several moves in one pump set only the final cursor.
    applyCursor(stage.cursor());
    // Typed text is asked of the system only while something has the focus, as a phone shows its keyboard.
    const bool wantText = stage.focus() != nullptr;
    if (wantText != _textInputOn) {
        _textInputOn = wantText;
        if (wantText) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void Window::present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

void Window::applyCursor(Cursor cursor) {
    // SDL is called only on a change; the field starts as Arrow, the cursor a new window shows.
    if (cursor == _cursor) return;
    _cursor = cursor;
    SDL_SetCursor(static_cast<SDL_Cursor*>(cursor == Cursor::Hand ? _handCursor : _arrowCursor));
}

void Window::recreateContext() {
    GlContextState::contextDestroyed();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = SDL_GL_CreateContext(static_cast<SDL_Window*>(_window));
    // On failure the pointer stays null, no new context is reported, and the destructor skips the
    // deletion.
    if (_context == nullptr) {
        EngineLog::error("Window", "GL context could not be made again: {}", SDL_GetError());
        return;
    }
    GlContextState::contextCreated();
    DisplayObject::markSceneChanged();
}

void Window::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::optional<std::string> Window::clipboardText() const {
    // No text gives nullopt, so the caller can tell it from a string.
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    // SDL allocated the text, so it is freed by SDL after being copied into the result.
    SDL_free(text);
    return result;
}

void Window::wake() {
    SDL_Event event{};
    event.type = wakeEventType();
    SDL_PushEvent(&event);
}

}  // namespace rez

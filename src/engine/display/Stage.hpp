#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.hpp"
#include "engine/display/Touch.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez {

/// Told when an object joins or leaves the stage's tree: the object added or removed itself; what it holds
/// is the listener's to walk. The wiring container listens here.
class TreeObserver {
public:
    virtual ~TreeObserver() = default;
    virtual void objectAdded(DisplayObject& object) = 0;
    virtual void objectRemoved(DisplayObject& object) = 0;
};

enum class Cursor { Arrow, Hand };

/// Keys that editing and navigation need; everything typed as text arrives as text instead.
enum class Key { Other, Enter, Backspace, Delete, Left, Right, Home, End, Tab };

/// Text typed while an object has the keyboard focus.
struct TextInputEvent {
    std::string text;
};

/// A key pressed while an object has the keyboard focus.
struct KeyEvent {
    Key key = Key::Other;
};

/// The root of the display tree: fixed size in pixels, a background colour, an overlay layer drawn
/// above everything, and the touch processing that turns pointer input into touch events.
class Stage : public Container {
public:
    Stage(int width, int height, Rgb color = 0x000000);

    int stageWidth() const { return _stageWidth; }
    int stageHeight() const { return _stageHeight; }
    Rgb color() const { return _color; }
    void setColor(Rgb color);

    /// A layer above the whole tree (a console, a splash, the statistics), touched first.
    Container& overlay();

    void setTreeObserver(TreeObserver* observer) { _observer = observer; }
    void notifyAdded(DisplayObject& object);
    void notifyRemoved(DisplayObject& object);

    /// Feeds one pointer event in stage pixels. `Hover` is a mouse moving with no button down.
    void processTouch(int id, TouchPhase phase, Point position, double timestamp);
    /// Hands an active touch to another object (a list that starts scrolling, say): its later events go
    /// there, and the object it leaves hears at once that the touch no longer involves it.
    void claimTouch(int id, DisplayObject& claimer);
    /// Mouse wheel, in lines; raised as a bubbling event on the object under the pointer.
    void processWheel(Point position, float deltaX, float deltaY);
    std::size_t activeTouches() const { return _touches.size(); }

    /// The object that typed text and keys go to, if any; touching anything else takes the focus away.
    DisplayObject* focus() const;
    void setFocus(DisplayObject* object);
    /// Typed text and editing keys, raised on the focused object.
    void processText(const std::string& text);
    void processKey(Key key);

    /// The hand when an object that a touch or the hovering mouse is on asks for it (`setHandCursor`).
    /// Worked out afresh each time, so that an object that goes takes its pointer shape with it.
    Cursor cursor() const;

    Rect bounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& renderer, const RenderState& state) override;
    /// Draws the whole stage, overlay included.
    void renderStage(Renderer& renderer);
    /// Draws the whole stage, overlay included, into a picture of its size, rows top first.
    Bitmap drawToBitmap(Renderer& renderer);

private:
    /// An object to raise the touch event on; the event bubbles up to, not into, what contains `claimer`.
    struct TouchTarget {
        DisplayObject* object;
        const DisplayObject* claimer = nullptr;
    };
    void dispatchTouches(const std::vector<TouchTarget>& targets);
    void notifyLostTouches();

    int _stageWidth;
    int _stageHeight;
    Rgb _color;
    std::shared_ptr<Container> _overlay;
    TreeObserver* _observer = nullptr;
    std::weak_ptr<DisplayObject> _focus;
    std::vector<Touch> _touches;
    /// Objects that a claimed touch has left, and who took it; told once the current dispatch is over.
    std::vector<std::pair<std::weak_ptr<DisplayObject>, std::weak_ptr<DisplayObject>>> _lostTargets;
    bool _dispatching = false;
    struct TapRecord {
        Point position;
        double time = -10;
        int count = 0;
    } _lastTap;
};

/// The payload of a wheel turn.
struct WheelEvent {
    Point global;
    float deltaX = 0;
    float deltaY = 0;
};

namespace DisplayEvents {
inline constexpr Event<WheelEvent> WHEEL{"wheel"};
inline constexpr Event<TextInputEvent> TEXT_INPUT{"text input"};
inline constexpr Event<KeyEvent> KEY_DOWN{"key down"};
/// Raised on an object when it gains or loses the keyboard focus.
inline constexpr Event<bool> FOCUS_CHANGED{"focus changed"};
}  // namespace DisplayEvents

}  // namespace rez

/*
 * Roots the display tree: it draws the children and then the overlay, and turns pointer, key and
 * wheel input into events on the objects concerned. `processTouch` updates the list of touches,
 * collects the objects to tell and passes them to `dispatchTouches`, which bubbles one event up
 * from each. Claims made by listeners meanwhile wait in `_lostTargets` until `notifyLostTouches`
 * tells the objects that lost a touch. Touch targets and the focus are backed by weak references,
 * because a listener may drop an object at any time.
 */
#include "engine/display/Stage.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {
constexpr double MULTI_TAP_TIME = 0.3;
constexpr float MULTI_TAP_DISTANCE = 25.0f;

/// Whether `object` is `node` or lies inside it.
bool holds(const DisplayObject& node, const DisplayObject& object) {
    for (const DisplayObject* inner = &object; inner != nullptr; inner = inner->parent()) {
        if (inner == &node) return true;
    }
    return false;
}
}  // namespace

Stage::Stage(int width, int height, Rgb color)
    : _stageWidth(width), _stageHeight(height), _color(color), _overlay(std::make_shared<Container>()) {}

Container& Stage::overlay() {
    // Only the upward link is made here, on first use; the layer is not added to the children,
    // which is why `render` and `hitTest` visit it separately. Through this link its events bubble
    // to the stage.
    if (_overlay->parent() == nullptr) _overlay->setParent(this);
    return *_overlay;
}

void Stage::setColor(Rgb color) {
    _color = color;
    markSceneChanged();
}

void Stage::notifyAdded(DisplayObject& object) {
    if (_observer != nullptr) _observer->objectAdded(object);
}

void Stage::notifyRemoved(DisplayObject& object) {
    if (_observer != nullptr) _observer->objectRemoved(object);
}

Rect Stage::bounds(const DisplayObject*) const {
    return Rect{0, 0, static_cast<float>(_stageWidth), static_cast<float>(_stageHeight)};
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (_overlay->numChildren() > 0) {
        if (DisplayObject* hit = _overlay->hitTest(local)) return hit;
    }
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    // Touches that hit nothing else belong to the stage itself.
    return (local.x >= 0 && local.y >= 0 && local.x < _stageWidth && local.y < _stageHeight) ? this : nullptr;
}

void Stage::render(Renderer& renderer, const RenderState& state) {
    renderChildren(renderer, state);
    if (_overlay->numChildren() > 0) _overlay->renderTree(renderer, state);
}

void Stage::renderStage(Renderer& renderer) {
    overlay();
    renderer.beginFrame(_stageWidth, _stageHeight, _color);
    RenderState root;
    renderTree(renderer, root);
    renderer.endFrame();
}

Bitmap Stage::drawToBitmap(Renderer& renderer) {
    overlay();
    auto target = GpuTexture::renderTarget(_stageWidth, _stageHeight);
    renderer.pushRenderTarget(*target, true);
    Vertex background[4];
    const std::uint32_t color = premultipliedColor(_color, 1.0f);
    const auto w = static_cast<float>(_stageWidth), h = static_cast<float>(_stageHeight);
    background[0] = Vertex{0, 0, 0.5f, 0.5f, color};
    background[1] = Vertex{w, 0, 0.5f, 0.5f, color};
    background[2] = Vertex{0, h, 0.5f, 0.5f, color};
    background[3] = Vertex{w, h, 0.5f, 0.5f, color};
    // Pushing the target only clears it, so a quad of the full size lays down the colour that
    // `renderStage` passes to `beginFrame`. It has to come before the tree, which is drawn over
    // it.
    renderer.drawQuad(nullptr, background, BlendMode::None);
    renderTree(renderer, RenderState{});
    // Read while the target is still pushed; after the pop the renderer no longer points at this
    // picture.
    Bitmap pixels = renderer.readPixels(0, 0, _stageWidth, _stageHeight);
    renderer.popRenderTarget();
    target->release();
    return pixels;
}

DisplayObject* Stage::focus() const {
    auto focused = _focus.lock();
    // An object that is gone, disposed or off this stage counts as no focus. `_focus` itself is
    // left as it is here, so an object put back on the stage has the focus again.
    if (!focused || focused->disposed() || focused->stage() != this) return nullptr;
    return focused.get();
}

void Stage::setFocus(DisplayObject* object) {
    std::shared_ptr<DisplayObject> previous = _focus.lock();
    std::shared_ptr<DisplayObject> next = object != nullptr ? object->weak_from_this().lock() : nullptr;
    if (previous == next) return;
    // Stored before either event goes out, so a listener that asks for `focus()` already gets the
    // new object. The two shared pointers keep both objects alive through the events.
    _focus = next;
    if (previous && !previous->disposed()) previous->dispatchEvent(DisplayEvents::FOCUS_CHANGED, false);
    if (next) next->dispatchEvent(DisplayEvents::FOCUS_CHANGED, true);
}

void Stage::processText(const std::string& text) {
    if (DisplayObject* focused = focus()) focused->dispatchEvent(DisplayEvents::TEXT_INPUT, TextInputEvent{text});
}

void Stage::processKey(Key key) {
    if (DisplayObject* focused = focus()) focused->dispatchEvent(DisplayEvents::KEY_DOWN, KeyEvent{key});
}

void Stage::processTouch(int id, TouchPhase phase, Point position, double timestamp) {
    for (Touch& touch : _touches) {
        // The plain pointer outlives its object, and a new object could take the same address.
        // Clearing it first keeps the comparisons and the dispatch below from using it.
        if (touch.target != nullptr && touch.targetRef.expired()) touch.target = nullptr;
    }
    auto setTarget = [](Touch& touch, DisplayObject* target) {
        touch.target = target;
        touch.targetRef = target != nullptr ? target->weak_from_this() : std::weak_ptr<DisplayObject>{};
    };
    auto found = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.id == id; });
    // Only the objects this input concerns hear it: the touch's own target, and one the pointer has just left.
    std::vector<TouchTarget> targets;

    if (phase == TouchPhase::Began) {
        // A press may reuse the id of a hovering pointer, or of a touch whose end never came. The
        // old record goes, so that each id has one entry.
        if (found != _touches.end()) _touches.erase(found);
        Touch touch;
        touch.id = id;
        touch.phase = TouchPhase::Began;
        touch.global = touch.previousGlobal = position;
        setTarget(touch, hitTest(position));
        touch.timestamp = timestamp;
        // Each press is measured from the one before it, not from the first: presses at 0.0, 0.2
        // and 0.4 seconds on one spot count 1, 2 and 3. One that comes too late or too far away
        // starts again at 1.
        const bool repeat =
            timestamp - _lastTap.time < MULTI_TAP_TIME && distance(position, _lastTap.position) < MULTI_TAP_DISTANCE;
        _lastTap = TapRecord{position, timestamp, repeat ? _lastTap.count + 1 : 1};
        touch.tapCount = _lastTap.count;
        if (DisplayObject* focused = focus()) {
            bool inside = false;
            // The walk goes up from the touched object, so a touch on something inside the focused
            // object leaves the focus alone.
            for (const DisplayObject* node = touch.target; node != nullptr; node = node->parent())
                inside = inside || node == focused;
            if (!inside) setFocus(nullptr);
        }
        _touches.push_back(touch);
        targets.push_back({touch.target});
    } else if (phase == TouchPhase::Hover) {
        DisplayObject* target = hitTest(position);
        if (found == _touches.end()) {
            Touch touch;
            touch.id = id;
            touch.phase = TouchPhase::Hover;
            touch.global = touch.previousGlobal = position;
            setTarget(touch, target);
            touch.timestamp = timestamp;
            _touches.push_back(touch);
        } else {
            // The object left behind is noted before `setTarget` overwrites it, and so hears of
            // the move ahead of the new one. While the pointer stays on one object, that object is
            // listed once.
            if (found->target != target && found->target != nullptr) targets.push_back({found->target});
            found->previousGlobal = found->global;
            found->global = position;
            setTarget(*found, target);
            found->phase = TouchPhase::Hover;
            found->timestamp = timestamp;
        }
        targets.push_back({target});
    } else {
        // A move or an end with no known touch has no target to go to and is dropped.
        if (found == _touches.end()) return;
        found->previousGlobal = found->global;
        found->global = position;
        found->phase = phase;
        found->timestamp = timestamp;
        // No new hit test here: a touch stays with the object it began on, or with its claimer,
        // even when dragged outside it.
        targets.push_back({found->target});
    }
    for (Touch& other : _touches) {
        // The event carries all touches, so without this a finger that went down earlier would
        // still read as `Began` when another one moves.
        if (other.id != id && other.phase != TouchPhase::Hover) other.phase = TouchPhase::Stationary;
    }
    {
        // Claims made by listeners are told about once this dispatch is over, even if a listener throws.
        struct Dispatching {
            bool& flag;
            bool outer;
            // Puts back the earlier value instead of false: if a listener calls `processTouch`,
            // the inner call must not end the dispatch of the outer one.
            ~Dispatching() { flag = outer; }
        } dispatching{_dispatching, std::exchange(_dispatching, true)};
        dispatchTouches(targets);
        notifyLostTouches();
    }
    // Ended touches go only now, since the listeners had to find them in the event.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
}

void Stage::claimTouch(int id, DisplayObject& claimer) {
    auto found = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.id == id; });
    if (found == _touches.end() || found->target == &claimer) return;
    if (found->target != nullptr && !found->targetRef.expired()) {
        _lostTargets.emplace_back(found->targetRef, claimer.weak_from_this());
    }
    found->target = &claimer;
    found->targetRef = claimer.weak_from_this();
    // During a dispatch the notice waits, as `processTouch` sends it once its own targets have
    // been told. Otherwise nobody else would send it, so it goes out here.
    if (!_dispatching) notifyLostTouches();
}

void Stage::notifyLostTouches() {
    // Telling one may lead to further claims: keep going until nobody is left to tell.
    while (!_lostTargets.empty()) {
        // `targets` holds plain pointers, so these references keep both the loser and the claimer
        // alive until the dispatch is over.
        std::vector<std::shared_ptr<DisplayObject>> held;
        std::vector<TouchTarget> targets;
        for (auto& [lost, claimer] : _lostTargets) {
            auto object = lost.lock();
            auto taker = claimer.lock();
            if (!object) continue;
            targets.push_back({object.get(), taker.get()});
            held.push_back(std::move(object));
            held.push_back(std::move(taker));
        }
        // Emptied before the dispatch: claims made by the listeners then land in a fresh list for
        // the next round and are not wiped with this one.
        _lostTargets.clear();
        dispatchTouches(targets);
    }
}

void Stage::dispatchTouches(const std::vector<TouchTarget>& targets) {
    // One event carries every touch. Each target bubbles it to the stage, but an object on several of
    // these paths hears it once: a stage listener counting ended touches must not count one twice.
    const TouchEvent event{_touches};
    std::vector<const DisplayObject*> heard;
    std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>> chain;
    for (const TouchTarget& target : targets) {
        if (target.object == nullptr) continue;
        auto held = target.object->weak_from_this().lock();
        // A target taken off the stage in an earlier listener hears nothing more.
        if (!held || (held.get() != this && held->stage() != this)) continue;
        // Hold the whole path, so that a listener may remove or drop any object on it. A notice that a
        // touch was claimed stops below the claimer: from there up, the touch still lies inside.
        chain.clear();
        for (DisplayObject* node = held.get(); node != nullptr; node = node->_parent) {
            // When a list claims the touch of a button in one of its rows, the button and the row
            // are told, and the walk stops at the list.
            if (target.claimer != nullptr && holds(*node, *target.claimer)) break;
            chain.emplace_back(node, node->weak_from_this().lock());
        }
        EventContext context(held.get(), true);
        for (const auto& [node, keepAlive] : chain) {
            if (std::find(heard.begin(), heard.end(), node) != heard.end()) continue;
            heard.push_back(node);
            if (node->_events) {
                context.setCurrentTarget(node);
                node->_events->dispatchRaw(DisplayEvents::TOUCH.name, &typeid(TouchEvent), &event, context);
            }
            // Objects above this point are not marked as heard, so the path of a later target can
            // still reach them.
            if (context.stopped()) break;
        }
    }
}

Cursor Stage::cursor() const {
    for (const Touch& touch : _touches) {
        if (touch.target == nullptr || touch.targetRef.expired()) continue;
        if (touch.target != this && touch.target->stage() != this) continue;
        // A hidden object (or one inside a hidden container) asks for nothing.
        bool hand = false;
        bool shown = true;
        for (const DisplayObject* node = touch.target; node != nullptr && shown; node = node->parent()) {
            shown = node->visible();
            // An object further up can ask for the hand too, so a plain picture inside a button
            // shows it.
            hand = hand || (node->handCursor() && !node->disposed());
        }
        if (hand && shown) return Cursor::Hand;
    }
    return Cursor::Arrow;
}

void Stage::processWheel(Point position, float deltaX, float deltaY) {
    DisplayObject* target = hitTest(position);
    if (target == nullptr) return;
    target->dispatchEvent(DisplayEvents::WHEEL, WheelEvent{position, deltaX, deltaY}, true);
}

}  // namespace rez

#include "engine/display/Stage.hpp"

#include <algorithm>

#include "engine/render/GpuTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {
constexpr double MULTI_TAP_TIME = 0.3;
constexpr float MULTI_TAP_DISTANCE = 25.0f;
}  // namespace

Stage::Stage(int width, int height, Rgb color)
    : _stageWidth(width), _stageHeight(height), _color(color), _overlay(std::make_shared<Container>()) {}

Container& Stage::overlay() {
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
    renderer.drawQuad(nullptr, background, BlendMode::None);
    renderTree(renderer, RenderState{});
    Bitmap pixels = renderer.readPixels(0, 0, _stageWidth, _stageHeight);
    renderer.popRenderTarget();
    target->release();
    return pixels;
}

DisplayObject* Stage::focus() const {
    auto focused = _focus.lock();
    if (!focused || focused->disposed() || focused->stage() != this) return nullptr;
    return focused.get();
}

void Stage::setFocus(DisplayObject* object) {
    std::shared_ptr<DisplayObject> previous = _focus.lock();
    std::shared_ptr<DisplayObject> next = object != nullptr ? object->weak_from_this().lock() : nullptr;
    if (previous == next) return;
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
        if (touch.target != nullptr && touch.targetRef.expired()) touch.target = nullptr;
    }
    auto setTarget = [](Touch& touch, DisplayObject* target) {
        touch.target = target;
        touch.targetRef = target != nullptr ? target->weak_from_this() : std::weak_ptr<DisplayObject>{};
    };
    auto found = std::find_if(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.id == id; });
    std::vector<DisplayObject*> hoverOut;

    if (phase == TouchPhase::Began) {
        if (found != _touches.end()) _touches.erase(found);
        Touch touch;
        touch.id = id;
        touch.phase = TouchPhase::Began;
        touch.global = touch.previousGlobal = position;
        setTarget(touch, hitTest(position));
        touch.timestamp = timestamp;
        const bool repeat =
            timestamp - _lastTap.time < MULTI_TAP_TIME && distance(position, _lastTap.position) < MULTI_TAP_DISTANCE;
        _lastTap = TapRecord{position, timestamp, repeat ? _lastTap.count + 1 : 1};
        touch.tapCount = _lastTap.count;
        if (DisplayObject* focused = focus()) {
            bool inside = false;
            for (const DisplayObject* node = touch.target; node != nullptr; node = node->parent())
                inside = inside || node == focused;
            if (!inside) setFocus(nullptr);
        }
        _touches.push_back(touch);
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
            if (found->target != target && found->target != nullptr) hoverOut.push_back(found->target);
            found->previousGlobal = found->global;
            found->global = position;
            setTarget(*found, target);
            found->phase = TouchPhase::Hover;
            found->timestamp = timestamp;
        }
    } else {
        if (found == _touches.end()) return;
        found->previousGlobal = found->global;
        found->global = position;
        found->phase = phase;
        found->timestamp = timestamp;
    }
    for (Touch& other : _touches) {
        if (other.id != id && other.phase != TouchPhase::Hover) other.phase = TouchPhase::Stationary;
    }
    dispatchTouches(hoverOut);
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
}

void Stage::dispatchTouches(const std::vector<DisplayObject*>& extraTargets) {
    // Every target hears the event once, with every touch; keep them alive while listeners run.
    std::vector<std::shared_ptr<DisplayObject>> targets;
    auto addTarget = [&targets](DisplayObject* object) {
        if (object == nullptr) return;
        auto held = object->weak_from_this().lock();
        if (!held) return;
        if (std::find(targets.begin(), targets.end(), held) == targets.end()) targets.push_back(std::move(held));
    };
    for (DisplayObject* object : extraTargets) addTarget(object);
    for (const Touch& touch : _touches) addTarget(touch.target);
    TouchEvent event{_touches};
    for (auto& target : targets) {
        // A target taken off the stage in an earlier listener hears nothing more.
        if (target.get() != this && target->stage() != this) continue;
        target->dispatchEvent(DisplayEvents::TOUCH, event, true);
    }
}

void Stage::processWheel(Point position, float deltaX, float deltaY) {
    DisplayObject* target = hitTest(position);
    if (target == nullptr) return;
    target->dispatchEvent(DisplayEvents::WHEEL, WheelEvent{position, deltaX, deltaY}, true);
}

}  // namespace rez

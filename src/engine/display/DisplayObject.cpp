/*
 * Holds the placement, drawing state and events that the nodes of the display tree share. Setters
 * that affect the look raise one static flag, which takeSceneChanged reads and clears; those that
 * move the object also mark its cached matrix stale, and the matrix is rebuilt on the next read.
 * Drawing runs from renderTree, which combines the parent's state with the object's own, to
 * render, by way of the filter if one is set. Events run the other way, from the object up through
 * its parents.
 */
#include "engine/display/DisplayObject.hpp"

#include <cmath>
#include <vector>

#include "engine/core/ReleasePool.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayFilter.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

DisplayObject::~DisplayObject() = default;

void DisplayObject::markTransformChanged() {
    _matrixDirty = true;
    s_sceneChanged = true;
}

void DisplayObject::setX(float value) {
    // Writing the same value again neither spoils the cached matrix nor asks for a redraw.
    if (_x != value) {
        _x = value;
        markTransformChanged();
    }
}
void DisplayObject::setY(float value) {
    if (_y != value) {
        _y = value;
        markTransformChanged();
    }
}
void DisplayObject::setPosition(float x, float y) {
    setX(x);
    setY(y);
}
void DisplayObject::setPivotX(float value) {
    _pivotX = value;
    markTransformChanged();
}
void DisplayObject::setPivotY(float value) {
    _pivotY = value;
    markTransformChanged();
}
void DisplayObject::setPivot(float x, float y) {
    setPivotX(x);
    setPivotY(y);
}
void DisplayObject::setScaleX(float value) {
    _scaleX = value;
    markTransformChanged();
}
void DisplayObject::setScaleY(float value) {
    _scaleY = value;
    markTransformChanged();
}
void DisplayObject::setScale(float value) {
    setScaleX(value);
    setScaleY(value);
}
void DisplayObject::setRotation(float radians) {
    _rotation = radians;
    markTransformChanged();
}
void DisplayObject::setSkewX(float radians) {
    _skewX = radians;
    markTransformChanged();
}
void DisplayObject::setSkewY(float radians) {
    _skewY = radians;
    markTransformChanged();
}
void DisplayObject::setAlpha(float value) {
    _alpha = std::clamp(value, 0.0f, 1.0f);
    s_sceneChanged = true;
}
void DisplayObject::setVisible(bool value) {
    _visible = value;
    s_sceneChanged = true;
}
void DisplayObject::setBlendMode(BlendMode mode) {
    _blendMode = mode;
    s_sceneChanged = true;
}

Rect DisplayObject::boundsInParent() const { return bounds(_parent); }

float DisplayObject::width() const { return bounds(_parent).width; }
float DisplayObject::height() const { return bounds(_parent).height; }

void DisplayObject::setWidth(float value) {
    // Scale so that the bounds in the parent's space get the asked width.
    const float current = width();
    if (current != 0) {
        // Scales in proportion: a width of 50 at scale 2, asked to be 100, gives scale 4.
        setScaleX(_scaleX * value / current);
    } else {
        // A zero width, as at scale 0, leaves no ratio to work from, so the width is measured at
        // scale 1. If that is zero too, as for an empty container, the scale stays 1.
        setScaleX(1.0f);
        const float natural = width();
        if (natural != 0) setScaleX(value / natural);
    }
}

void DisplayObject::setHeight(float value) {
    const float current = height();
    if (current != 0) {
        setScaleY(_scaleY * value / current);
    } else {
        setScaleY(1.0f);
        const float natural = height();
        if (natural != 0) setScaleY(value / natural);
    }
}

const Matrix& DisplayObject::transformationMatrix() const {
    // Rebuilt at most once for a run of setter calls; the cache is mutable so that const readers
    // can fill it.
    if (_matrixDirty) {
        _matrixDirty = false;
        const float rotX = _rotation + _skewY;
        const float cosX = std::cos(rotX), sinX = std::sin(rotX);
        // Without skew both axes turn by one angle: most turning sprites pay for one sine and cosine.
        float cosY = cosX, sinY = sinX;
        if (_skewX != 0 || _skewY != 0) {
            const float rotY = _rotation - _skewX;
            cosY = std::cos(rotY);
            sinY = std::sin(rotY);
        }
        _matrix.a = _scaleX * cosX;
        _matrix.b = _scaleX * sinX;
        _matrix.c = -_scaleY * sinY;
        _matrix.d = _scaleY * cosY;
        // Chosen so that the pivot lands on the position: with x 100, pivotX 10, scale 2 and no
        // rotation, tx is 80, and local 10 maps to 2 * 10 + 80 = 100.
        _matrix.tx = _x - _pivotX * _matrix.a - _pivotY * _matrix.c;
        _matrix.ty = _y - _pivotX * _matrix.b - _pivotY * _matrix.d;
    }
    return _matrix;
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const {
    // Up to the root, then, if the target space is not an ancestor, back down into it.
    Matrix toRoot = Matrix::identity();
    for (const DisplayObject* node = this; node != nullptr; node = node->_parent) {
        // Tested before the node's transform is added, so an object's transform to its own space
        // is the identity and a target's own transform is left out.
        if (node == space) return toRoot;
        toRoot = toRoot.followedBy(node->transformationMatrix());
    }
    if (space == nullptr) return toRoot;
    // `toRoot` went one step past the root: it includes the root's own transform.
    Matrix spaceToRoot = space->transformTo(nullptr);
    // Both paths include the root's transform, so it cancels out for two objects in one tree.
    return toRoot.followedBy(spaceToRoot.inverted());
}

Point DisplayObject::localToGlobal(Point local) const { return transformTo(nullptr).apply(local); }
Point DisplayObject::globalToLocal(Point global) const { return transformTo(nullptr).inverted().apply(global); }

Stage* DisplayObject::stage() const {
    const DisplayObject* node = this;
    while (node->_parent != nullptr) node = node->_parent;
    // The cast yields null when the topmost object is not a stage, which is how a detached tree
    // reports that it has none.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(node));
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent != nullptr)
        _parent->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable) return nullptr;
    // Bounds are taken in the object's own space because the point arrives in that space.
    return bounds(this).contains(local) ? this : nullptr;
}

void DisplayObject::renderTree(Renderer& renderer, const RenderState& parent) {
    if (!_visible || _disposed) return;
    renderer.countDisplayObject();
    // A fresh state starts without an effect, so one handed to the parent does not pass down to
    // its children.
    RenderState state;
    state.matrix = transformationMatrix().followedBy(parent.matrix);
    // Alpha multiplies down the tree: 0.5 inside a parent at 0.5 draws at 0.25.
    state.alpha = parent.alpha * _alpha;
    state.blend = _blendMode == BlendMode::Inherit ? parent.blend : _blendMode;
    if (_filter) {
        // The filter gets the complete state and must call render, not renderTree, which would
        // come back here and apply the transform and the filter again.
        _filter->render(*this, renderer, state);
    } else {
        render(renderer, state);
    }
}

void DisplayObject::renderAs(Renderer& renderer, const RenderState& state) {
    if (!_visible || _disposed) return;
    renderer.countDisplayObject();
    if (_filter) {
        _filter->render(*this, renderer, state);
    } else {
        render(renderer, state);
    }
}

void DisplayObject::setFilter(std::shared_ptr<DisplayFilter> filter) {
    // Setting the same filter again must not free the pictures it is still using.
    if (_filter && _filter != filter) _filter->dispose();
    _filter = std::move(filter);
    s_sceneChanged = true;
}

void DisplayObject::dispose() {
    if (_disposed) return;
    // Set before anything is released, so that a nested call returns at once. Overrides that test
    // disposed() have to do their own work before calling this one, as Container does.
    _disposed = true;
    if (_filter) _filter->dispose();
    _filter.reset();
    // Cleared, not destroyed: dispose may be called from one of this object's own listeners.
    if (_events) _events->clear();
    endRegistrations();
    s_sceneChanged = true;
}

EventDispatcher& DisplayObject::events() {
    // Made on first use, so objects nobody listens to carry no dispatcher.
    if (!_events) _events = std::make_unique<EventDispatcher>();
    return *_events;
}

void DisplayObject::dispatchRaw(std::string_view name, const std::type_info* payloadType, const void* payload, bool bubbles) {
    // Hold every object on the way so that a listener may remove or drop any of them.
    std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>> chain;
    // The path is fixed before the first listener runs, so moving an object midway does not change
    // who hears the event.
    for (DisplayObject* node = this; node != nullptr; node = node->_parent) {
        // Locking the weak pointer gives null for an object not held by a shared pointer, where
        // shared_from_this would throw.
        chain.emplace_back(node, node->weak_from_this().lock());
        if (!bubbles) break;
    }
    EventContext context(this, bubbles);
    for (auto& [node, keepAlive] : chain) {
        if (node->_events) {
            context.setCurrentTarget(node);
            node->_events->dispatchRaw(name, payloadType, payload, context);
        }
        // Checked after each node's dispatcher has returned, so a stop keeps the event from the
        // parents further up.
        if (context.stopped()) break;
    }
}

bool DisplayObject::takeSceneChanged() {
    // Reading also clears the flag, so one caller should own this. It starts out true, which makes
    // the first call report a change.
    const bool changed = s_sceneChanged;
    s_sceneChanged = false;
    return changed;
}

}  // namespace rez

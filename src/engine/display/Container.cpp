/*
 * Keeps an ordered list of shared children and walks it for drawing, hit testing, bounds and
 * disposal. List order is drawing order, so hit testing runs backwards to meet the topmost child
 * first. Additions end in addChildAt and removals in detach, which keep the list, the child's
 * parent pointer and the stage's notices in step. An optional clip rectangle limits drawing and
 * touches, and stands in for the children when bounds are asked.
 */
#include "engine/display/Container.hpp"

#include <algorithm>

#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

Container::~Container() {
    // Children are shared and may outlive the container, so their plain back pointers must be
    // cleared.
    for (auto& child : _children) child->setParent(nullptr);
}

DisplayObject& Container::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), _children.size());
}

DisplayObject& Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    DisplayObject& object = *child;
    // A container cannot hold itself: the parent walks in this code would never end.
    if (child.get() == this) return object;
    if (child->parent() == this) {
        // Re-adding lifts (or moves) it within this container; it never leaves the tree.
        setChildIndex(child.get(), std::min(index, _children.size() - 1));
        return object;
    }
    // Leaving the old parent first runs its removal notices and keeps the child in one list at a
    // time.
    if (child->parent() != nullptr) child->parent()->removeChild(child.get());
    // Clamped only now, because the removal notices may have changed this list's length.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->setParent(this);
    markSceneChanged();
    // Sent last, so that listeners find the child already in the list with its parent set.
    if (Stage* s = stage()) s->notifyAdded(object);
    return object;
}

void Container::removeChild(DisplayObject* child, bool dispose) {
    if (auto index = childIndex(child)) detach(*index, dispose);
}

void Container::removeChildAt(std::size_t index, bool dispose) {
    if (index < _children.size()) detach(index, dispose);
}

// The shared path of the removals. The stage is told while the child is still linked, so its hooks
// can still reach the parent and the stage through it.
void Container::detach(std::size_t index, bool dispose) {
    // This copy keeps the child alive through the hooks and the erase, whatever else lets go of
    // it.
    std::shared_ptr<DisplayObject> child = _children[index];
    ReleasePool::keep(child);
    if (Stage* s = stage()) {
        s->notifyRemoved(*child);
        // The removal hooks may have moved it already.
        if (child->parent() != this) {
            if (dispose) child->dispose();
            return;
        }
    }
    // Searched again by pointer, since the hooks may have shifted the list and made the index
    // stale.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    child->setParent(nullptr);
    markSceneChanged();
    if (dispose) child->dispose();
}

void Container::removeChildren(bool dispose) {
    while (!_children.empty()) detach(_children.size() - 1, dispose);
}

void Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    auto ia = childIndex(a);
    auto ib = childIndex(b);
    if (!ia || !ib) return;
    std::swap(_children[*ia], _children[*ib]);
    markSceneChanged();
}

void Container::setChildIndex(DisplayObject* child, std::size_t index) {
    auto current = childIndex(child);
    if (!current) return;
    std::shared_ptr<DisplayObject> held = _children[*current];
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(*current));
    // The index counts places after the child is taken out: moving A to 2 in A, B, C leaves B, C,
    // then gives B, C, A. Anything larger also means the top.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(held));
    markSceneChanged();
}

std::optional<std::size_t> Container::childIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) return i;
    }
    return std::nullopt;
}

DisplayObject* Container::childByName(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->name() == name) return child.get();
    }
    return nullptr;
}

bool Container::contains(const DisplayObject* object) const {
    // The walk starts at the object itself, so a container contains itself; null gives false.
    for (const DisplayObject* node = object; node != nullptr; node = node->parent()) {
        if (node == this) return true;
    }
    return false;
}

void Container::setClipRect(std::optional<Rect> rect) {
    _clipRect = rect;
    markSceneChanged();
}

// Each of these setters rebuilds the rectangle from the other three current sides, so with no clip
// set, setClipX(5) creates one at 5, 0 with no size.
void Container::setClipX(float value) { setClipRect(Rect{value, clipY(), clipWidth(), clipHeight()}); }
void Container::setClipY(float value) { setClipRect(Rect{clipX(), value, clipWidth(), clipHeight()}); }
void Container::setClipWidth(float value) { setClipRect(Rect{clipX(), clipY(), value, clipHeight()}); }
void Container::setClipHeight(float value) { setClipRect(Rect{clipX(), clipY(), clipWidth(), value}); }

Rect Container::bounds(const DisplayObject* space) const {
    // With a clip the answer is the whole rectangle, even where the children fill less of it or
    // reach beyond it.
    if (_clipRect) return transformTo(space).transformRect(*_clipRect);
    if (_children.empty()) {
        // An empty container still has a place: its own origin, with no size.
        const Point origin = transformTo(space).apply({0, 0});
        return Rect{origin.x, origin.y, 0, 0};
    }
    Rect result;
    // The first child's bounds seed the result; starting from the default rectangle would pull the
    // union towards 0, 0.
    bool first = true;
    for (const auto& child : _children) {
        const Rect childBounds = child->bounds(space);
        if (first) {
            result = childBounds;
            first = false;
            continue;
        }
        // Grows the result to cover both: 0, 0, 10, 10 joined with 20, 5, 10, 10 gives 0, 0, 30,
        // 15.
        const float l = std::min(result.x, childBounds.x);
        const float t = std::min(result.y, childBounds.y);
        result =
            Rect{l, t, std::max(result.right(), childBounds.right()) - l, std::max(result.bottom(), childBounds.bottom()) - t};
    }
    return result;
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (_clipRect && !_clipRect->contains(local)) return nullptr;
    for (std::size_t i = _children.size(); i-- > 0;) {
        DisplayObject* child = _children[i].get();
        const Matrix& matrix = child->transformationMatrix();
        // A child squashed flat (scale 0, as at the start of a pop-in) covers no point at all.
        if (matrix.a * matrix.d - matrix.b * matrix.c == 0) continue;
        // The child tests points in its own space, so the point goes back through the child's
        // transform.
        const Point childPoint = matrix.inverted().apply(local);
        if (DisplayObject* hit = child->hitTest(childPoint)) return _touchGroup ? this : hit;
    }
    return nullptr;
}

void Container::render(Renderer& renderer, const RenderState& state) { renderChildren(renderer, state); }

void Container::renderChildren(Renderer& renderer, const RenderState& state) {
    if (_clipRect) {
        const Rect clip = state.matrix.transformRect(*_clipRect);
        // Returning before pushClip keeps pushes and pops paired.
        if (clip.empty()) return;
        renderer.pushClip(clip);
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->renderTree(renderer, state);
    if (_clipRect) renderer.popClip();
}

void Container::dispose() {
    if (disposed()) return;
    // Children are disposed but stay in the list; renderTree passes over disposed objects.
    for (std::size_t i = _children.size(); i-- > 0;) _children[i]->dispose();
    DisplayObject::dispose();
}

}  // namespace rez

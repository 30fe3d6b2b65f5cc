#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.hpp"

namespace rez {

/// A display object that holds ordered children, drawn first to last. Adding a child it already
/// holds lifts it to the top; adding one held elsewhere moves it here.
class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    DisplayObject& addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject& addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    /// Typed convenience: adds and returns the child as its own type.
    template <class T>
    T& add(std::shared_ptr<T> child) {
        addChild(child);
        return *child;
    }
    void removeChild(DisplayObject* child, bool dispose = false);
    void removeChildAt(std::size_t index, bool dispose = false);
    void removeChildren(bool dispose = false);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void setChildIndex(DisplayObject* child, std::size_t index);

    std::size_t numChildren() const { return _children.size(); }
    DisplayObject* childAt(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    std::shared_ptr<DisplayObject> sharedChildAt(std::size_t index) const {
        return index < _children.size() ? _children[index] : nullptr;
    }
    std::optional<std::size_t> childIndex(const DisplayObject* child) const;
    DisplayObject* childByName(std::string_view name) const;
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }

    /// When set, a touch on any child reports this container as its target.
    bool touchGroup() const { return _touchGroup; }
    void setTouchGroup(bool value) { _touchGroup = value; }

    /// A rectangle in this container's space outside which nothing of it is drawn or touched.
    const std::optional<Rect>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rect> rect);
    /// One side of the clip rectangle at a time, so that a tween can drive it; without a clip they start from an empty one.
    float clipX() const { return _clipRect ? _clipRect->x : 0.0f; }
    float clipY() const { return _clipRect ? _clipRect->y : 0.0f; }
    float clipWidth() const { return _clipRect ? _clipRect->width : 0.0f; }
    float clipHeight() const { return _clipRect ? _clipRect->height : 0.0f; }
    void setClipX(float value);
    void setClipY(float value);
    void setClipWidth(float value);
    void setClipHeight(float value);

    /// Callers may ask for a subtree to be drawn from a cached picture; the batcher already
    /// merges static content into few draw calls, so both are accepted and change nothing.
    void flatten() {}
    void unflatten() {}

    Rect bounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& renderer, const RenderState& state) override;
    /// Disposes every child as well.
    void dispose() override;

protected:
    /// Draws the children; containers that draw something of their own override `render` and call it.
    void renderChildren(Renderer& renderer, const RenderState& state);

private:
    void detach(std::size_t index, bool dispose);

    std::vector<std::shared_ptr<DisplayObject>> _children;
    std::optional<Rect> _clipRect;
    bool _touchGroup = false;
};

}  // namespace rez

#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/render/BlendMode.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class Container;
class Stage;
class Renderer;
class DisplayFilter;
class Effect;
class ClassDescriptor;

/// What a display object inherits from its parent when it is drawn.
struct RenderState {
    Matrix matrix;  // local to the current render target
    float alpha = 1.0f;
    BlendMode blend = BlendMode::Normal;
    /// What a filter that needs no picture of its own hands to the one image it draws; pictures use it, others ignore it.
    Effect* effect = nullptr;
};

/// A node of the display tree. Objects are shared-owned: a parent holds its children, a child
/// points back without owning. What is removed or dropped stays alive until the end of the frame.
class DisplayObject : public Wireable, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    // Placement. Rotation and skew are in radians.
    float x() const { return _x; }
    float y() const { return _y; }
    float pivotX() const { return _pivotX; }
    float pivotY() const { return _pivotY; }
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    float rotation() const { return _rotation; }
    float skewX() const { return _skewX; }
    float skewY() const { return _skewY; }
    void setX(float value);
    void setY(float value);
    void setPosition(float x, float y);
    void setPivotX(float value);
    void setPivotY(float value);
    void setPivot(float x, float y);
    void setScaleX(float value);
    void setScaleY(float value);
    void setScale(float value);
    void setRotation(float radians);
    void setSkewX(float radians);
    void setSkewY(float radians);

    float alpha() const { return _alpha; }
    void setAlpha(float value);
    bool visible() const { return _visible; }
    void setVisible(bool value);
    bool touchable() const { return _touchable; }
    void setTouchable(bool value) { _touchable = value; }
    /// Asks for the hand pointer while a touch or the hovering mouse is on this object or inside it.
    bool handCursor() const { return _handCursor; }
    void setHandCursor(bool value) { _handCursor = value; }
    const std::string& name() const { return _name; }
    void setName(std::string value) { _name = std::move(value); }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode);

    /// Size of the bounds in the parent's space. Setting it scales the object; subclasses may override both.
    virtual float width() const;
    virtual float height() const;
    virtual void setWidth(float value);
    virtual void setHeight(float value);

    /// Bounds in the space of `space`; none means the stage (global) space.
    virtual Rect bounds(const DisplayObject* space) const = 0;
    /// Bounds in the parent's space.
    Rect boundsInParent() const;

    /// The transform from this object's space to its parent's.
    const Matrix& transformationMatrix() const;
    /// The transform from this object's space to `space`'s (none: the stage).
    Matrix transformTo(const DisplayObject* space) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    Container* parent() const { return _parent; }
    /// The stage this object is on, if any.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }
    void removeFromParent(bool dispose = false);

    /// The topmost touchable object under a point in this object's space, if any.
    virtual DisplayObject* hitTest(Point local);

    /// Draws this object; a filter, if set, draws it through an off-screen picture.
    void renderTree(Renderer& renderer, const RenderState& parent);
    /// Draws this object with `state` as its complete state, in place of its own transform, alpha and blend mode.
    void renderAs(Renderer& renderer, const RenderState& state);
    virtual void render(Renderer& renderer, const RenderState& state) = 0;

    DisplayFilter* filter() const { return _filter.get(); }
    void setFilter(std::shared_ptr<DisplayFilter> filter);

    /// The class descriptor of a screen, popup or other view that is found by class; none for the rest.
    virtual const ClassDescriptor* classDescriptor() const { return nullptr; }

    /// Releases what this object holds and ends its listeners, tweens and timers. Safe to call again.
    virtual void dispose();
    bool disposed() const { return _disposed; }

    // Events raised on this object, optionally bubbling up to the stage.
    template <class P, class C, class M>
    void listen(C* owner, const Event<P>& event, M member) {
        events().listen(owner, event, member);
    }
    template <class P, class F>
    void listen(const Owner& owner, const Event<P>& event, F&& function) {
        events().listen(owner, event, std::forward<F>(function));
    }
    template <class P, class C, class M>
    void unlisten(C* owner, const Event<P>& event, M member) {
        if (_events) _events->unlisten(owner, event, member);
    }
    void unlistenAll(const Owner& owner) {
        if (_events) _events->unlistenAll(owner);
    }
    bool hasListener(std::string_view name) const { return _events && _events->hasListener(name); }
    /// The object's own dispatcher, for helpers that wait for events by name: what they raise through it reaches
    /// the object's listeners, with no target and without bubbling.
    EventDispatcher& eventDispatcher() { return events(); }

    template <class P>
    void dispatchEvent(const Event<P>& event, const P& payload, bool bubbles = false) {
        dispatchRaw(event.name, &typeid(P), &payload, bubbles);
    }
    void dispatchEvent(const Event<NoPayload>& event, bool bubbles = false) {
        static const NoPayload none;
        dispatchRaw(event.name, &typeid(NoPayload), &none, bubbles);
    }

    /// Whether anything on screen changed since the last call; the loop draws only then.
    static bool takeSceneChanged();
    static void markSceneChanged() { s_sceneChanged = true; }

protected:
    void markTransformChanged();
    /// Container bookkeeping: only containers set a child's parent.
    friend class Container;
    friend class Stage;
    void setParent(Container* parent) { _parent = parent; }

private:
    EventDispatcher& events();
    void dispatchRaw(std::string_view name, const std::type_info* payloadType, const void* payload, bool bubbles);

    float _x = 0, _y = 0, _pivotX = 0, _pivotY = 0;
    float _scaleX = 1, _scaleY = 1, _rotation = 0, _skewX = 0, _skewY = 0;
    float _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _handCursor = false;
    bool _disposed = false;
    mutable bool _matrixDirty = true;
    BlendMode _blendMode = BlendMode::Inherit;
    mutable Matrix _matrix;
    Container* _parent = nullptr;
    std::string _name;
    std::unique_ptr<EventDispatcher> _events;
    std::shared_ptr<DisplayFilter> _filter;

    static inline bool s_sceneChanged = true;
};

}  // namespace rez

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/controls/ScrollBar.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Event.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Stage.hpp"

namespace rez {

class FrameClock;

namespace ScrollEvents {
/// Raised on the list when it starts moving: a drag, a fling, a wheel turn or a requested scroll.
inline constexpr Event<NoPayload> SCROLL_START{"scroll start"};
/// Raised on the list each time its scroll position changes.
inline constexpr Event<NoPayload> SCROLL{"scroll"};
/// Raised on the list when it has come to rest; every start is followed by one completion.
inline constexpr Event<NoPayload> SCROLL_COMPLETE{"scroll complete"};
}  // namespace ScrollEvents

/// Space kept free inside the list's edges.
struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// A clipped viewport over a row or column of equally sized items, scrolled by dragging, flinging, the
/// mouse wheel, a scroll bar or on request, optionally snapping to pages.
///
/// Only the items in view have a renderer; renderers that scroll out are handed the items that scroll in.
/// A drag takes over its touch once it has gone a few pixels, so the item it began on never sees it end
/// as a tap. `ScrollList` gives it data and renderers.
class ScrollView : public Container {
public:
    ScrollView(FrameClock& clock, ScrollDirection direction);

    ScrollDirection direction() const { return _direction; }
    float viewWidth() const { return _viewWidth; }
    float viewHeight() const { return _viewHeight; }
    void setViewSize(float width, float height);
    void setItemSize(float width, float height);
    void setGap(float gap);
    void setPadding(const Padding& padding);
    /// The point of its slot at which each renderer is placed: the top left by default. Renderers pivoted
    /// elsewhere (at their foot, say, to scale about it) give that pivot here, so that they fill their slots.
    Point rendererAnchor() const { return _rendererAnchor; }
    void setRendererAnchor(Point anchor);

    /// The distance between pages along the list; by default the viewport's length.
    float pageSize() const;
    void setPageSize(std::optional<float> size);
    bool snapToPages() const { return _snapToPages; }
    void setSnapToPages(bool snap) { _snapToPages = snap; }

    /// How far the content is scrolled along the list, from 0 to `maxScrollPosition`.
    float scrollPosition() const { return _position; }
    float maxScrollPosition() const;
    std::size_t pageIndex() const;
    std::size_t pageCount() const;
    bool scrolling() const { return _scrolling; }

    /// Scrolls to a page over `seconds`, at once for 0; a scroll to where the list stands completes at once.
    void scrollToPage(std::size_t page, double seconds = 0);
    void scrollToPosition(float position, double seconds = 0);

    /// A scroll bar along the far edge, kept in step with the list; none takes it away.
    void setScrollBar(std::shared_ptr<ScrollBar> bar);
    ScrollBar* scrollBar() const { return _scrollBar.get(); }

    /// The renderer showing an item, when the item is in view.
    DisplayObject* rendererAt(std::size_t index) const;
    /// Every renderer made so far, shown or kept for reuse.
    std::size_t rendererCount() const { return _active.size() + _spare.size(); }

    DisplayObject* hitTest(Point local) override;
    void dispose() override;

protected:
    virtual std::size_t itemCount() const = 0;
    /// Makes a renderer; none when the list cannot have one now.
    virtual std::shared_ptr<DisplayObject> createRenderer() = 0;
    virtual void bindRenderer(DisplayObject& renderer, std::size_t index) = 0;
    virtual void unbindRenderer(DisplayObject& renderer) = 0;
    /// Places the renderers again; with `rebind`, every shown renderer is handed its item anew.
    void layout(bool rebind = false);

private:
    struct Active {
        std::size_t index;
        std::shared_ptr<DisplayObject> renderer;
    };
    struct Sample {
        double time;
        float offset;
    };

    float viewLength() const { return _direction == ScrollDirection::Horizontal ? _viewWidth : _viewHeight; }
    float itemLength() const { return _direction == ScrollDirection::Horizontal ? _itemWidth : _itemHeight; }
    float along(Point p) const { return _direction == ScrollDirection::Horizontal ? p.x : p.y; }
    float positionOfPage(std::size_t page) const;

    void onTouch(const TouchEvent& event);
    void onWheel(const WheelEvent& wheel, EventContext& context);
    void onBarDrag(const float& value);
    void onBarRelease();
    void dragTo(const Touch& touch);
    void release(const Touch& touch);
    void settle(float velocity);
    void beginScroll();
    void moveTo(float position);
    void animateTo(float position, double seconds);
    void animationEnded();
    void stopAnimation();
    void completeScroll();
    void layoutScrollBar();

    /// Owns the list's own listeners and animation, so that they end when the list is disposed and not
    /// when a view's registrations end as it leaves the tree.
    Owner _inner;
    FrameClock& _clock;
    ScrollDirection _direction;
    std::shared_ptr<Container> _content;
    std::shared_ptr<ScrollBar> _scrollBar;
    ClockHandle _animation;
    std::optional<float> _animationTarget;
    std::vector<Active> _active;
    std::vector<std::shared_ptr<DisplayObject>> _spare;
    float _viewWidth = 0, _viewHeight = 0;
    float _itemWidth = 0, _itemHeight = 0;
    float _gap = 0;
    Padding _padding;
    Point _rendererAnchor;
    std::optional<float> _pageSize;
    bool _snapToPages = false;
    float _position = 0;
    bool _scrolling = false;
    bool _layingOut = false;
    bool _layoutAgain = false;

    // The touch that drives the list, from its first contact.
    int _touchId = -1;
    bool _dragging = false;
    Point _touchStart;
    float _positionAtTouch = 0;
    std::vector<Sample> _samples;
};

}  // namespace rez

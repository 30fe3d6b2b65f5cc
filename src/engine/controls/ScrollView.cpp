/*
 * Shows a window onto a long row of items by keeping one scroll position and placing a small set
 * of reused renderers around it. Touch, wheel, scroll bar and requested scrolls all end in moveTo,
 * directly or through a tween; it stores the position, runs layout and raises SCROLL. beginScroll
 * and completeScroll bracket a movement through the _scrolling flag, so a drag and the fling that
 * follows share one start and one completion. layout chooses the items in view, binds renderers to
 * them and brings the scroll bar into step. Subclasses supply the item count and the making,
 * binding and unbinding of renderers.
 */
#include "engine/controls/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FrameClock.hpp"
#include "engine/core/TweenBuilder.hpp"

namespace rez {

namespace {
constexpr float DRAG_THRESHOLD_PIXELS = 10;  // in stage pixels: a touch that moves less is a tap
// How far back before the release the finger's speed is measured.
constexpr double VELOCITY_WINDOW_SECONDS = 0.1;
constexpr float MIN_FLING_VELOCITY = 150;  // content pixels a second
// Seconds of release speed that a fling covers: 1000 pixels a second carries the content 325
// pixels, unless an end comes first.
constexpr float FLING_TIME_CONSTANT = 0.325f;
constexpr double MIN_FLING_SECONDS = 0.1;
constexpr double PAGE_THROW_SECONDS = 0.5;
constexpr float WHEEL_LINE_PIXELS = 40;
constexpr double WHEEL_PAGE_SECONDS = 0.25;
}  // namespace

ScrollView::ScrollView(FrameClock& clock, ScrollDirection direction)
    : _clock(clock), _direction(direction), _content(std::make_shared<Container>()) {
    addChild(_content);
    listen(_inner, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    listen(_inner, DisplayEvents::WHEEL, [this](const WheelEvent& wheel, EventContext& context) { onWheel(wheel, context); });
}

void ScrollView::setViewSize(float width, float height) {
    _viewWidth = std::max(0.0f, width);
    _viewHeight = std::max(0.0f, height);
    setClipRect(Rect{0, 0, _viewWidth, _viewHeight});
    layout();
}

void ScrollView::setItemSize(float width, float height) {
    _itemWidth = std::max(0.0f, width);
    _itemHeight = std::max(0.0f, height);
    layout();
}

void ScrollView::setGap(float gap) {
    _gap = std::max(0.0f, gap);
    layout();
}

void ScrollView::setPadding(const Padding& padding) {
    _padding = padding;
    layout();
}

void ScrollView::setRendererAnchor(Point anchor) {
    _rendererAnchor = anchor;
    layout();
}

// An unset, zero or negative page size falls back to the viewport's length, so the result is zero
// only while the view has no length.
float ScrollView::pageSize() const { return _pageSize && *_pageSize > 0 ? *_pageSize : viewLength(); }

void ScrollView::setPageSize(std::optional<float> size) {
    _pageSize = size;
    layoutScrollBar();
}

float ScrollView::maxScrollPosition() const {
    const std::size_t count = itemCount();
    const bool horizontal = _direction == ScrollDirection::Horizontal;
    const float padding = horizontal ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    // Gaps lie only between items: 10 items of 50 with a gap of 10 take 500 + 90 = 590. The test
    // for zero keeps the unsigned count - 1 from wrapping round.
    const float items = count == 0 ? 0 : static_cast<float>(count) * itemLength() + static_cast<float>(count - 1) * _gap;
    return std::max(0.0f, padding + items - viewLength());
}

// Counts the stops, the one at 0 included: a maximum of 500 with pages of 200 gives ceil(2.5) = 3
// more, so four pages at 0, 200, 400 and 500. The small amount taken off keeps a rounding error
// just above a whole number from adding a page.
std::size_t ScrollView::pageCount() const {
    const float max = maxScrollPosition();
    const float size = pageSize();
    if (max <= 0 || size <= 0) return 1;
    // The last page may be shorter than the others: it ends where the content does.
    return 1 + static_cast<std::size_t>(std::ceil(max / size - 1e-4f));
}

std::size_t ScrollView::pageIndex() const {
    const float size = pageSize();
    if (size <= 0) return 0;
    // The nearest page counts as current, so with pages of 200 the index turns from 0 to 1 at
    // position 100.
    const auto page = static_cast<std::size_t>(std::max(0.0f, std::round(_position / size)));
    return std::min(page, pageCount() - 1);
}

float ScrollView::positionOfPage(std::size_t page) const {
    return std::min(static_cast<float>(page) * pageSize(), maxScrollPosition());
}

void ScrollView::scrollToPage(std::size_t page, double seconds) {
    scrollToPosition(positionOfPage(std::min(page, pageCount() - 1)), seconds);
}

void ScrollView::scrollToPosition(float position, double seconds) {
    if (disposed()) return;
    // A requested scroll overrides whatever a finger was doing.
    _touchId = -1;
    _dragging = false;
    // The old tween goes before the new scroll begins. _scrolling stays set if the list was
    // moving, so no second SCROLL_START is raised; a list at rest raises one even when the
    // position turns out not to change.
    stopAnimation();
    beginScroll();
    animateTo(std::clamp(position, 0.0f, maxScrollPosition()), seconds);
}

void ScrollView::setScrollBar(std::shared_ptr<ScrollBar> bar) {
    if (_scrollBar) {
        // Ends this list's listeners on the old bar; otherwise a bar still held elsewhere could go
        // on moving the list.
        _scrollBar->unlistenAll(_inner);
        _scrollBar->removeFromParent();
    }
    _scrollBar = std::move(bar);
    if (!_scrollBar) return;
    addChild(_scrollBar);
    // layoutScrollBar gives the bar the range 0 to maxScrollPosition, so the dragged value is a
    // scroll position as it stands.
    _scrollBar->listen(_inner, ScrollBarEvents::DRAG, [this](const float& value) { onBarDrag(value); });
    _scrollBar->listen(_inner, ScrollBarEvents::RELEASE, [this] { onBarRelease(); });
    layoutScrollBar();
}

DisplayObject* ScrollView::rendererAt(std::size_t index) const {
    for (const Active& active : _active) {
        if (active.index == index) return active.renderer.get();
    }
    return nullptr;
}

DisplayObject* ScrollView::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // Renderers can reach past the viewport, where they are clipped from sight, so a point outside
    // it must not reach them.
    if (!Rect{0, 0, _viewWidth, _viewHeight}.contains(local)) return nullptr;
    // Between and beside the items the list itself is touched, so that a drag can start anywhere.
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    return this;
}

void ScrollView::dispose() {
    if (disposed()) return;
    // The tween and the listeners end before the renderers are dropped, so none of them can drive
    // a layout afterwards.
    stopAnimation();
    _inner.endRegistrations();
    _active.clear();
    _spare.clear();
    Container::dispose();
}

// Chooses the items in view, moves renderers from items that left to items that came in, and
// places them all. Binding runs subclass code that may change the list and call back here; such a
// call only sets _layoutAgain, and the outer loop makes another pass with fresh counts and sizes.
void ScrollView::layout(bool rebind) {
    if (_layingOut) {
        // A renderer changed the list while being handed its item: go round again once it is done.
        _layoutAgain = true;
        return;
    }
    _layingOut = true;
    do {
        _layoutAgain = false;
        // Fewer items or a larger view can leave the position past the new end.
        _position = std::clamp(_position, 0.0f, maxScrollPosition());
        const std::size_t count = itemCount();
        const float pitch = itemLength() + _gap;
        const bool horizontal = _direction == ScrollDirection::Horizontal;
        const float leading = horizontal ? _padding.left : _padding.top;
        std::size_t first = 1, last = 0;  // none in view
        if (count > 0 && pitch > 0 && viewLength() > 0) {
            // The first item whose far edge lies beyond the position. With items of 50, a pitch of
            // 60, no padding and position 130 it is floor(80 / 60) + 1 = 2, which covers 120 to
            // 170. An item that ends exactly at the position is left out.
            first = static_cast<std::size_t>(std::max(0.0f, std::floor((_position - leading - itemLength()) / pitch) + 1));
            const float end = _position + viewLength() - leading;
            // The last item that starts before the view's far end: a view of 100 in the same
            // example ends at 230, giving ceil(230 / 60) - 1 = 3. An end at or before the first
            // item is caught first, since the unsigned subtraction would wrap round.
            last = end <= 0 ? 0 : std::min(count - 1, static_cast<std::size_t>(std::ceil(end / pitch)) - 1);
        }
        const auto inView = [&](std::size_t index) { return first <= last && index >= first && index <= last; };

        std::vector<Active> kept;
        std::vector<std::shared_ptr<DisplayObject>> freed;
        for (Active& active : _active) {
            if (inView(active.index)) {
                kept.push_back(std::move(active));
            } else {
                freed.push_back(std::move(active.renderer));
            }
        }
        // From here until kept is moved back, rendererAt finds nothing, even for items being
        // bound.
        _active.clear();
        for (std::size_t index = first; index <= last && first <= last; ++index) {
            auto known = std::find_if(kept.begin(), kept.end(), [index](const Active& a) { return a.index == index; });
            if (known != kept.end()) {
                // While merely scrolling, an item that stays in view keeps its renderer untouched;
                // only changed data calls for binding again.
                if (rebind) bindRenderer(*known->renderer, index);
                continue;
            }
            // Prefer a renderer that has just scrolled out: it is handed the new item without being cleared first.
            std::shared_ptr<DisplayObject> renderer;
            if (!freed.empty()) {
                renderer = std::move(freed.back());
                freed.pop_back();
            } else if (!_spare.empty()) {
                renderer = std::move(_spare.back());
                _spare.pop_back();
            } else {
                renderer = createRenderer();
                // Without a renderer the remaining new items stay unshown; they are not recorded
                // as active, so the next layout tries them again.
                if (!renderer) break;
                _content->addChild(renderer);
            }
            renderer->setVisible(true);
            bindRenderer(*renderer, index);
            kept.push_back({index, std::move(renderer)});
        }
        // Only renderers that no incoming item took are cleared, hidden and put by for later.
        for (auto& renderer : freed) {
            unbindRenderer(*renderer);
            renderer->setVisible(false);
            _spare.push_back(std::move(renderer));
        }
        _active = std::move(kept);
        for (const Active& active : _active) {
            // The content container stays put and each renderer is shifted instead: index 3 at a
            // pitch of 60 and position 130 lands at 50.
            const float offset = leading + static_cast<float>(active.index) * pitch - _position;
            if (horizontal) {
                active.renderer->setPosition(offset + _rendererAnchor.x, _padding.top + _rendererAnchor.y);
            } else {
                active.renderer->setPosition(_padding.left + _rendererAnchor.x, offset + _rendererAnchor.y);
            }
        }
        // The call that asked for another pass may have changed the data, and its rebind argument
        // was not kept, so the extra pass binds everything.
        rebind = true;
    } while (_layoutAgain);
    _layingOut = false;
    layoutScrollBar();
}

void ScrollView::layoutScrollBar() {
    if (!_scrollBar) return;
    _scrollBar->setRange(0, maxScrollPosition(), viewLength());
    // Setting the value raises no DRAG, so the bar does not answer back into onBarDrag.
    _scrollBar->setValue(_position);
    if (_direction == ScrollDirection::Vertical) {
        _scrollBar->setLength(_viewHeight);
        _scrollBar->setPosition(_viewWidth - _scrollBar->width(), 0);
    } else {
        _scrollBar->setLength(_viewWidth);
        _scrollBar->setPosition(0, _viewHeight - _scrollBar->height());
    }
}

// Follows one finger at a time, from its Began to its Ended; other fingers are ignored meanwhile.
// A list whose content fits does not take up a touch at all, and a touch that begins on the scroll
// bar is left to the bar.
void ScrollView::onTouch(const TouchEvent& event) {
    if (disposed()) return;
    if (_touchId >= 0) {
        auto touch =
            std::find_if(event.touches.begin(), event.touches.end(), [this](const Touch& t) { return t.id == _touchId; });
        if (touch != event.touches.end() && touch->phase != TouchPhase::Began) {
            if (touch->phase == TouchPhase::Moved) dragTo(*touch);
            if (touch->phase == TouchPhase::Ended) release(*touch);
            return;
        }
        // The touch went without its end reaching the list (the list was off the stage meanwhile): start afresh.
        _touchId = -1;
        if (std::exchange(_dragging, false)) settle(0);
    }
    const Touch* began = event.touch(*this, TouchPhase::Began);
    if (began == nullptr || maxScrollPosition() <= 0) return;
    if (_scrollBar && _scrollBar->contains(began->target)) return;
    _touchId = began->id;
    _dragging = false;
    _touchStart = began->location(*this);
    _samples.assign(1, Sample{began->timestamp, along(_touchStart)});
    // A finger on a moving list holds it where it is.
    stopAnimation();
    _positionAtTouch = _position;
}

void ScrollView::dragTo(const Touch& touch) {
    const float now = along(touch.location(*this));
    // Measured from the first contact rather than from the last move, so rounding does not add up
    // and the content stays under the finger.
    const float delta = now - along(_touchStart);
    // Only the last moments of a drag tell its speed.
    std::erase_if(_samples, [&touch](const Sample& s) { return touch.timestamp - s.time > VELOCITY_WINDOW_SECONDS; });
    _samples.push_back(Sample{touch.timestamp, now});
    if (!_dragging) {
        // The touch is in the list's own units, but the threshold is in stage pixels, so the
        // length of the transformed axis converts it. In a list shown at half size, a move of 16
        // units is 8 stage pixels and still a tap; 20 units start a drag.
        const Matrix toStage = transformTo(nullptr);
        const Point axis = _direction == ScrollDirection::Horizontal ? Point{toStage.a, toStage.b} : Point{toStage.c, toStage.d};
        if (std::abs(delta) * axis.length() < DRAG_THRESHOLD_PIXELS) return;
        _dragging = true;
        // From here on the touch is the list's: the item it began on must not take its end for a tap.
        if (Stage* onStage = stage()) onStage->claimTouch(touch.id, *this);
        beginScroll();
    }
    // The content follows the finger, so the position runs against it: from 200, a finger moved by
    // -30 gives 230.
    moveTo(_positionAtTouch - delta);
}

void ScrollView::release(const Touch& touch) {
    const bool dragged = _dragging;
    // The touch is forgotten before settle runs, since settle can raise events whose listeners may
    // start a scroll of their own.
    _touchId = -1;
    _dragging = false;
    if (!dragged) {
        if (_scrolling) settle(0);  // the touch stopped a moving list: let it come to rest
        return;
    }
    _samples.push_back(Sample{touch.timestamp, along(touch.location(*this))});
    const Sample& latest = _samples.back();
    // The samples may be old if the finger rested before lifting, so they are filtered again
    // against the release. The release sample always matches itself, so the search cannot fail; if
    // it is the only match, the span is 0 and so is the speed.
    auto oldest = std::find_if(_samples.begin(), _samples.end(),
                               [&latest](const Sample& s) { return latest.time - s.time <= VELOCITY_WINDOW_SECONDS; });
    const double span = latest.time - oldest->time;
    const float fingerVelocity = span > 0 ? static_cast<float>((latest.offset - oldest->offset) / span) : 0.0f;
    // The sign turns because content moves against the position: a finger going 30 pixels back in
    // 0.05 seconds scrolls forward at 600 a second.
    settle(-fingerVelocity);
}

void ScrollView::settle(float velocity) {
    if (_snapToPages && pageSize() > 0) {
        const float current = _position / pageSize();
        float page = std::round(current);
        if (velocity >= MIN_FLING_VELOCITY) page = std::floor(current) + 1;
        if (velocity <= -MIN_FLING_VELOCITY) page = std::ceil(current) - 1;
        const float last = static_cast<float>(pageCount() - 1);
        // Clamped while still a float, because a negative page cannot be converted to an unsigned
        // index.
        animateTo(positionOfPage(static_cast<std::size_t>(std::clamp(page, 0.0f, last))), PAGE_THROW_SECONDS);
    } else if (std::abs(velocity) >= MIN_FLING_VELOCITY) {
        // Easing out from the release speed: a cubic starts at three times its mean speed.
        const float target = std::clamp(_position + velocity * FLING_TIME_CONSTANT, 0.0f, maxScrollPosition());
        // At 1000 a second the full 325 pixels take 0.975 seconds. If the end cuts the way to 100
        // pixels, the time drops to 0.3 seconds, so the starting speed still matches the finger.
        animateTo(target, std::max(MIN_FLING_SECONDS, 3.0 * std::abs(target - _position) / std::abs(velocity)));
    } else {
        completeScroll();
    }
}

void ScrollView::onWheel(const WheelEvent& wheel, EventContext& context) {
    if (disposed() || maxScrollPosition() <= 0) return;
    // A list that can scroll keeps the wheel to itself, even at its ends or while a finger holds
    // it; one whose content fits has already let the event pass on.
    context.stopPropagation();
    if (_touchId >= 0) return;
    // The wheel turned up (away from the player) or to the left moves towards the start.
    const bool sideways = _direction == ScrollDirection::Horizontal && wheel.deltaX != 0;
    const float lines = sideways ? wheel.deltaX : -wheel.deltaY;
    if (lines == 0) return;
    // Starts from where a running animation is heading, so quick turns add up: a second turn on
    // the way from page 1 to 2 goes to 3.
    const float base = _animationTarget.value_or(_position);
    if (_snapToPages && pageSize() > 0) {
        const float page = std::round(base / pageSize()) + (lines > 0 ? 1.0f : -1.0f);
        // A turn past the first or last page is dropped, which leaves a running page animation to
        // finish.
        if (page < 0 || page > static_cast<float>(pageCount() - 1)) return;
        scrollToPage(static_cast<std::size_t>(page), WHEEL_PAGE_SECONDS);
    } else {
        scrollToPosition(base + lines * WHEEL_LINE_PIXELS, 0);
    }
}

void ScrollView::onBarDrag(const float& value) {
    stopAnimation();
    beginScroll();
    moveTo(value);
}

void ScrollView::onBarRelease() {
    // With page snapping on, the list now glides to the nearest page; otherwise it just completes.
    // A thumb pressed and let go on a resting list raises nothing.
    if (_scrolling) settle(0);
}

void ScrollView::beginScroll() {
    if (_scrolling) return;
    _scrolling = true;
    dispatchEvent(ScrollEvents::SCROLL_START);
}

// Also the setter that the tween calls at each step. Layout runs before SCROLL is raised, so
// listeners find the renderers already in their new places.
void ScrollView::moveTo(float position) {
    position = std::clamp(position, 0.0f, maxScrollPosition());
    if (position == _position) return;
    _position = position;
    layout();
    dispatchEvent(ScrollEvents::SCROLL);
}

void ScrollView::animateTo(float position, double seconds) {
    // The tween needs a list held by a shared_ptr; one that is not jumps straight to its goal, as
    // does a scroll with no time or no distance.
    if (seconds <= 0 || position == _position || weak_from_this().expired()) {
        moveTo(position);
        completeScroll();
        return;
    }
    stopAnimation();
    _animationTarget = position;
    _animation = _clock.tween(_inner, *this, seconds, Easing::EASE_OUT)
                     .to(memberProperty<&ScrollView::scrollPosition, &ScrollView::moveTo>, position)
                     .onComplete(_inner, [this] { animationEnded(); });
}

void ScrollView::animationEnded() {
    // Cleared before the completion is raised: a listener may start a new scroll there, and
    // clearing afterwards would lose its handle and target.
    _animation = {};
    _animationTarget.reset();
    completeScroll();
}

// Raises no completion and leaves _scrolling set, so whoever stops an animation must carry the
// scroll on or complete it.
void ScrollView::stopAnimation() {
    _clock.remove(_animation);
    _animation = {};
    _animationTarget.reset();
}

void ScrollView::completeScroll() {
    if (!_scrolling) return;
    // Lowered before the event, so that a scroll started by a listener raises its own
    // SCROLL_START.
    _scrolling = false;
    dispatchEvent(ScrollEvents::SCROLL_COMPLETE);
}

}  // namespace rez

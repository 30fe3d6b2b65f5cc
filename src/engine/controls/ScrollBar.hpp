#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Touch.hpp"

namespace rez {

enum class ScrollDirection { Horizontal, Vertical };

namespace ScrollBarEvents {
/// Raised on the bar while its thumb is dragged, with the value the thumb stands for.
inline constexpr Event<float> DRAG{"scroll bar drag"};
/// Raised on the bar when the thumb is let go.
inline constexpr Event<NoPayload> RELEASE{"scroll bar release"};
}  // namespace ScrollBarEvents

/// A track with a thumb that shows where a value lies in a range, and lets the player drag it there.
///
/// The track is stretched to the bar's length; the thumb keeps its breadth and, by default, grows along the
/// bar with the share of the whole that is in view. Bars that look otherwise override `layout`.
class ScrollBar : public Container {
public:
    ScrollBar(ScrollDirection direction, std::shared_ptr<DisplayObject> track, std::shared_ptr<DisplayObject> thumb);

    ScrollDirection direction() const { return _direction; }
    float length() const { return _length; }
    void setLength(float length);

    float minimum() const { return _minimum; }
    float maximum() const { return _maximum; }
    float value() const { return _value; }
    /// How much of the range is in view at once.
    float page() const { return _page; }
    void setRange(float minimum, float maximum, float page);
    void setValue(float value);

protected:
    /// Places the track and the thumb for the current length, range and value.
    virtual void layout();
    DisplayObject& track() const { return *_track; }
    DisplayObject& thumb() const { return *_thumb; }
    /// The length of the thumb as made, before `layout` stretched it.
    float thumbNaturalLength() const { return _thumbNaturalLength; }

private:
    void onTouch(const TouchEvent& event);
    float along(Point p) const { return _direction == ScrollDirection::Horizontal ? p.x : p.y; }

    Owner _inner;  // the bar's own listener, which lasts as long as the bar
    ScrollDirection _direction;
    std::shared_ptr<DisplayObject> _track;
    std::shared_ptr<DisplayObject> _thumb;
    float _thumbNaturalLength;
    float _length = 0;
    float _minimum = 0;
    float _maximum = 0;
    float _value = 0;
    float _page = 0;
    int _dragId = -1;
    float _dragOffset = 0;  // from the thumb's leading edge to the finger
};

}  // namespace rez

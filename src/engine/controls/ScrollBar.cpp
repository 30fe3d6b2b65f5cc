/*
 * Stretches a track to the bar's length, sizes and places a thumb on it, and turns a drag of that
 * thumb back into a value. The setters store their input and run layout, which derives the thumb's
 * size and place from length, range, page and value. A drag runs the other way: onTouch works out
 * a value, passes it to setValue and then raises DRAG, so listeners find the thumb already moved.
 * The setters raise no events, so an owner can push values in without hearing them back.
 */
#include "engine/controls/ScrollBar.hpp"

#include <algorithm>

namespace rez {

ScrollBar::ScrollBar(ScrollDirection direction, std::shared_ptr<DisplayObject> track, std::shared_ptr<DisplayObject> thumb)
    : _direction(direction), _track(std::move(track)), _thumb(std::move(thumb)) {
    // Taken before any layout stretches the thumb; afterwards its size no longer tells how it was
    // made.
    _thumbNaturalLength = _direction == ScrollDirection::Horizontal ? _thumb->width() : _thumb->height();
    addChild(_track);
    addChild(_thumb);
    listen(_inner, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
}

void ScrollBar::setLength(float length) {
    _length = std::max(0.0f, length);
    layout();
}

void ScrollBar::setRange(float minimum, float maximum, float page) {
    _minimum = minimum;
    _maximum = std::max(minimum, maximum);
    _page = std::max(0.0f, page);
    layout();
}

void ScrollBar::setValue(float value) {
    _value = value;
    layout();
}

void ScrollBar::layout() {
    const bool horizontal = _direction == ScrollDirection::Horizontal;
    if (_length > 0) horizontal ? _track->setWidth(_length) : _track->setHeight(_length);
    const float range = _maximum - _minimum;
    _thumb->setVisible(range > 0);
    if (range <= 0) return;
    // The thumb takes the page's share of the whole: length 200, range 300 and page 100 give 200 *
    // 100 / 400 = 50. The next line keeps it from getting shorter than it was made, unless the bar
    // itself is shorter.
    const float shown = _length * _page / (range + _page);
    const float thumbLength = std::min(_length, std::max(_thumbNaturalLength, shown));
    horizontal ? _thumb->setWidth(thumbLength) : _thumb->setHeight(thumbLength);
    // The value is clamped here and not in setValue, so one set before its range still counts once
    // the range arrives.
    const float leading = (_length - thumbLength) * std::clamp((_value - _minimum) / range, 0.0f, 1.0f);
    if (horizontal) {
        _thumb->setPosition(leading, (_track->height() - _thumb->height()) / 2);
    } else {
        _thumb->setPosition((_track->width() - _thumb->width()) / 2, leading);
    }
}

void ScrollBar::onTouch(const TouchEvent& event) {
    auto touch = std::find_if(event.touches.begin(), event.touches.end(), [this](const Touch& t) { return t.id == _dragId; });
    if (_dragId >= 0 && (touch == event.touches.end() || touch->phase == TouchPhase::Began)) {
        // The drag went without its end reaching the bar (it was off the stage meanwhile): let the thumb go.
        _dragId = -1;
        dispatchEvent(ScrollBarEvents::RELEASE);
    }
    if (_dragId < 0) {
        const Touch* began = event.touch(*_thumb, TouchPhase::Began);
        if (began == nullptr) return;
        _dragId = began->id;
        // Remembers where on the thumb the finger landed, so that the first move does not make the
        // thumb jump.
        _dragOffset = along(began->location(*this)) - along({_thumb->x(), _thumb->y()});
        return;
    }
    if (touch->phase == TouchPhase::Moved) {
        const float thumbLength = _direction == ScrollDirection::Horizontal ? _thumb->width() : _thumb->height();
        const float free = _length - thumbLength;
        const float range = _maximum - _minimum;
        // A thumb that fills the bar has no free way, and dividing by it below would give no
        // usable value.
        if (free <= 0 || range <= 0) return;
        const float leading = along(touch->location(*this)) - _dragOffset;
        setValue(_minimum + range * std::clamp(leading / free, 0.0f, 1.0f));
        dispatchEvent(ScrollBarEvents::DRAG, _value);
    } else if (touch->phase == TouchPhase::Ended) {
        _dragId = -1;
        dispatchEvent(ScrollBarEvents::RELEASE);
    }
}

}  // namespace rez

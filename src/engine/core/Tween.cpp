/*
 * Carries a tween from its delay through its runs to its completion, either frame by frame in
 * advanceTime or in one jump in finish. Both paths read the start values in begin, write the
 * properties in apply and end in complete, which puts the chained tween on the clock. The listener
 * calls made in begin and apply may cancel the tween or end its owner, so gone is asked again
 * after each before anything more is done.
 */
#include "engine/core/Tween.hpp"

#include <algorithm>

#include "engine/core/FrameClock.hpp"

namespace rez {

namespace {
// In seconds. Ten steps of 0.1 add up to 0.9999999999999999, which must still end a run of 1
// second.
constexpr double DURATION_EPSILON = 1e-9;
}  // namespace

Tween::Tween(FrameClock& clock, OwnerLink owner, const void* target, std::optional<OwnerLink> targetLife, double seconds,
             Easing easing)
    : _clock(clock),
      _owner(std::move(owner)),
      _target(target),
      _targetLife(std::move(targetLife)),
      _duration(std::max(0.0, seconds)),
      _easing(easing) {}

bool Tween::gone() const { return _cancelled || !_owner.alive() || (_targetLife && !_targetLife->alive()); }

bool Tween::finished() const { return _done || gone(); }

void Tween::cancel() {
    _cancelled = true;
    _next.reset();
    // When the chain has moved on, the cancel travels from link to link until it reaches the tween
    // that runs now.
    if (auto successor = _successor.lock()) successor->cancel();
}

void Tween::call(const std::optional<Call>& call) {
    // The tween is held by whoever advances or finishes it, so the call may remove it safely.
    if (call && call->owner.alive()) call->function();
}

void Tween::begin() {
    _started = true;
    for (Channel& channel : _channels) channel.start = channel.read(channel);
    call(_onStart);
}

void Tween::apply() {
    const double progress = _duration > 0 ? std::min(1.0, _runTime / _duration) : 1.0;
    const double eased = _easing(progress);
    for (const Channel& channel : _channels) {
        // Backwards swaps the two ends but not the easing: from 0 to 100, an eased 0.25 gives 25
        // forwards and 75 backwards.
        const double from = _backwards ? channel.end : channel.start;
        const double to = _backwards ? channel.start : channel.end;
        channel.write(channel, from + (to - from) * eased);
    }
    call(_onUpdate);
}

void Tween::advanceTime(double seconds) {
    if (finished()) return;
    double left = seconds;
    if (!_started) {
        _delayLeft -= left;
        if (_delayLeft > 0) return;
        // Time beyond the delay goes into the first run: with 0.05 of delay left, a frame of 0.08
        // leaves 0.03.
        left = -_delayLeft;
        begin();
        if (gone()) return;
    }
    for (;;) {
        if (_pauseLeft > 0) {
            if (left < _pauseLeft) {
                _pauseLeft -= left;
                return;
            }
            left -= _pauseLeft;
            _pauseLeft = 0;
        }
        const double step = std::min(left, _duration - _runTime);
        _runTime += step;
        left -= step;
        // Frames that add up to the duration end the run, whatever their rounding.
        if (_duration - _runTime < DURATION_EPSILON) _runTime = _duration;
        apply();
        if (gone() || _runTime < _duration) return;
        // Runs count from 0, so three runs end when _run is 2.
        if (_runs != 0 && _run + 1 >= _runs) break;
        ++_run;
        _runTime = 0;
        _pauseLeft = _pause;
        if (_reverse) _backwards = !_backwards;
        // A run of no length takes a frame, so that an endless one cannot hold the clock.
        if (_duration <= 0 || left <= 0) return;
    }
    complete();
}

void Tween::finish() {
    if (finished() || !_onClock) return;
    // Holds the tween through its own listener calls, which may drop the last other reference to
    // it.
    auto self = shared_from_this();
    if (!_started) {
        begin();
        if (gone()) return;
    }
    // The last of 4 reversing runs is number 3, which is odd and so ends on the start values. An
    // endless tween ends its current run in the direction it has.
    if (_runs != 0) {
        _run = _runs - 1;
        _backwards = _reverse && _run % 2 == 1;
    }
    _runTime = _duration;
    _pauseLeft = 0;
    apply();
    if (gone()) return;
    complete();
}

void Tween::complete() {
    _done = true;
    call(_onComplete);
    if (!_cancelled) startNext();
}

void Tween::startNext() {
    if (!_next) return;
    std::shared_ptr<Tween> next = std::move(_next);
    // The link back is strong and the link forward weak, so two started tweens never keep each
    // other alive.
    next->_predecessor = shared_from_this();
    next->_onClock = true;
    _successor = next;
    _clock.add(next);
}

bool Tween::running() const {
    if (!finished()) return true;
    auto successor = _successor.lock();
    return successor && successor->running();
}

bool TweenHandle::active() const {
    auto tween = _tween.lock();
    return tween && tween->running();
}

void TweenHandle::finish() const {
    for (auto tween = _tween.lock(); tween; tween = tween->_successor.lock()) {
        if (!tween->finished()) {
            tween->finish();
            return;
        }
    }
}

}  // namespace rez

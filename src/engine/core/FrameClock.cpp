#include "engine/core/FrameClock.hpp"

#include <algorithm>

namespace rez {

namespace {

/// A call made once or repeatedly on the frame clock, ending with its owner.
class DelayedCall final : public Animatable {
public:
    DelayedCall(const Owner& owner, double interval, int count, std::function<void()> function)
        : _owner(owner), _interval(interval), _remaining(count), _function(std::move(function)) {}

    void advanceTime(double seconds) override {
        if (finished()) return;
        _time += seconds;
        while (!finished() && _time >= _interval) {
            _time -= _interval;
            if (_remaining > 0 && --_remaining == 0) _done = true;
            _function();                // the clock holds this call while it runs, so the call may cancel it
            if (_interval <= 0) break;  // an immediate call fires once a frame
        }
    }
    bool finished() const override { return _done || !_owner.alive(); }
    void cancel() override { _done = true; }

private:
    OwnerLink _owner;
    double _interval;
    int _remaining;  // 0 repeats without end
    std::function<void()> _function;
    double _time = 0;
    bool _done = false;
};

}  // namespace

bool ClockHandle::active() const {
    auto animatable = _animatable.lock();
    return animatable && animatable->running();
}

ClockHandle FrameClock::add(std::shared_ptr<Animatable> animatable) {
    ClockHandle handle{animatable};
    if (animatable && std::find(_animatables.begin(), _animatables.end(), animatable) == _animatables.end()) {
        _animatables.push_back(std::move(animatable));
    }
    return handle;
}

void FrameClock::remove(const ClockHandle& handle) {
    auto animatable = handle.lock();
    if (!animatable) return;
    // Cancelled even when it is not on this clock yet: a chained tween that has not started.
    animatable->cancel();
    auto it = std::find(_animatables.begin(), _animatables.end(), animatable);
    if (it != _animatables.end()) *it = nullptr;
}

void FrameClock::removeTarget(const void* target) {
    if (target == nullptr) return;
    for (std::size_t i = 0; i < _animatables.size(); ++i) {
        if (_animatables[i] && _animatables[i]->target() == target) {
            // Taken off the list first: cancelling may add to it.
            std::shared_ptr<Animatable> removed = std::move(_animatables[i]);
            removed->cancel();
        }
    }
}

bool FrameClock::hasTarget(const void* target) const {
    return target != nullptr && std::any_of(_animatables.begin(), _animatables.end(), [target](const auto& animatable) {
               return animatable && !animatable->finished() && animatable->target() == target;
           });
}

bool FrameClock::contains(const ClockHandle& handle) const {
    auto animatable = handle.lock();
    return animatable && std::find(_animatables.begin(), _animatables.end(), animatable) != _animatables.end();
}

ClockHandle FrameClock::delayCall(const Owner& owner, double seconds, std::function<void()> function) {
    return add(std::make_shared<DelayedCall>(owner, std::max(0.0, seconds), 1, std::move(function)));
}

ClockHandle FrameClock::repeatCall(const Owner& owner, double interval, int count, std::function<void()> function) {
    return add(std::make_shared<DelayedCall>(owner, std::max(0.0, interval), std::max(0, count), std::move(function)));
}

void FrameClock::advanceTime(double seconds) {
    _elapsed += seconds;
    const std::size_t count = _animatables.size();  // later additions start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // Copy: advancing may add to the list and move its storage.
        std::shared_ptr<Animatable> animatable = _animatables[i];
        if (animatable && !animatable->finished()) animatable->advanceTime(seconds);
    }
    std::erase_if(_animatables, [](const auto& animatable) { return !animatable || animatable->finished(); });
}

bool FrameClock::idle() const {
    return std::none_of(_animatables.begin(), _animatables.end(),
                        [](const auto& animatable) { return animatable && !animatable->finished(); });
}

}  // namespace rez

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Animatable.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

/// A handle to something on a frame clock, for removing it later; it never keeps it alive.
class ClockHandle {
public:
    ClockHandle() = default;
    explicit ClockHandle(std::weak_ptr<Animatable> animatable) : _animatable(std::move(animatable)) {}
    bool active() const;
    std::shared_ptr<Animatable> lock() const { return _animatable.lock(); }

private:
    std::weak_ptr<Animatable> _animatable;
};

/// The frame clock: advances tweens, delayed and repeated calls once a frame, in the order they were added.
///
/// What is added while the clock advances starts on the next frame.
class FrameClock {
public:
    FrameClock() = default;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    ClockHandle add(std::shared_ptr<Animatable> animatable);
    void remove(const ClockHandle& handle);
    void removeByTarget(const void* target);
    bool hasAnimationsOf(const void* target) const;
    bool contains(const ClockHandle& handle) const;

    /// Calls `function` after `seconds` of frame time; 0 means on the next frame.
    ClockHandle delayCall(const Owner& owner, double seconds, std::function<void()> function);
    /// Calls `function` every `interval` seconds, first after one interval; a count of 0 repeats without end.
    ClockHandle repeatCall(const Owner& owner, double interval, int count, std::function<void()> function);

    void advanceTime(double seconds);
    /// Frame time since the clock was made.
    double elapsed() const { return _elapsed; }
    bool idle() const;
    std::size_t size() const { return _animatables.size(); }

private:
    std::vector<std::shared_ptr<Animatable>> _animatables;
    double _elapsed = 0;
};

}  // namespace rez

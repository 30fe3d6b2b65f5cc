#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Animatable.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/TweenBuilder.hpp"

namespace rez {

/// The frame clock: advances tweens, delayed and repeated calls once a frame, in the order they were added.
///
/// What is added while the clock advances starts on the next frame. What is removed is cancelled:
/// nothing more of it runs, and a tween's chained tween never starts.
class FrameClock {
public:
    FrameClock() = default;
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    ClockHandle add(std::shared_ptr<Animatable> animatable);
    void remove(const ClockHandle& handle);

    /// Removes everything that animates `target`.
    template <class T>
    void removeByTarget(const T* target) {
        removeTarget(animationTarget(target));
    }
    /// Whether anything still running animates `target`.
    template <class T>
    bool hasAnimationsOf(const T* target) const {
        return hasTarget(animationTarget(target));
    }
    bool contains(const ClockHandle& handle) const;

    /// A tween of `target`, which is also its owner (a display object, say).
    template <class T>
    requires std::derived_from<T, Owner> TweenBuilder<T> tween(T& target, double seconds, Easing easing = Easing::LINEAR) {
        return start(target, OwnerLink(target), OwnerLink(target), seconds, easing);
    }
    /// A tween of any object, owned by `owner`; when the target is an `Owner` too, it also ends with it.
    template <class T>
    TweenBuilder<T> tween(const Owner& owner, T& target, double seconds, Easing easing = Easing::LINEAR) {
        std::optional<OwnerLink> life;
        if constexpr (std::is_base_of_v<Owner, T>) life.emplace(target);
        return start(target, OwnerLink(owner), life, seconds, easing);
    }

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
    template <class T>
    TweenBuilder<T> start(T& target, OwnerLink owner, std::optional<OwnerLink> life, double seconds, Easing easing) {
        auto tween = std::make_shared<Tween>(*this, std::move(owner), animationTarget(&target), std::move(life), seconds, easing);
        tween->_onClock = true;
        add(tween);
        return TweenBuilder<T>(tween, target, tween);
    }
    void removeTarget(const void* target);
    bool hasTarget(const void* target) const;

    std::vector<std::shared_ptr<Animatable>> _animatables;
    double _elapsed = 0;
};

}  // namespace rez

#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Tween.hpp"

namespace rez {

/// Describes a tween of an object of class `T` as it is made, in one expression:
///
///     clock.tween(card, 0.5, Easing::EASE_OUT).to(props::X, 100).delay(0.2).onComplete(*this, [this] { landed(); });
///
/// The tween is on the clock already and first moves on the clock's next advance. Each step hands the
/// builder on, so a builder cannot be kept and changed once its tween runs. It converts to a handle of
/// the first tween of its chain.
template <class T>
class TweenBuilder {
public:
    TweenBuilder(std::shared_ptr<Tween> tween, T& target, std::shared_ptr<Tween> first)
        : _tween(std::move(tween)), _target(&target), _first(std::move(first)) {}

    /// Moves `property` to `value`, from whatever it is when the tween starts.
    template <class B>
    requires std::derived_from<T, B> || std::same_as<T, B> TweenBuilder to(const TweenProperty<B>& property, double value) && {
        _tween->addChannel(static_cast<B&>(*_target), property, value);
        return std::move(*this);
    }
    TweenBuilder delay(double seconds) && {
        _tween->_delayLeft = std::max(0.0, seconds);
        return std::move(*this);
    }
    /// Runs `count` times in all; 0 runs without end.
    TweenBuilder repeat(int count) && {
        _tween->_runs = std::max(0, count);
        return std::move(*this);
    }
    /// Every second run goes backwards, from the end values to the start values.
    TweenBuilder reverse() && {
        _tween->_reverse = true;
        return std::move(*this);
    }
    /// Waits between one run and the next.
    TweenBuilder pauseBetweenRuns(double seconds) && {
        _tween->_pause = std::max(0.0, seconds);
        return std::move(*this);
    }

    /// When the delay has ended and the start values are read.
    TweenBuilder onStart(const Owner& owner, std::function<void()> function) && {
        _tween->_onStart = Tween::Call{OwnerLink(owner), std::move(function)};
        return std::move(*this);
    }
    /// After every change of the values.
    TweenBuilder onUpdate(const Owner& owner, std::function<void()> function) && {
        _tween->_onUpdate = Tween::Call{OwnerLink(owner), std::move(function)};
        return std::move(*this);
    }
    /// When it has reached its end, not when it is removed or its owner has gone.
    TweenBuilder onComplete(const Owner& owner, std::function<void()> function) && {
        _tween->_onComplete = Tween::Call{OwnerLink(owner), std::move(function)};
        return std::move(*this);
    }

    /// A tween of the same object, with the same owner, that starts when this one ends.
    TweenBuilder then(double seconds, Easing easing = Easing::LINEAR) && {
        return std::move(*this).chain(*_target, _tween->_owner, _tween->_targetLife, seconds, easing);
    }
    /// A tween of another object, which is also its owner, that starts when this one ends.
    template <class U>
    requires std::derived_from<U, Owner> TweenBuilder<U> then(U& target, double seconds, Easing easing = Easing::LINEAR) && {
        return std::move(*this).chain(target, OwnerLink(target), OwnerLink(target), seconds, easing);
    }
    /// A tween of another object, owned by `owner`, that starts when this one ends.
    template <class U>
    TweenBuilder<U> then(const Owner& owner, U& target, double seconds, Easing easing = Easing::LINEAR) && {
        std::optional<OwnerLink> life;
        if constexpr (std::is_base_of_v<Owner, U>) life.emplace(target);
        return std::move(*this).chain(target, OwnerLink(owner), life, seconds, easing);
    }

    operator TweenHandle() const { return TweenHandle(_first); }  // NOLINT: the builder stands for its tween
    operator ClockHandle() const { return ClockHandle(_first); }  // NOLINT

private:
    template <class U>
    friend class TweenBuilder;

    template <class U>
    TweenBuilder<U> chain(U& target, const OwnerLink& owner, const std::optional<OwnerLink>& life, double seconds,
                          Easing easing) && {
        auto next = std::make_shared<Tween>(_tween->_clock, owner, animationTarget(&target), life, seconds, easing);
        _tween->_next = next;
        return TweenBuilder<U>(std::move(next), target, std::move(_first));
    }

    std::shared_ptr<Tween> _tween;
    T* _target;
    std::shared_ptr<Tween> _first;
};

}  // namespace rez

#pragma once

#include <functional>

#include "engine/core/WallClock.hpp"

namespace rez {

class Owner;

/// A countdown in whole seconds on the wall clock: it ticks once a second and, after as many ticks as it was
/// started with, calls its end once. Restarting drops the count under way.
class SecondsCountdown {
public:
    static constexpr WallClock::Milliseconds TICK_MS = 1000;

    SecondsCountdown(const Owner& owner, std::function<void()> onEnd);
    ~SecondsCountdown();
    SecondsCountdown(const SecondsCountdown&) = delete;
    SecondsCountdown& operator=(const SecondsCountdown&) = delete;

    /// Counts `seconds` ticks of `clock` from now; none for 0 or less, which only stops the count under way.
    void restart(WallClock& clock, int seconds);
    void stop();
    bool running() const;
    /// Ticks still to come.
    int ticksLeft() const { return _ticksLeft; }

private:
    void tick();

    WallClock* _clock = nullptr;
    const Owner& _owner;
    std::function<void()> _onEnd;
    TimerHandle _timer;
    int _ticksLeft = 0;
};

}  // namespace rez

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Owner.hpp"

namespace rez {

/// A handle to a wall-clock timer, for cancelling it.
struct TimerHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
};

/// The wall clock: milliseconds since start, the date, and timers that run without frames.
///
/// Timers due together run in the order in which they were set. The real clock and the test
/// clock share this queue; only where "now" comes from differs.
class WallClock {
public:
    using Milliseconds = std::int64_t;

    virtual ~WallClock() = default;

    /// Milliseconds since the clock started.
    virtual Milliseconds msSinceStart() const = 0;
    /// The date and time, in milliseconds since 1970.
    virtual Milliseconds epochMs() const = 0;
    /// The date and time in whole seconds since 1970, held to 32 bits as the transaction journal stamps its records.
    std::int32_t epochSeconds() const;

    TimerHandle setTimeout(const Owner& owner, Milliseconds delay, std::function<void()> function);
    TimerHandle setInterval(const Owner& owner, Milliseconds interval, std::function<void()> function);
    void cancel(TimerHandle handle);
    bool pending(TimerHandle handle) const;

    /// Runs every timer that is due now, in due order, then in the order they were set.
    void runDue();
    /// Milliseconds until the next timer is due, if any.
    std::optional<Milliseconds> untilNextTimer() const;

private:
    struct Timer {
        std::uint64_t id;
        std::uint64_t order;  // among timers due together, the one set (or re-armed) first runs first
        OwnerLink owner;
        Milliseconds due;
        Milliseconds interval;  // 0 for a one-shot timer
        std::function<void()> function;
    };
    TimerHandle schedule(const Owner& owner, Milliseconds delay, Milliseconds interval, std::function<void()> function);

    std::vector<Timer> _timers;
    std::uint64_t _nextId = 1;
    std::uint64_t _nextOrder = 1;
};

/// The machine's own clock.
class SystemWallClock final : public WallClock {
public:
    SystemWallClock() : _start(std::chrono::steady_clock::now()) {}
    Milliseconds msSinceStart() const override;
    Milliseconds epochMs() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

/// A clock that moves only when told: tests and scenarios run on it.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(Milliseconds epochStart = 1'798'416'000'000) : _epochStart(epochStart) {}
    Milliseconds msSinceStart() const override { return _now; }
    Milliseconds epochMs() const override { return _epochStart + _now; }

    /// Moves time on, running each timer as its moment comes.
    void advance(Milliseconds milliseconds);

private:
    Milliseconds _now = 0;
    Milliseconds _epochStart;
};

}  // namespace rez

/*
 * Keeps timers in an unsorted list and runs the due ones when runDue is called; no timer runs at
 * another moment. Timers of a vanished owner are passed over by pending and untilNextTimer, and
 * erased by runDue. ManualWallClock steps its time from one timer to the next and calls runDue
 * itself.
 */
#include "engine/core/WallClock.hpp"

#include <algorithm>
#include <limits>

namespace rez {

TimerHandle WallClock::schedule(const Owner& owner, Milliseconds delay, Milliseconds interval, std::function<void()> function) {
    Timer timer{_nextId++, _nextOrder++,       OwnerLink(owner), msSinceStart() + std::max<Milliseconds>(0, delay),
                interval,  std::move(function)};
    _timers.push_back(std::move(timer));
    return TimerHandle{_timers.back().id};
}

std::int32_t WallClock::epochSeconds() const {
    // A date before 1970 gives 0, and one past the 32-bit range in 2038 stays at 2147483647.
    return static_cast<std::int32_t>(std::clamp<Milliseconds>(epochMs() / 1000, 0, std::numeric_limits<std::int32_t>::max()));
}

TimerHandle WallClock::setTimeout(const Owner& owner, Milliseconds delay, std::function<void()> function) {
    return schedule(owner, delay, 0, std::move(function));
}

TimerHandle WallClock::setInterval(const Owner& owner, Milliseconds interval, std::function<void()> function) {
    // An interval of 0 would mark the timer as one-shot, so the shortest is 1 millisecond.
    interval = std::max<Milliseconds>(1, interval);
    return schedule(owner, interval, interval, std::move(function));
}

void WallClock::cancel(TimerHandle handle) {
    std::erase_if(_timers, [&](const Timer& timer) { return timer.id == handle.id; });
}

bool WallClock::pending(TimerHandle handle) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const Timer& timer) { return timer.id == handle.id && timer.owner.alive(); });
}

void WallClock::runDue() {
    const Milliseconds now = msSinceStart();
    // Timers set by the calls wait for the next run, so that one that sets itself again cannot hold the frame.
    const std::uint64_t newest = _nextId;
    for (;;) {
        // Done again on every pass, since the call just made may have ended the owner of a timer
        // still waiting its turn.
        std::erase_if(_timers, [](const Timer& timer) { return !timer.owner.alive(); });
        // Earliest due first; among equals the one set (or re-armed) first.
        auto next = _timers.end();
        for (auto it = _timers.begin(); it != _timers.end(); ++it) {
            if (it->id >= newest || it->due > now) continue;
            if (next == _timers.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
        }
        if (next == _timers.end()) return;
        // Copied out because the call may cancel this very timer, or set others and so move the
        // whole list in memory.
        std::function<void()> function = next->function;
        if (next->interval > 0) {
            // Counted from the due time, not from now, so late runs are caught up without drift:
            // an interval of 100 due at 100 and first run at 350 is called three times, then is
            // due at 400.
            next->due += next->interval;
            next->order = _nextOrder++;
        } else {
            _timers.erase(next);
        }
        function();
    }
}

std::optional<WallClock::Milliseconds> WallClock::untilNextTimer() const {
    std::optional<Milliseconds> best;
    for (const Timer& timer : _timers) {
        if (!timer.owner.alive()) continue;
        // An overdue timer gives 0, not a negative wait.
        Milliseconds wait = std::max<Milliseconds>(0, timer.due - msSinceStart());
        if (!best || wait < *best) best = wait;
    }
    return best;
}

WallClock::Milliseconds SystemWallClock::msSinceStart() const {
    // The steady clock is not moved by changes to the system's date, so timers keep their
    // distance.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start).count();
}

WallClock::Milliseconds SystemWallClock::epochMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void ManualWallClock::advance(Milliseconds milliseconds) {
    const Milliseconds end = _now + std::max<Milliseconds>(0, milliseconds);
    for (;;) {
        auto wait = untilNextTimer();
        if (!wait || _now + *wait > end) break;
        // With timers at 30 and 50, advancing from 0 by 100 stops at 30, at 50 and then at 100, so
        // each call sees its own due time as now.
        _now += *wait;
        runDue();
    }
    _now = end;
    runDue();
}

}  // namespace rez

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/ClockHandle.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class EventDispatcher;
class FrameClock;

/// Counts arrivals of listed events against a deadline on the frame clock: as many arrivals as names listed
/// complete it, the deadline fails it. Arrivals are counted, not names: one event arriving twice counts twice.
///
/// It ends once, by either outcome or by `dispose`, and may be dropped inside its own callbacks.
class TimeoutPromiseHelper {
public:
    /// The callbacks belong to `owner`: neither runs once it has gone. `duration` is in seconds of frame time.
    TimeoutPromiseHelper(FrameClock& juggler, EventDispatcher& dispatcher, const Owner& owner, double duration,
                         std::vector<EventName> successTokens, std::function<void()> onFailCallback,
                         std::function<void()> onCompleteCallback = {});
    TimeoutPromiseHelper(const TimeoutPromiseHelper&) = delete;
    TimeoutPromiseHelper& operator=(const TimeoutPromiseHelper&) = delete;

    /// Listens and sets the deadline.
    void start();
    /// Cancels the deadline and stops listening; neither callback runs afterwards.
    void dispose();

private:
    void onArrival();
    void onDeadline();

    FrameClock& _juggler;
    EventDispatcher& _dispatcher;
    OwnerLink _owner;
    double _duration;
    std::vector<EventName> _successTokens;
    std::function<void()> _onFailCallback;
    std::function<void()> _onCompleteCallback;
    std::size_t _arrivals = 0;
    bool _started = false;
    bool _disposed = false;
    ClockHandle _deadline;
    Owner _registrations;
};

}  // namespace rez

/*
 * Races event arrivals against one delayed call on the frame clock. `start` sets up both sides;
 * `onArrival` and `onDeadline` each call `dispose`, which cancels the other side, before running
 * their callback. `_disposed` marks the end for both, so whichever comes second returns without
 * effect.
 */
#include "platform/helpers/TimeoutPromiseHelper.hpp"

#include <algorithm>
#include <string>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {
ILogger& logger() {
    static const std::shared_ptr<ILogger> instance = Logging::getLogger<TimeoutPromiseHelper>();
    return *instance;
}
}  // namespace

TimeoutPromiseHelper::TimeoutPromiseHelper(FrameClock& juggler, EventDispatcher& dispatcher, const Owner& owner, double duration,
                                           std::vector<EventName> successTokens, std::function<void()> onFailCallback,
                                           std::function<void()> onCompleteCallback)
    : _juggler(juggler),
      _dispatcher(dispatcher),
      _owner(owner),
      _duration(duration),
      _successTokens(std::move(successTokens)),
      _onFailCallback(std::move(onFailCallback)),
      _onCompleteCallback(std::move(onCompleteCallback)) {}

void TimeoutPromiseHelper::start() {
    if (_started || _disposed) return;
    _started = true;
    std::vector<std::string_view> heard;
    for (const EventName& token : _successTokens) {
        // A repeated name gets one listener, while the target stays the full length of the list:
        // {A, A} needs A to arrive twice, each arrival counting one.
        if (std::find(heard.begin(), heard.end(), token.name) != heard.end()) continue;
        heard.push_back(token.name);
        _dispatcher.listenName(_registrations, token.name, [this] { onArrival(); });
    }
    logger().info("start timeout duration:", _duration);
    _deadline = _juggler.delayCall(_registrations, _duration, [this] { onDeadline(); });
}

void TimeoutPromiseHelper::dispose() {
    if (_disposed) return;
    _disposed = true;
    _juggler.remove(_deadline);
    _dispatcher.unlistenAll(_registrations);
}

void TimeoutPromiseHelper::onArrival() {
    // Reached only through a listener, so an empty list never completes: nothing is subscribed and
    // the deadline alone ends the wait. With two names listed, the first arrival makes the count 1
    // and returns, and the second goes on.
    if (_disposed || ++_arrivals != _successTokens.size()) return;
    dispose();
    // The callback may drop this promise: it runs from the stack, and nothing of the promise is touched after it.
    const std::function<void()> callback = std::move(_onCompleteCallback);
    if (callback && _owner.alive()) {
        logger().info("timeout complete success");
        callback();
    }
}

void TimeoutPromiseHelper::onDeadline() {
    if (_disposed) return;
    logger().info("timeout complete fail");
    dispose();
    // Taken to the stack because the callback may destroy this object, and with it the member that
    // holds the function.
    const std::function<void()> callback = std::move(_onFailCallback);
    if (callback && _owner.alive()) callback();
}

}  // namespace rez

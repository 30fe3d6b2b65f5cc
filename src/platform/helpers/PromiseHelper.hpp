#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class EventDispatcher;

/// Joins several named events into one outcome: it completes once every listed success event has arrived, and
/// fails at the first listed failure event. It has no time limit.
///
/// Each end (completion, failure, `dispose`) takes its listeners off, so it ends once. Its end may drop it: nothing
/// of it is touched after its outcome event is raised.
class PromiseHelper {
public:
    struct Setup {
        /// Start the awaited work, in order, after the listeners are in place: what they raise at once is heard.
        std::vector<std::function<void()>> calls;
        /// Each entry needs an arrival of its own; a name may stand more than once.
        std::vector<EventName> successCarriers;
        std::vector<EventName> failCarriers;
        /// Raised, bubbling and without data, when it completes or fails.
        std::optional<Event<>> onCompleteCarrier;
        std::optional<Event<>> onFailCarrier;
        std::function<void()> onCompleteCallBack;
        std::function<void()> onFailCallBack;
        /// Written into its log lines.
        std::string debugInfo;
    };

    /// The functions of `setup` belong to `owner`: none of them runs once it has gone.
    PromiseHelper(EventDispatcher& dispatcher, const Owner& owner, Setup setup);
    PromiseHelper(const PromiseHelper&) = delete;
    PromiseHelper& operator=(const PromiseHelper&) = delete;

    /// Listens, runs the calls, and completes at once when no success event is awaited.
    void start();
    /// Stops waiting, raising nothing and calling nothing.
    void dispose();

    /// True after completion or `dispose`; a failed promise stays incomplete.
    bool isComplete() const { return _state == State::COMPLETED || _state == State::DISPOSED; }

private:
    enum class State { WAITING, COMPLETED, FAILED, DISPOSED };

    void onEvent(const std::string& name);
    void complete();
    void fail();
    void end(State state, const std::optional<Event<>>& carrier, std::function<void()> callback);

    EventDispatcher& _dispatcher;
    OwnerLink _owner;
    std::vector<std::function<void()>> _calls;
    std::vector<std::string> _pending;
    std::vector<std::string> _failCarriers;
    std::optional<Event<>> _onCompleteCarrier;
    std::optional<Event<>> _onFailCarrier;
    std::function<void()> _onCompleteCallBack;
    std::function<void()> _onFailCallBack;
    std::string _debugInfo;
    State _state = State::WAITING;
    bool _started = false;
    Owner _registrations;
    // Tells a call that has just returned whether the promise is still there.
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

}  // namespace rez

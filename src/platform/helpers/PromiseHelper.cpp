/*
 * Waits on the dispatcher for a set of event names and turns their arrivals into one outcome.
 * `start` subscribes first and then runs the calls; each arrival goes to `onEvent`, which either
 * fails the promise or strikes one entry off `_pending`. Both outcomes meet in `end`. `_state`
 * leaves WAITING once, and `start`, `dispose` and `onEvent` test it before acting, so late events
 * change nothing.
 */
#include "platform/helpers/PromiseHelper.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

std::vector<std::string> namesOf(const std::vector<EventName>& events) {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const EventName& event : events) names.emplace_back(event.name);
    return names;
}

ILogger& logger() {
    static const std::shared_ptr<ILogger> instance = Logging::getLogger<PromiseHelper>();
    return *instance;
}

// The lambda takes `unsigned char` because `std::toupper` is undefined for negative values, which
// a plain `char` above 127 may hold.
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

PromiseHelper::PromiseHelper(EventDispatcher& dispatcher, const Owner& owner, Setup setup)
    : _dispatcher(dispatcher),
      _owner(owner),
      _calls(std::move(setup.calls)),
      _pending(namesOf(setup.successCarriers)),
      _failCarriers(namesOf(setup.failCarriers)),
      _onCompleteCarrier(setup.onCompleteCarrier),
      _onFailCarrier(setup.onFailCarrier),
      _onCompleteCallBack(std::move(setup.onCompleteCallBack)),
      _onFailCallBack(std::move(setup.onFailCallBack)),
      _debugInfo(std::move(setup.debugInfo)) {}

void PromiseHelper::start() {
    if (_started || _state != State::WAITING) return;
    _started = true;
    std::vector<std::string> heard;
    for (const auto* names : {&_pending, &_failCarriers}) {
        for (const std::string& name : *names) {
            // One listener per distinct name, even when it stands twice or in both lists. With two
            // listeners for a pending {A, A}, a single arrival of A would strike off both entries.
            if (std::find(heard.begin(), heard.end(), name) != heard.end()) continue;
            heard.push_back(name);
            _dispatcher.listenName(_registrations, name, [this, name] { onEvent(name); });
        }
    }
    // The calls may end the promise, or drop it, while they run; they all belong to the owner and all run.
    const std::weak_ptr<char> life = _life;
    const OwnerLink owner = _owner;
    // Moved to the stack, like the owner link above, so that the loop reads no member after a call
    // has dropped the promise.
    const std::vector<std::function<void()>> calls = std::move(_calls);
    for (const auto& call : calls) {
        if (owner.alive() && call) call();
    }
    // `life` has to be tested first, since the other operands read members. The state test keeps a
    // promise that ended during the calls from ending again.
    if (!life.expired() && _pending.empty() && _state == State::WAITING) complete();
}

void PromiseHelper::dispose() {
    if (_state != State::WAITING) return;
    _state = State::DISPOSED;
    _dispatcher.unlistenAll(_registrations);
}

void PromiseHelper::onEvent(const std::string& name) {
    if (_state != State::WAITING) return;
    logger().info("PromiseHelper.onEvent: {}, debugInfo {}", upperCase(name), _debugInfo);
    // Failure is looked up first, so a name in both lists fails the promise.
    if (std::find(_failCarriers.begin(), _failCarriers.end(), name) != _failCarriers.end()) {
        fail();
        return;
    }
    // Strikes off one entry per arrival: with {A, A, B} pending, the first A leaves {A, B}. A
    // surplus arrival finds no entry and changes nothing.
    if (const auto entry = std::find(_pending.begin(), _pending.end(), name); entry != _pending.end()) _pending.erase(entry);
    if (_pending.empty()) complete();
}

void PromiseHelper::complete() { end(State::COMPLETED, _onCompleteCarrier, std::move(_onCompleteCallBack)); }

void PromiseHelper::fail() { end(State::FAILED, _onFailCarrier, std::move(_onFailCallBack)); }

void PromiseHelper::end(State state, const std::optional<Event<>>& carrier, std::function<void()> callback) {
    // Listeners go and the state is set before anything is raised, so an outcome event whose name
    // is also awaited cannot re-enter `onEvent`.
    _dispatcher.unlistenAll(_registrations);
    _state = state;
    // Listeners of the outcome may drop this promise: what follows the raise lives on the stack.
    EventDispatcher& dispatcher = _dispatcher;
    const OwnerLink owner = _owner;
    // `carrier` refers to a member, so it is copied before the raise that may destroy it.
    const std::optional<Event<>> raised = carrier;
    if (raised) {
        static const NoPayload none;
        EventContext context(nullptr, true);
        dispatcher.dispatchRaw(raised->name, &typeid(NoPayload), &none, context);
    }
    if (callback && owner.alive()) callback();
}

}  // namespace rez

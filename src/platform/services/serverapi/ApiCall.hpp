#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// The success event of a back-end call: it always carries the whole reply.
using ApiSuccessEvent = Event<ServerReply>;

/// The failure event of a back-end call, whatever its payload type: it is raised with the payload's empty
/// value, so an event that also reports other failures with details ("purchase failed") can serve.
class ApiFailureEvent {
public:
    template <class P>
    ApiFailureEvent(const Event<P>& event)  // NOLINT: events convert like values
        : _name(event.name),
          _raise([](EventDispatcher& events, std::string_view name) { events.dispatch(Event<P>{name}, P{}); }) {}

    std::string_view name() const { return _name; }
    void raise(EventDispatcher& events) const { _raise(events, _name); }

private:
    std::string_view _name;
    void (*_raise)(EventDispatcher&, std::string_view);
};

/// How a back-end call failed, as its caller hears it.
struct ApiFailure {
    /// The call's failure event; none when the call names none or had no session to go with.
    std::optional<std::string_view> failureEvent;
    /// The status the back end answered this very call with; 0 when nothing answered it (no connection, a reply
    /// cut off, a call that never left or waited for a login that failed).
    int status = 0;

    /// The back end may not have heard the call, or was not serving: the same call may be made again.
    bool unanswered() const { return status == 0 || status == 503; }
};

/// What a caller of the back end hears besides the events; both calls end with the owner.
struct ApiCallbacks {
    OwnerLink owner;
    std::function<void(const ServerReply&)> onSuccess;
    std::function<void(const ApiFailure&)> onFailure;

    static ApiCallbacks of(const Owner& owner, std::function<void(const ServerReply&)> onSuccess,
                           std::function<void(const ApiFailure&)> onFailure = {}) {
        return ApiCallbacks{OwnerLink(owner), std::move(onSuccess), std::move(onFailure)};
    }
};

/// One back-end call as it was asked for, kept whole so that it can be made again after a relogin or a resend.
struct ApiCall {
    std::string method;
    /// The method's data `d`; none when the call has none.
    SharedJson data;
    /// `data` is a payload to be signed with the session it is sent under, at every send.
    bool signedData = false;
    std::optional<ApiSuccessEvent> successEvent;
    std::optional<ApiFailureEvent> failureEvent;
    std::optional<std::string> hash;
    ApiCallbacks callbacks;
};

}  // namespace rez

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/events/EventData.hpp"
#include "platform/utils/common/http/UrlLoadFormat.hpp"

namespace rez {

class HttpClient;
class ILogger;

/// One load of the parallel URL manager, from its start to its one outcome; it ends its transfer when dropped.
class Request final : public Owner, public std::enable_shared_from_this<Request> {
public:
    /// Hears a request's status, then its completion or its failure.
    class Listener {
    public:
        virtual void requestStatus(Request& request, int status, WallClock::Milliseconds startTime) = 0;
        virtual void requestCompleted(Request& request) = 0;
        virtual void requestFailed(Request& request) = 0;

    protected:
        ~Listener() = default;
    };

    Request(std::string url, std::optional<Event<UrlLoaded>> successCarrier, std::optional<Event<>> failCarrier, bool hasPayload,
            SharedJson requestData);

    /// Hands the request to the transport. The listener hears it between frames, never inside this call, and
    /// must outlive it or drop it first.
    void send(HttpClient& transport, const WallClock& clock, Listener& listener);

    const std::string& url() const { return _url; }
    const std::optional<Event<UrlLoaded>>& successCarrier() const { return _successCarrier; }
    const std::optional<Event<>>& failCarrier() const { return _failCarrier; }
    bool hasPayload() const { return _hasPayload; }
    const SharedJson& requestData() const { return _requestData; }
    /// The reply once completed: its URL and body.
    const UrlLoaded& respondData() const { return _respondData; }
    WallClock::Milliseconds startTime() const { return _startTime; }

private:
    void onResponse(const HttpResponse& response, const WallClock& clock, Listener& listener);

    std::string _url;
    std::optional<Event<UrlLoaded>> _successCarrier;
    std::optional<Event<>> _failCarrier;
    bool _hasPayload;
    SharedJson _requestData;
    UrlLoaded _respondData;
    WallClock::Milliseconds _startTime = 0;
    bool _binary = false;
    std::shared_ptr<ILogger> _log;
};

}  // namespace rez

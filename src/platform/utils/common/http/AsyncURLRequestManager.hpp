#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/utils/common/http/IURLRequestManager.hpp"
#include "platform/utils/common/http/Request.hpp"

namespace rez {

class EventDispatcher;
class ILogger;

/// Loads by URL all at once, registered as "AsyncUrlManager": the asset loader's separate files.
class AsyncURLRequestManager : public Wireable, public IURLRequestManager, private Request::Listener {
public:
    AsyncURLRequestManager();

    /// The URL of loads that give none; set at start to the API endpoint.
    static const std::string& apiUrl();
    static void setApiUrl(std::string url);

    void load(SharedJson data = nullptr, std::optional<Event<UrlLoaded>> successCarrier = std::nullopt,
              std::optional<Event<>> failCarrier = std::nullopt, bool hasPayload = true,
              std::optional<std::string> url = std::nullopt) override;

    /// Forgets every pending load: none of them reports anything any more.
    void cleanAll();

    std::size_t pending() const { return _pending.size(); }

private:
    void requestStatus(Request& request, int status, WallClock::Milliseconds startTime) override;
    void requestCompleted(Request& request) override;
    void requestFailed(Request& request) override;
    /// Takes a request off the pending list; false when it was no longer there.
    bool takeOut(const Request& request);

    std::vector<std::shared_ptr<Request>> _pending;
    int _lastHttpStatus = 0;
    WallClock::Milliseconds _lastSendTime = 0;
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events{this};
    Inject<WallClock> _clock{this};
    Inject<HttpClient> _transport{this};
};

}  // namespace rez

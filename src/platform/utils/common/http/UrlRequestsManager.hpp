#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/utils/common/http/IURLRequestManager.hpp"

namespace rez {

class EventDispatcher;
class ILogger;

/// Loads by URL one at a time, in the order asked, registered as "UrlManager": remote pictures and live
/// layouts. After a failure the next load waits a second, unless a new load comes meanwhile.
class UrlRequestsManager : public Wireable, public IURLRequestManager {
public:
    static constexpr WallClock::Milliseconds PAUSE_AFTER_FAILURE_MS = 1000;

    using Success = std::function<void(const UrlLoaded&)>;
    using Error = std::function<void()>;

    UrlRequestsManager();

    /// The URL of loads that give none; set at start to the API endpoint.
    static const std::string& apiUrl();
    static void setApiUrl(std::string url);

    void load(SharedJson data = nullptr, std::optional<Event<UrlLoaded>> successCarrier = std::nullopt,
              std::optional<Event<>> failCarrier = std::nullopt, bool hasPayload = true,
              std::optional<std::string> url = std::nullopt) override;
    /// Queues a POST that reports to the callbacks instead of events; both end with `owner`.
    void httpPost(const Owner& owner, std::string url, SharedJson data, Success success = {}, Error error = {});

    /// A load is out.
    bool loading() const { return _current.has_value(); }
    /// Loads waiting behind the one that is out.
    std::size_t queued() const { return _queue.size(); }

private:
    struct Entry {
        std::string url;
        std::optional<Event<UrlLoaded>> successCarrier;
        std::optional<Event<>> failCarrier;
        bool hasPayload = true;
        SharedJson data;
        WallClock::Milliseconds enqueuedMs = 0;
        /// An explicit POST, which reports to its callbacks.
        bool post = false;
        OwnerLink owner;
        Success success;
        Error error;
    };

    void enqueue(Entry entry);
    void loadNext();
    void onResponse(const HttpResponse& response);
    void reportStatus(int status);
    void succeed(const Entry& entry, const UrlLoaded& loaded);
    void fail(const Entry& entry);

    std::deque<Entry> _queue;
    std::optional<Entry> _current;
    bool _currentBinary = false;
    WallClock::Milliseconds _startMs = 0;
    int _lastHttpStatus = 0;
    TimerHandle _pause;
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events{this};
    Inject<WallClock> _clock{this};
    Inject<HttpClient> _transport{this};
};

}  // namespace rez

/*
 * Runs loads one at a time, in the order they were asked for. Both public ways in build an entry
 * and queue it; `loadNext` moves the front entry into `_current` and sends it, and `onResponse`
 * delivers the outcome and goes on, at once after a success and after a pause following a failure.
 * A set `_current` means a load is in flight, so it has to be cleared before the next can start.
 */
#include "platform/utils/common/http/UrlRequestsManager.hpp"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/http/UrlLoadFormat.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/SecretMask.hpp"
#include "platform/utils/common/logging/StackText.hpp"

namespace rez {

namespace {

// Created on first use and shared by all instances. The parallel manager keeps a string of its
// own, so setting one leaves the other unchanged.
std::string& staticApiUrl() {
    static std::string url;
    return url;
}

const char* methodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

/// Runs a caller's callback so that its failure stays with it.
template <class F>
void guarded(ILogger& log, std::string_view what, F&& callback) {
    // An exception let through here would skip the reset of `_current` in `onResponse`, and
    // `loadNext` would then return early every time.
    try {
        callback();
    } catch (const std::exception& error) {
        log.error("{}: {}: {}", what, error.what(), stackText().value_or(""));
    } catch (...) {
        log.error("{}: {}: {}", what, "an unknown error", stackText().value_or(""));
    }
}

}  // namespace

UrlRequestsManager::UrlRequestsManager() : _log(Logging::getLogger<UrlRequestsManager>()) {}

const std::string& UrlRequestsManager::apiUrl() { return staticApiUrl(); }

void UrlRequestsManager::setApiUrl(std::string url) { staticApiUrl() = std::move(url); }

void UrlRequestsManager::load(SharedJson data, std::optional<Event<UrlLoaded>> successCarrier, std::optional<Event<>> failCarrier,
                              bool hasPayload, std::optional<std::string> url) {
    if (apiUrl().empty()) _log->error("Api URL is not set");
    Entry entry;
    entry.url = url.value_or(apiUrl());
    entry.successCarrier = successCarrier;
    entry.failCarrier = failCarrier;
    entry.hasPayload = hasPayload;
    entry.data = std::move(data);
    enqueue(std::move(entry));
}

void UrlRequestsManager::httpPost(const Owner& owner, std::string url, SharedJson data, Success success, Error error) {
    Entry entry;
    entry.url = std::move(url);
    entry.data = std::move(data);
    entry.post = true;
    // The link is asked just before a callback runs. When the owner has ended, the reply is still
    // read but neither callback is called.
    entry.owner = OwnerLink(owner);
    entry.success = std::move(success);
    entry.error = std::move(error);
    enqueue(std::move(entry));
}

void UrlRequestsManager::enqueue(Entry entry) {
    entry.enqueuedMs = _clock->msSinceStart();
    _queue.push_back(std::move(entry));
    loadNext();
}

void UrlRequestsManager::loadNext() {
    // Reached from a new entry, from the end of a success and from the pause timer; while a load
    // is in flight the call does nothing, and the end of that load continues the queue.
    if (_current || _queue.empty()) return;
    // A load queued during the pause after a failure gets here at once and restarts the queue from
    // its front, so the timer has nothing left to do.
    _clock->cancel(_pause);
    // The entry leaves the queue before it is sent, so later additions to the queue cannot disturb
    // references to it.
    _current = std::move(_queue.front());
    _queue.pop_front();
    const Entry& entry = *_current;
    _currentBinary = UrlLoadFormat::isBinary(entry.url);
    // `httpPost` forces POST even for a URL that looks like a file; the reply is still read in the
    // format the URL implies.
    HttpRequest request =
        UrlLoadFormat::request(entry.url, entry.data, entry.post ? std::optional(HttpMethod::Post) : std::nullopt);
    if (request.body.empty()) {
        _log->debug("{} {}", methodName(request.method), entry.url);
    } else {
        _log->debug("{} {} {}", methodName(request.method), entry.url, maskSecrets(request.body));
    }
    _startMs = _clock->msSinceStart();
    _transport->send(*this, std::move(request), [this](const HttpResponse& response) { onResponse(response); });
}

void UrlRequestsManager::onResponse(const HttpResponse& response) {
    reportStatus(response.status);
    const Entry& entry = *_current;
    UrlLoaded loaded;
    loaded.requestUrl = entry.url;
    if (const auto failure = UrlLoadFormat::read(response, _currentBinary, loaded)) {
        _log->warn("Request failed: {} {} {} {}", entry.failCarrier ? entry.failCarrier->name : "null", failure->number,
                   failure->kind, failure->text);
        // `_current` is still set while the handlers run, so a load they ask for only joins the
        // queue and waits out the pause.
        fail(entry);
        _current.reset();
        _pause = _clock->setTimeout(*this, PAUSE_AFTER_FAILURE_MS, [this] { loadNext(); });
        return;
    }
    const WallClock::Milliseconds now = _clock->msSinceStart();
    // An entry queued at 1000 ms, sent at 1400 and answered at 1650 logs inQueue 400 and elapsed
    // 250.
    _log->debug("Reponse{ inQueue: {}, elapsed: {}, data: {} }", _startMs - entry.enqueuedMs, now - _startMs,
                UrlLoadFormat::describe(loaded));
    succeed(entry, loaded);
    // `entry` refers into `_current` and must not be used after this reset.
    _current.reset();
    loadNext();
}

void UrlRequestsManager::succeed(const Entry& entry, const UrlLoaded& loaded) {
    // Without `hasPayload` the event carries an empty value, whereas the callback below is given
    // the full reply.
    if (entry.successCarrier) _events->dispatch(*entry.successCarrier, entry.hasPayload ? loaded : UrlLoaded{});
    // The owner is checked after the event, since a handler of that event may have ended it.
    if (entry.success && entry.owner.alive()) {
        guarded(*_log, "Call success callback failed", [&] { entry.success(loaded); });
    }
}

void UrlRequestsManager::fail(const Entry& entry) {
    if (entry.failCarrier) _events->dispatch(*entry.failCarrier);
    if (entry.error && entry.owner.alive()) guarded(*_log, "Call error callback failed", [&] { entry.error(); });
}

void UrlRequestsManager::reportStatus(int status) {
    if (status != 200) _log->warn("Status: {}", status);
    // A change of code is enough: 200 followed by 404 dispatches again, still with true.
    if (status != _lastHttpStatus) {
        // Any answer, 503 included, shows the network is there; only no answer at all counts as offline.
        _events->dispatch(PlatformEvent::NETWORK_CHANGE, NetworkChange{status != 0});
    }
    _lastHttpStatus = status;
}

}  // namespace rez

/*
 * Sends each load as soon as it is asked for and holds it in a pending list until its outcome, so
 * loads overlap and may finish in any order. A reply comes back through the listener methods:
 * first the status, which may announce a network change, then completion or failure, which takes
 * the request off the list and dispatches the carrier event if there is one.
 */
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

std::string& staticApiUrl() {
    static std::string url;
    return url;
}

}  // namespace

AsyncURLRequestManager::AsyncURLRequestManager() : _log(Logging::getLogger<AsyncURLRequestManager>()) {}

const std::string& AsyncURLRequestManager::apiUrl() { return staticApiUrl(); }

void AsyncURLRequestManager::setApiUrl(std::string url) { staticApiUrl() = std::move(url); }

void AsyncURLRequestManager::load(SharedJson data, std::optional<Event<UrlLoaded>> successCarrier,
                                  std::optional<Event<>> failCarrier, bool hasPayload, std::optional<std::string> url) {
    if (apiUrl().empty()) _log->error("Api URL is not set");
    // An empty `url` counts as none and falls back to the API endpoint.
    const std::string target = url && !url->empty() ? *url : apiUrl();
    auto request = std::make_shared<Request>(target, successCarrier, failCarrier, hasPayload, std::move(data));
    // The list is what keeps the request alive once this method returns, and an outcome counts
    // only for a listed request.
    _pending.push_back(request);
    request->send(*_transport, *_clock, *this);
}

void AsyncURLRequestManager::cleanAll() {
    // Dropping a request ends its transfer, so nothing of it is heard again.
    _pending.clear();
}

bool AsyncURLRequestManager::takeOut(const Request& request) {
    // Requests are matched by address, so two loads of the same URL stay apart.
    const auto found = std::find_if(_pending.begin(), _pending.end(),
                                    [&](const std::shared_ptr<Request>& each) { return each.get() == &request; });
    if (found == _pending.end()) return false;
    _pending.erase(found);
    return true;
}

void AsyncURLRequestManager::requestStatus(Request& request, int status, WallClock::Milliseconds startTime) {
    (void)request;
    // A request that started before the one last heard tells an older state of the network.
    if (startTime < _lastSendTime) return;
    // If loads start at 100 and 200 ms and the second is answered first, this holds 200 and the
    // status of the first is ignored. Equal start times pass.
    _lastSendTime = startTime;
    const bool connected = status != 0 && status != 503;
    // The codes are compared, not the connected flag: 200 followed by 404 announces connected =
    // true again.
    if (status != _lastHttpStatus) {
        if (status != 200) _log->warn(".netWorkChangeEventHandler request status={} connected={}", status, connected);
        _events->dispatch(PlatformEvent::NETWORK_CHANGE, NetworkChange{connected});
    }
    _lastHttpStatus = status;
}

void AsyncURLRequestManager::requestCompleted(Request& request) {
    // A handler of the network event just dispatched may have called `cleanAll`; the request is
    // then no longer listed and its outcome stays silent.
    if (!takeOut(request)) return;
    if (request.successCarrier()) {
        _events->dispatch(*request.successCarrier(), request.hasPayload() ? request.respondData() : UrlLoaded{});
    }
}

void AsyncURLRequestManager::requestFailed(Request& request) {
    if (!takeOut(request)) return;
    if (request.failCarrier()) _events->dispatch(*request.failCarrier());
}

}  // namespace rez

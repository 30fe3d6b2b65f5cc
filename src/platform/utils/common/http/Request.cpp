/*
 * Carries one load from sending to its outcome. `send` notes the start time and the reply format,
 * then hands the request to the transport; `onResponse` relies on both when the reply arrives. The
 * listener hears the status first and then either the completion or the failure.
 */
#include "platform/utils/common/http/Request.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/net/HttpClient.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/SecretMask.hpp"

namespace rez {

Request::Request(std::string url, std::optional<Event<UrlLoaded>> successCarrier, std::optional<Event<>> failCarrier,
                 bool hasPayload, SharedJson requestData)
    : _url(std::move(url)),
      _successCarrier(successCarrier),
      _failCarrier(failCarrier),
      _hasPayload(hasPayload),
      _requestData(std::move(requestData)),
      _log(Logging::getLogger<Request>()) {}

void Request::send(HttpClient& transport, const WallClock& clock, Listener& listener) {
    _startTime = clock.msSinceStart();
    _binary = UrlLoadFormat::isBinary(_url);
    HttpRequest request = UrlLoadFormat::request(_url, _requestData);
    // This has to come before the send, which moves the request and its body away.
    _log->debug("send: {} {} {}", request.method == HttpMethod::Post ? "POST" : "GET", _url, maskSecrets(request.body));
    // The callback holds a plain `this`; passing the request as the owner ties the transfer to its
    // lifetime.
    transport.send(*this, std::move(request),
                   [this, &clock, &listener](const HttpResponse& response) { onResponse(response, clock, listener); });
}

void Request::onResponse(const HttpResponse& response, const WallClock& clock, Listener& listener) {
    // The listener usually drops this request when it hears the outcome.
    const std::shared_ptr<Request> self = shared_from_this();
    // The status goes out before the reply is judged, so failed loads report theirs too.
    listener.requestStatus(*this, response.status, _startTime);
    _respondData.requestUrl = _url;
    // A returned value is the failure; an empty one means `_respondData` is ready for the
    // listener.
    if (const auto failure = UrlLoadFormat::read(response, _binary, _respondData)) {
        _log->warn("request failed: {} {} {} {}", _failCarrier ? _failCarrier->name : "null", failure->number, failure->kind,
                   failure->text);
        listener.requestFailed(*this);
        return;
    }
    _log->debug("response: elapsed: {}, data {}, url {}", clock.msSinceStart() - _startTime,
                UrlLoadFormat::describe(_respondData), _url);
    listener.requestCompleted(*this);
}

}  // namespace rez

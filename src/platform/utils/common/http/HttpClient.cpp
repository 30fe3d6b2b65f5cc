#include "platform/utils/common/http/HttpClient.hpp"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/WallClock.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/StackText.hpp"

namespace rez::platform {

namespace {

const char* methodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

}  // namespace

HttpClient::HttpClient(rez::HttpClient& transport, const WallClock& clock)
    : _transport(transport), _clock(clock), _logger(Logging::getLogger<HttpClient>()) {}

std::int32_t HttpClient::requestId() { return rez::HttpClient::lastRequestId(); }

bool HttpClient::isSuccessStatus(int status) {
    return status == HTTP_STATUS_200 || status == HTTP_STATUS_301 || status == HTTP_STATUS_304;
}

void HttpClient::httpPost(const Owner& owner, std::string url, const nlohmann::json& data, std::vector<HttpHeader> requestHeaders,
                          Complete complete) {
    HttpRequest request = HttpRequest::post(std::move(url), data.is_null() ? std::string("{}") : data.dump());
    request.headers = std::move(requestHeaders);
    // The back-end method names the request in its failure line, written as it stands in the body, so that the
    // error report can tell the failure of a tracking post, its own included, and never report it in turn.
    std::string label;
    if (data.is_object() && data.contains("m") && data["m"].is_string()) {
        label = nlohmann::json{{"m", data["m"]}}.dump();
    }
    start(owner, std::move(request), std::move(complete), std::move(label));
}

void HttpClient::httpGet(const Owner& owner, std::string url, std::vector<HttpHeader> requestHeaders, Complete complete) {
    HttpRequest request = HttpRequest::get(std::move(url));
    request.headers = std::move(requestHeaders);
    start(owner, std::move(request), std::move(complete), {});
}

void HttpClient::start(const Owner& owner, HttpRequest request, Complete complete, std::string label) {
    request.header("Content-Type", std::string(REQUEST_CONTENT_TYPE));
    const WallClock::Milliseconds startMs = _clock.msSinceStart();
    const WallClock& clock = _clock;
    const char* method = methodName(request.method);
    std::string url = request.url;
    const HttpHandle handle = _transport.send(
        owner, std::move(request),
        [logger = _logger, &clock, startMs, method, url = std::move(url), label = std::move(label),
         complete = std::move(complete)](const HttpResponse& response) {
            const WallClock::Milliseconds elapsedMs = clock.msSinceStart() - startMs;
            const bool loaded = response.loaded();
            // A transfer that broke off after its headers still carries their status; it is an I/O error all the
            // same, and says so with status 0, so that nobody takes a half-received reply for an answer.
            const int status = loaded ? response.status : 0;
            const bool success = loaded && isSuccessStatus(status);
            if (loaded) {
                logger->info(fmt::format("onComplete: requestId={} elapsed={:.2f}sec.", response.requestId,
                                         static_cast<double>(elapsedMs) / 1000.0));
            } else {
                logger->info("onError: requestId={}", response.requestId);
            }
            if (success) {
                logger->debug("request {} {} {} status {} in {} ms", response.requestId, method, url, status, elapsedMs);
            } else {
                const std::string reason = loaded ? fmt::format("HTTP status {}", response.status) : response.error;
                logger->error("request {} {} {}{}{} status {} in {} ms failed: {}", response.requestId, method, url,
                              label.empty() ? "" : " ", label, status, elapsedMs, reason);
            }
            if (!complete) return;
            try {
                complete(HttpClientResponse(success, status, loaded ? std::optional<std::string>(response.body) : std::nullopt,
                                            response.requestId));
            } catch (const std::exception& error) {
                logger->error("doComplete error: {}\n{}", error.what(), stackText());
            } catch (...) {
                logger->error("doComplete error: {}\n{}", "an unknown error", stackText());
            }
        });
    // The reply runs between frames, never inside the send, so this line always comes first.
    _logger->info("request id {} starts", handle.requestId);
}

}  // namespace rez::platform

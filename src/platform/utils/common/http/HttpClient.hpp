#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.hpp"
#include "platform/utils/common/http/HttpClientResponse.hpp"
#include "platform/utils/common/logging/ILogger.hpp"

namespace rez {
class HttpClient;
class Owner;
class WallClock;
}  // namespace rez

namespace rez::platform {

/// Sends the back end's requests: a JSON body out, one `HttpClientResponse` back to the caller.
///
/// Every request takes the next id of the one counter of the process, at once, so a caller that reads
/// `requestId()` right after starting a call knows that call's id; later replies are ordered by it.
/// A request completes exactly once, between frames, and ends unanswered with its owner. It has no
/// time-out beyond the transport's own limits. Bodies never go to the log.
class HttpClient {
public:
    static constexpr int HTTP_STATUS_200 = 200;
    static constexpr int HTTP_STATUS_301 = 301;
    static constexpr int HTTP_STATUS_304 = 304;
    static constexpr int HTTP_STATUS_401 = 401;
    static constexpr std::string_view REQUEST_CONTENT_TYPE = "application/json";

    using Complete = std::function<void(const HttpClientResponse&)>;

    /// Requests go out through `transport`; their start and end are stamped by `clock`. Both must outlive
    /// every request started here.
    HttpClient(rez::HttpClient& transport, const WallClock& clock);

    /// Posts `data` as JSON text, "{}" when it is null, after the given headers and the JSON content type.
    /// An error thrown by `complete` is logged and goes no further.
    void httpPost(const Owner& owner, std::string url, const nlohmann::json& data, std::vector<HttpHeader> requestHeaders = {},
                  Complete complete = {});
    /// The same with GET, which carries no body.
    void httpGet(const Owner& owner, std::string url, std::vector<HttpHeader> requestHeaders = {}, Complete complete = {});

    /// The id of the request started last in this process; 0 before the first.
    static std::int32_t requestId();

    static bool isSuccessStatus(int status);

private:
    void start(const Owner& owner, HttpRequest request, Complete complete, std::string label);

    rez::HttpClient& _transport;
    const WallClock& _clock;
    std::shared_ptr<ILogger> _logger;
};

}  // namespace rez::platform

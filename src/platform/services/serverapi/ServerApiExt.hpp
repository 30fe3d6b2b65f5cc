#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/managers/web/ActivityManager.hpp"
#include "platform/utils/common/http/HttpClientResponse.hpp"

namespace rez {

class ApiLoginInfo;
class EventDispatcher;
class HttpClient;
class ILogger;
class RespBenefitsFacebookVO;
class ServerApiService;
class VideoadsBenefitsRespVO;

namespace platform {
class HttpClient;
}  // namespace platform

/// The back end's REST calls, registered as "ApiServiceExt": each a POST to the API endpoint and a path,
/// answered with a typed reply record.
///
/// It has no session of its own: it sends the back-end client's, asks it to log in again when the session
/// is refused, and passes the server events of every reply to it. Refused calls wait for the next login,
/// whoever makes it; replies that come while the game is in the background wait for its return.
class ServerApiExt : public Wireable {
public:
    static constexpr std::string_view GET_USER_ITEMS = "/user/items";
    static constexpr std::string_view GET_FACEBOOK_BENEFITS = "/facebook/benefits";
    static constexpr std::string_view GET_VIDEOADS_BENEFITS = "/videoads/benefits";
    static constexpr std::string_view TRACE_START_PREFIX = "_start";
    static constexpr std::string_view TRACE_END_PREFIX = "_end";
    static constexpr WallClock::Milliseconds RESEND_DELAY_MS = 2000;
    /// A path in the resend list is reported as failed at this many failures in a row.
    static constexpr int RESEND_LIMIT = 3;

    ServerApiExt();
    ~ServerApiExt() override;
    ServerApiExt(const ServerApiExt&) = delete;
    ServerApiExt& operator=(const ServerApiExt&) = delete;

    /// Starts hearing logins and tells that the service is ready.
    void postConstruct() override;
    void preDestroy() override;
    bool isConstructed() const { return _isConstructed; }

    /// The player's items, raised as "user items success" with the record, or "user items failed". With the
    /// hash of the last full reply, an unchanged list comes back as a record whose `c` is 1.
    void getUserItems(const std::optional<std::string>& hash = std::nullopt);
    /// What a social login would bring; a failure is only logged. The callback ends with `owner`.
    void getFacebookBenefits(const Owner& owner, std::function<void(const RespBenefitsFacebookVO&)> callback);
    /// The rewarded-video offer; `onFail` hears a failure. Both end with `owner`.
    void getVideoadsBenefits(const Owner& owner, std::function<void(const VideoadsBenefitsRespVO&)> callback,
                             std::function<void()> onFail = {});

private:
    using ErrorHandler = std::function<void(const std::optional<platform::HttpClientResponse>& response)>;
    /// One REST call, kept whole so that it can be made again.
    struct RestCall {
        std::string path;
        std::optional<std::string> hash;
        /// Imports a reply into a new record of the call's reply class; gives the success handler bound to it.
        std::function<std::function<void()>(const nlohmann::json& reply, const std::string& importPath)> importReply;
        ErrorHandler onError;
    };

    template <class R>
    static RestCall makeCall(std::string_view path, std::optional<std::string> hash,
                             std::function<void(const std::shared_ptr<const R>&)> success, ErrorHandler error);

    void call(RestCall restCall);
    void onReply(const RestCall& restCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder,
                 const platform::HttpClientResponse& response);
    void onSuccess(const RestCall& restCall, nlohmann::json reply, std::int32_t requestId);
    void onUnauthorized(RestCall restCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder);
    void onFailure(const RestCall& restCall, const platform::HttpClientResponse& response);
    void onLogin();
    void onActiveChanged(bool active);
    /// The login whose session goes with the calls: none before any, and none once its session was refused.
    std::shared_ptr<const ApiLoginInfo> currentLogin() const;

    std::shared_ptr<ILogger> _log;
    std::unique_ptr<platform::HttpClient> _http;
    bool _isConstructed = false;
    bool _active = true;
    int _lastHttpStatus = -1;
    /// The login whose session the back end refused to this service; its relogin is under way or failed.
    std::shared_ptr<const ApiLoginInfo> _refusedLogin;
    std::vector<std::function<void()>> _responcesSuccessHandlersQueue;
    std::vector<SharedJson> _eventsQueue;
    std::vector<RestCall> _retrySessionApiCallQueue;
    std::map<std::string, int, std::less<>> _resendCounter;

    Inject<EventDispatcher> _events{this};
    Inject<WallClock> _clock{this};
    Inject<rez::HttpClient> _transport{this};
    Inject<ServerApiService> _api{this, "ApiService"};
    Bound<bool> _isActive{this, "ActivityManager", &ActivityManager::isActive, &ServerApiExt::onActiveChanged};
};

}  // namespace rez

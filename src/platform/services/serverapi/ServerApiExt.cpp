#include "platform/services/serverapi/ServerApiExt.hpp"

#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/serverapi/responsesvo/facebook/RespBenefitsFacebookVO.hpp"
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespVO.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsVO.hpp"
#include "platform/utils/common/http/HttpClient.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/SecretMask.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

/// Paths that are sent again after a failure.
constexpr std::array<std::string_view, 1> NEED_TO_RESEND = {ServerApiExt::GET_USER_ITEMS};

// No REST call of the game carries call data: its log lines show that as null.
constexpr std::string_view NO_DATA = "null";

bool connectedStatus(int status) { return status != 0 && status != 503; }

/// The hash as a query value: any character that could end it or start another part of the address is escaped.
std::string queryValue(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += HEX[byte >> 4];
            escaped += HEX[byte & 0x0F];
        }
    }
    return escaped;
}

std::string describe(const std::optional<platform::HttpClientResponse>& response) {
    if (!response) return "null";
    return "status " + std::to_string(response->status()) + " " + maskSecrets(response->data().value_or("null"));
}

}  // namespace

ServerApiExt::ServerApiExt() : _log(Logging::getLogger<ServerApiExt>()) {}

ServerApiExt::~ServerApiExt() = default;

template <class R>
ServerApiExt::RestCall ServerApiExt::makeCall(std::string_view path, std::optional<std::string> hash,
                                              std::function<void(const std::shared_ptr<const R>&)> success, ErrorHandler error) {
    RestCall restCall;
    restCall.path = std::string(path);
    restCall.hash = std::move(hash);
    restCall.importReply = [success = std::move(success)](const nlohmann::json& reply,
                                                          const std::string& importPath) -> std::function<void()> {
        auto record = std::make_shared<R>();
        record->copyAllPropertiesFromObject(reply, importPath);
        return [success, record = std::shared_ptr<const R>(std::move(record))] { success(record); };
    };
    restCall.onError = std::move(error);
    return restCall;
}

void ServerApiExt::postConstruct() {
    _http = std::make_unique<platform::HttpClient>(*_transport, *_clock);
    // Any login, not only a relogin, brings the session that the refused calls wait for.
    _events->listen(this, AppEvent::LOGIN_INFO_READY, &ServerApiExt::onLogin);
    _isConstructed = true;
    _events->dispatch(AppEvent::SERVER_SERVICE_EXT_READY);
}

void ServerApiExt::preDestroy() { _events->unlistenAll(*this); }

void ServerApiExt::getUserItems(const std::optional<std::string>& hash) {
    call(makeCall<RespUserItemsVO>(
        GET_USER_ITEMS, hash,
        [this](const std::shared_ptr<const RespUserItemsVO>& record) {
            _events->dispatch(PlatformEvent::USER_ITEMS_SUCCESS, UserItemsReply{record});
        },
        [this](const std::optional<platform::HttpClientResponse>&) { _events->dispatch(PlatformEvent::USER_ITEMS_FAILED); }));
}

void ServerApiExt::getFacebookBenefits(const Owner& owner, std::function<void(const RespBenefitsFacebookVO&)> callback) {
    call(makeCall<RespBenefitsFacebookVO>(
        GET_FACEBOOK_BENEFITS, std::nullopt,
        [link = OwnerLink(owner), callback = std::move(callback)](const std::shared_ptr<const RespBenefitsFacebookVO>& record) {
            if (callback && link.alive()) callback(*record);
        },
        [this](const std::optional<platform::HttpClientResponse>& response) { _log->info("Error: {}", describe(response)); }));
}

void ServerApiExt::getVideoadsBenefits(const Owner& owner, std::function<void(const VideoadsBenefitsRespVO&)> callback,
                                       std::function<void()> onFail) {
    const OwnerLink link(owner);
    call(makeCall<VideoadsBenefitsRespVO>(
        GET_VIDEOADS_BENEFITS, std::nullopt,
        [link, callback = std::move(callback)](const std::shared_ptr<const VideoadsBenefitsRespVO>& record) {
            if (callback && link.alive()) callback(*record);
        },
        [link, onFail = std::move(onFail)](const std::optional<platform::HttpClientResponse>&) {
            if (onFail && link.alive()) onFail();
        }));
}

std::shared_ptr<const ApiLoginInfo> ServerApiExt::currentLogin() const {
    const std::shared_ptr<const ApiLoginInfo>& login = _api->loginInfo();
    if (!login || login == _refusedLogin || login->sessionId().empty()) return nullptr;
    return login;
}

void ServerApiExt::call(RestCall restCall) {
    _events->dispatch(AppEvent::TRACE_LOADING, LoadingTraceStep{restCall.path + std::string(TRACE_START_PREFIX)});
    std::shared_ptr<const ApiLoginInfo> login = currentLogin();
    if (!login) {
        _log->warn("API session not found! REQUEST.method={} data={}", restCall.path, NO_DATA);
        restCall.onError(std::nullopt);
        return;
    }
    std::string url = ServerApiService::apiUrl() + restCall.path;
    if (restCall.hash && !restCall.hash->empty()) url += "/?h=" + queryValue(*restCall.hash);
    std::vector<HttpHeader> headers = {{"Client-Version", _api->settings().appVersion},
                                       {"Authorization", "SID " + login->sessionId()}};
    _http->httpPost(*this, std::move(url), nullptr, std::move(headers),
                    [this, restCall = std::move(restCall), login](const platform::HttpClientResponse& response) {
                        onReply(restCall, login, response);
                    });
}

void ServerApiExt::onReply(const RestCall& restCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder,
                           const platform::HttpClientResponse& response) {
    _events->dispatch(AppEvent::TRACE_LOADING, LoadingTraceStep{restCall.path + std::string(TRACE_END_PREFIX)});
    if (response.status() != _lastHttpStatus) {
        _events->dispatch(PlatformEvent::NETWORK_CHANGE, NetworkChange{connectedStatus(response.status())});
    }
    _lastHttpStatus = response.status();

    if (response.status() == platform::HttpClient::HTTP_STATUS_401) {
        onUnauthorized(restCall, sentUnder);
        return;
    }
    if (!response.success()) {
        onFailure(restCall, response);
        return;
    }
    nlohmann::json reply = nlohmann::json::parse(response.data().value_or(""), nullptr, false);
    if (!reply.is_object()) {
        // A success status with a body that is no reply at all: the caller hears an ordinary failure.
        _log->error("the reply to {} is not a JSON object", restCall.path);
        onFailure(restCall, response);
        return;
    }
    onSuccess(restCall, std::move(reply), response.requestId());
}

void ServerApiExt::onSuccess(const RestCall& restCall, nlohmann::json reply, std::int32_t requestId) {
    _resendCounter[restCall.path] = 0;
    reply["request_id"] = requestId;
    const SharedJson raw = std::make_shared<const nlohmann::json>(std::move(reply));
    _log->debug("{}\t> {}\n\t\t< {}", restCall.path, NO_DATA, maskSecrets(raw->dump()));
    std::function<void()> handler =
        restCall.importReply(*raw, "<PATH:" + restCall.path + " reqId=" + std::to_string(requestId) + ">");
    if (!_active) {
        _responcesSuccessHandlersQueue.push_back(std::move(handler));
        _eventsQueue.push_back(raw);
        return;
    }
    // The caller has its record before any server event of the same reply is raised.
    handler();
    _api->handleEvents(*raw);
}

void ServerApiExt::onUnauthorized(RestCall restCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder) {
    const std::shared_ptr<const ApiLoginInfo> current = currentLogin();
    if (current && current != sentUnder) {
        // A newer login came while this call was out: its session is good, so there is nothing to wait for.
        call(std::move(restCall));
        return;
    }
    _retrySessionApiCallQueue.push_back(std::move(restCall));
    if (current) {
        _refusedLogin = current;
        _api->tryRelogin(current);
    }
}

void ServerApiExt::onFailure(const RestCall& restCall, const platform::HttpClientResponse& response) {
    _log->warn("{}\t> {}\n\t\t< {}", restCall.path, NO_DATA, maskSecrets(response.data().value_or("null")));
    if (std::find(NEED_TO_RESEND.begin(), NEED_TO_RESEND.end(), restCall.path) != NEED_TO_RESEND.end()) {
        int& counter = _resendCounter[restCall.path];
        ++counter;
        if (counter < RESEND_LIMIT) {
            _log->info("schedule RESEND method={} RESEND_COUNTER[{}]={}", restCall.path, restCall.path, counter);
            _clock->setTimeout(*this, RESEND_DELAY_MS, [this, restCall] { call(restCall); });
            return;
        }
        counter = 0;
    }
    restCall.onError(response);
}

void ServerApiExt::onLogin() {
    _log->info("onRelogin");
    if (_api->loginInfo() != _refusedLogin) _refusedLogin.reset();
    std::vector<RestCall> waiting = std::exchange(_retrySessionApiCallQueue, {});
    for (RestCall& restCall : waiting) {
        _log->info("Execute qeued request.");
        call(std::move(restCall));
    }
}

void ServerApiExt::onActiveChanged(bool active) {
    const bool returned = active && !_active;
    _active = active;
    if (!returned) return;
    _log->info("Active");
    std::vector<std::function<void()>> handlers = std::exchange(_responcesSuccessHandlersQueue, {});
    for (const std::function<void()>& handler : handlers) {
        _log->info("Execute queued responce handler");
        handler();
    }
    std::vector<SharedJson> replies = std::exchange(_eventsQueue, {});
    for (const SharedJson& reply : replies) {
        _log->info("Execute queued event from responce");
        _api->handleEvents(*reply);
    }
}

}  // namespace rez

#include "platform/services/serverapi/ServerApiService.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <utility>

#include "engine/app/NativeApp.hpp"
#include "engine/codec/Base64.hpp"
#include "engine/codec/Deflate.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/ActivityManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/FacebookLoginInfo.hpp"
#include "platform/services/serverapi/GuestLoginInfo.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/http/HttpClient.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/SecretMask.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

constexpr std::string_view GUEST_LOGIN = "gstl";
constexpr std::string_view FACEBOOK_LOGIN = "fbl";
constexpr std::string_view CLOSE_SESSION = "cls";
constexpr std::string_view GET_SESSION_EVENTS = "gse";
constexpr std::string_view PAGE_REQUEST = "pgr";
constexpr std::string_view START_MATCHING = "stm";
constexpr std::string_view FINISH_MATCHING = "fnm";
constexpr std::string_view GET_GAME_SERVER = "ggs";
constexpr std::string_view GET_LAYOUTS = "gls";
constexpr std::string_view JOIN_TOURNAMENT = "jt";
constexpr std::string_view GET_RANDOM_BOT = "grb";
constexpr std::string_view GET_USER_STATISTICS = "gus";
constexpr std::string_view GET_USER_WALLET = "guw";
constexpr std::string_view GET_ITEM_CLASSES = "gic";
// Owned items come by the REST road instead; the method is named for completeness of the protocol.
[[maybe_unused]] constexpr std::string_view GET_USER_ITEMS = "gui";
constexpr std::string_view GET_USERS_AVATARS = "gua";
constexpr std::string_view SAVE_USER_DATA = "sud";
constexpr std::string_view GET_ASSETS_CONFIG = "gas";
constexpr std::string_view GET_IMAGE_ASSETS = "gia";
constexpr std::string_view GET_USER_STORES = "gust";
constexpr std::string_view GET_MESSAGES = "gm";
constexpr std::string_view GET_APP_FRIENDS = "gf";
constexpr std::string_view SEND_MESSAGE = "sndmsg";
constexpr std::string_view ACCEPT_MESSAGE = "actmsg";
constexpr std::string_view SAVE_DEVICE_SETTINGS = "sds";
constexpr std::string_view PURCHASE_PRODUCT = "pchs";
constexpr std::string_view MAKE_PURCHASE = "mp";
constexpr std::string_view SET_USER_SOURCE = "ssrc";

constexpr std::array<std::string_view, 6> SESSIONLESS = {
    GUEST_LOGIN, FACEBOOK_LOGIN, GET_ASSETS_CONFIG, ServerApiService::TRACK_USER_EVENT, GET_LAYOUTS, PAGE_REQUEST};
constexpr std::array<std::string_view, 1> NEED_TO_RESEND = {START_MATCHING};

bool needsSession(std::string_view method) {
    return std::find(SESSIONLESS.begin(), SESSIONLESS.end(), method) == SESSIONLESS.end();
}

bool isLogin(std::string_view method) { return method == GUEST_LOGIN || method == FACEBOOK_LOGIN; }

bool connectedStatus(int status) { return status != 0 && status != 503; }

SharedJson shared(nlohmann::json value) { return std::make_shared<const nlohmann::json>(std::move(value)); }

/// An id text from a reply, empty when there is none: the back end may send ids as texts or as numbers.
std::string idText(const nlohmann::json& value) { return ObjectUtil::asText(&value).value_or(""); }

std::string makeCid() {
    // A version-4 unique id from the system's entropy: it must not repeat across the back end's clients.
    std::random_device entropy;
    std::string text;
    constexpr std::string_view HEX = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) {
        int digit = static_cast<int>(entropy() & 15U);
        if (i == 12) digit = 4;
        if (i == 16) digit = 8 + (digit & 3);
        text += HEX[static_cast<std::size_t>(digit)];
        if (i == 7 || i == 11 || i == 15 || i == 19) text += '-';
    }
    return text;
}

std::string& apiUrlStorage() {
    static std::string url;
    return url;
}

nlohmann::json idList(const std::vector<std::string>& ids) { return {{"u", ids}}; }

}  // namespace

ServerApiService::ServerApiService(ServerApiSettings settings)
    : _settings(std::move(settings)),
      _log(Logging::getLogger<ServerApiService>()),
      _events(this),
      _clock(this),
      _transport(this),
      _device(this),
      _environment(this, "Environment"),
      _i18n(this, "I18n"),
      _match(this, "MatchManager"),
      _isActive(this, "ActivityManager", &ActivityManager::isActive, &ServerApiService::onActiveChanged) {}

ServerApiService::~ServerApiService() = default;

const std::string& ServerApiService::apiUrl() { return apiUrlStorage(); }

void ServerApiService::setApiUrl(std::string url) { apiUrlStorage() = std::move(url); }

const std::string& ServerApiService::cid() {
    static const std::string id = makeCid();
    return id;
}

platform::HttpClient& ServerApiService::http() {
    // Other components may call before this one's post-construct hook: the client is made at the first call.
    if (!_http) _http = std::make_unique<platform::HttpClient>(*_transport, *_clock);
    return *_http;
}

void ServerApiService::postConstruct() {
    auto raiser = [this](const Event<ServerEventData>& event) {
        return ServerEventRaiser{event.name,
                                 [this, event](const SharedJson& d) { _events->dispatch(event, ServerEventData{d}); }};
    };
    _eventHandlers.emplace("matching_found", raiser(PlatformEvent::SUITABLE_MATCHING_FOUND));
    _eventHandlers.emplace("matching_finished",
                           ServerEventRaiser{PlatformEvent::MATCHING_FINISHED.name, [this](const SharedJson& d) {
                                                 MatchingFinished finished{std::nullopt, d};
                                                 if (d && d->is_object() && d->contains("mid")) {
                                                     std::string mid = idText((*d)["mid"]);
                                                     if (!mid.empty()) finished.mid = std::move(mid);
                                                 }
                                                 _events->dispatch(PlatformEvent::MATCHING_FINISHED, finished);
                                             }});
    _eventHandlers.emplace("upd_wt", raiser(PlatformEvent::WALLET_CHANGE));
    _eventHandlers.emplace("upd_ui", raiser(PlatformEvent::ON_USER_ITEMS_CHANGED_ON_SERVERSIDE));
    _eventHandlers.emplace("upd_xp", raiser(PlatformEvent::XP_CHANGE));
    _eventHandlers.emplace("upd_lvl", raiser(PlatformEvent::LEVEL_CHANGE));
    _eventHandlers.emplace("rate_us", raiser(PlatformEvent::ON_RATE_US_PERMIT));
    _eventHandlers.emplace("upd_lt", raiser(PlatformEvent::ON_UPDATE_LOADING_TIPS));

    _events->listen(this, PlatformEvent::START_MATCHING_SUCCESS, &ServerApiService::startForcedPolling);
    _events->listen(this, PlatformEvent::OPPONENT_LEFT_ROOM, &ServerApiService::startForcedPolling);
    _events->listen(this, PlatformEvent::FINISH_MATCHING_SUCCESS, &ServerApiService::stopForcedPolling);
    _events->listen(this, PlatformEvent::SUITABLE_MATCHING_FOUND, &ServerApiService::stopForcedPolling);
    _events->listen(this, PlatformEvent::OPPONENT_JOINED_ROOM, &ServerApiService::stopForcedPolling);
    _events->listen(this, PlatformEvent::MATCHING_FINISHED, &ServerApiService::onMatchingFinished);
    _events->listen(this, PlatformEvent::REDIRECT_TO_LOBBY_DIALOG_SHOWN, &ServerApiService::onRedirectToLobbyShown);
    sendStartupRecord();
}

void ServerApiService::preDestroy() {
    _events->unlistenAll(*this);
    _clock->cancel(_pollingTimer);
}

std::optional<std::string> ServerApiService::sessionID() const {
    if (!_loginInfo) return std::nullopt;
    return _loginInfo->sessionId();
}

// ---- Making and completing calls ----

void ServerApiService::call(ApiCall apiCall) {
    const bool hasSession = _loginInfo && !_loginInfo->sessionId().empty();
    if (needsSession(apiCall.method) && !hasSession && _reloginPending) {
        // The session is being renewed: the call goes out with the new one instead of failing unheard.
        _retryQueue.push_back(std::move(apiCall));
        return;
    }
    _callInProgress = true;
    _events->dispatch(AppEvent::TRACE_LOADING, LoadingTraceStep{apiCall.method + std::string(TRACE_START_PREFIX)});
    if (needsSession(apiCall.method) && !hasSession) {
        _log->warn("API session not found! REQUEST.method={} data={}", apiCall.method,
                   maskSecrets(apiCall.data ? apiCall.data->dump() : std::string("null")));
        const ApiCallbacks& callbacks = apiCall.callbacks;
        if (callbacks.onFailure && callbacks.owner.alive()) callbacks.onFailure(ApiFailure{});
        return;
    }
    send(std::move(apiCall));
}

void ServerApiService::send(ApiCall apiCall) {
    nlohmann::json envelope = {{"m", apiCall.method}, {"v", _settings.appVersion}};
    if (_loginInfo && !_loginInfo->sessionId().empty()) envelope["s"] = _loginInfo->sessionId();
    if (apiCall.hash && !apiCall.hash->empty()) envelope["h"] = *apiCall.hash;
    if (apiCall.data) envelope["d"] = apiCall.signedData ? encodeData(*apiCall.data) : *apiCall.data;
    std::shared_ptr<const ApiLoginInfo> sentUnder = _loginInfo;
    http().httpPost(*this, apiUrl(), envelope, {},
                    [this, apiCall = std::move(apiCall), sentUnder = std::move(sentUnder)](
                        const platform::HttpClientResponse& response) { onReply(apiCall, sentUnder, response); });
}

void ServerApiService::onReply(const ApiCall& apiCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder,
                               const platform::HttpClientResponse& response) {
    _lastReplyMs = _clock->msSinceStart();
    _callInProgress = false;
    _events->dispatch(AppEvent::TRACE_LOADING, LoadingTraceStep{apiCall.method + std::string(TRACE_END_PREFIX)});
    reportConnection(response.status(), response.success());

    if (!response.success()) {
        if (response.status() == platform::HttpClient::HTTP_STATUS_401 && !isLogin(apiCall.method)) {
            onUnauthorized(apiCall, sentUnder);
        } else {
            onFailure(apiCall, response.status());
        }
        return;
    }
    nlohmann::json reply = nlohmann::json::parse(response.data().value_or(""), nullptr, false);
    if (!reply.is_object()) {
        // A success status with a body that is no reply at all: the caller hears an ordinary failure.
        _log->error("the reply to {} is not a JSON object", apiCall.method);
        onFailure(apiCall, response.status());
        return;
    }
    if (isLogin(apiCall.method)) {
        const nlohmann::json* d = reply.contains("d") ? &reply["d"] : nullptr;
        if (d == nullptr || !d->is_object() || idText(d->value("s", nlohmann::json())).empty() ||
            idText(d->value("uid", nlohmann::json())).empty()) {
            _log->error("User data is empty after login!");
            onFailure(apiCall, response.status());
            return;
        }
    }
    _resendCounter[apiCall.method] = 0;
    reply["request_id"] = response.requestId();
    onSuccess(apiCall, reply);
}

void ServerApiService::onSuccess(const ApiCall& apiCall, const nlohmann::json& reply) {
    SharedJson shared = rez::shared(reply);
    if (isLogin(apiCall.method)) applyLogin(apiCall, *shared);
    deliver(apiCall.successEvent, shared);
    const ApiCallbacks& callbacks = apiCall.callbacks;
    if (callbacks.onSuccess && callbacks.owner.alive()) callbacks.onSuccess(ServerReply{shared});
}

void ServerApiService::onFailure(const ApiCall& apiCall, int status) {
    _log->warn("call {} failed with status {}", apiCall.method, status);
    if (isLogin(apiCall.method)) {
        // With no session to come, the calls that waited for one would wait for ever: they fail now, and their
        // callers decide what to do again.
        _reloginPending = false;
        dropRetryQueue();
    }
    if (std::find(NEED_TO_RESEND.begin(), NEED_TO_RESEND.end(), apiCall.method) != NEED_TO_RESEND.end()) {
        int& counter = _resendCounter[apiCall.method];
        ++counter;
        if (counter < RESEND_LIMIT) {
            _log->info("schedule RESEND method={} RESEND_COUNTER[{}]={}", apiCall.method, apiCall.method, counter);
            _clock->setTimeout(_resends, RESEND_DELAY_MS, [this, apiCall] { call(apiCall); });
            return;
        }
        counter = 0;
    }
    reportFailure(apiCall, status);
}

void ServerApiService::reportFailure(const ApiCall& apiCall, int status) {
    if (apiCall.failureEvent) {
        const ApiFailureEvent& event = *apiCall.failureEvent;
        _log->info("dispatchEventIfActive _isActive={} event={}", _active, event.name());
        if (_active) {
            event.raise(*_events);
        } else {
            _inactiveQueue.push_back(HeldEvent{std::nullopt, event, nullptr});
        }
    }
    const ApiCallbacks& callbacks = apiCall.callbacks;
    if (callbacks.onFailure && callbacks.owner.alive()) {
        callbacks.onFailure(ApiFailure{
            apiCall.failureEvent ? std::optional<std::string_view>(apiCall.failureEvent->name()) : std::nullopt, status});
    }
}

// ---- Sessions ----

void ServerApiService::onUnauthorized(ApiCall apiCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder) {
    std::shared_ptr<const ApiLoginInfo> lost;
    if (sentUnder && sentUnder == _loginInfo) {
        lost = std::exchange(_loginInfo, nullptr);
        _serverSecret.clear();
    }
    _retryQueue.push_back(std::move(apiCall));
    if (lost) tryRelogin(lost);
    runRetryQueue();
}

void ServerApiService::tryRelogin(const std::shared_ptr<const ApiLoginInfo>& loginInfo) {
    if (!loginInfo) return;
    _log->info("tryRelogin");
    _reloginPending = true;
    if (dynamic_cast<const FacebookLoginInfo*>(loginInfo.get()) != nullptr) {
        facebookLogin(loginInfo->accessToken(), std::nullopt, true);
    } else {
        guestLogin(loginInfo->accessToken(), true);
    }
}

void ServerApiService::applyLogin(const ApiCall& apiCall, const nlohmann::json& reply) {
    const nlohmann::json& d = reply["d"];
    const std::string sessionId = idText(d["s"]);
    const std::string userId = idText(d["uid"]);
    std::string sentToken;
    if (apiCall.data && apiCall.data->is_object() && apiCall.data->contains("t") && (*apiCall.data)["t"].is_string()) {
        sentToken = (*apiCall.data)["t"].get<std::string>();
    }
    if (apiCall.method == FACEBOOK_LOGIN) {
        _loginInfo = std::make_shared<FacebookLoginInfo>(sentToken, sessionId, userId);
    } else {
        const std::string token = d.contains("token") && d["token"].is_string() && !d["token"].get<std::string>().empty()
                                      ? d["token"].get<std::string>()
                                      : sentToken;
        _loginInfo = std::make_shared<GuestLoginInfo>(token, sessionId, userId);
    }
    // The secret signs payloads together with this session, so the two are only ever taken together.
    _serverSecret = d.contains("secret") && d["secret"].is_string() ? d["secret"].get<std::string>() : std::string();
    _reloginPending = false;
    _events->dispatch(AppEvent::LOGIN_INFO_READY);

    getUsersAvatars({userId});
    getUserWallet();
    getMessages();
    getImageAssets();
    getUserStores();
    if (!_pollingTimer.valid()) {
        _pollingTimer = _clock->setInterval(*this, POLLING_TICK_MS, [this] { onPollingTick(); });
    }
    runRetryQueue();
}

void ServerApiService::runRetryQueue() {
    if (!_loginInfo || _loginInfo->sessionId().empty()) return;
    std::vector<ApiCall> calls = std::exchange(_retryQueue, {});
    for (ApiCall& apiCall : calls) call(std::move(apiCall));
}

void ServerApiService::dropRetryQueue() {
    std::vector<ApiCall> calls = std::exchange(_retryQueue, {});
    for (const ApiCall& apiCall : calls) {
        _log->warn("call {} dropped: the login failed", apiCall.method);
        // The back end never answered this call itself.
        reportFailure(apiCall, 0);
    }
}

void ServerApiService::closeSession() {
    if (!_loginInfo) return;
    call(ApiCall{std::string(CLOSE_SESSION), nullptr, false, std::nullopt, std::nullopt, std::nullopt, {}});
    _loginInfo.reset();
    _serverSecret.clear();
}

// ---- Events and the background ----

void ServerApiService::deliver(const std::optional<ApiSuccessEvent>& event, const SharedJson& reply) {
    const std::string_view name = event ? event->name : std::string_view();
    _log->info("dispatchEventIfActive _isActive={} event={}", _active, name);
    if (!_active) {
        _inactiveQueue.push_back(HeldEvent{event, std::nullopt, reply});
        return;
    }
    if (event && !event->name.empty()) _events->dispatch(*event, ServerReply{reply});
    if (reply) handleEvents(*reply);
}

void ServerApiService::onActiveChanged(bool active) {
    _active = active;
    if (active && !_inactiveQueue.empty()) raiseHeld();
}

void ServerApiService::raiseHeld() {
    std::deque<HeldEvent> held = std::exchange(_inactiveQueue, {});
    for (const HeldEvent& entry : held) {
        if (entry.success && !entry.success->name.empty()) _events->dispatch(*entry.success, ServerReply{entry.reply});
        if (entry.failure) entry.failure->raise(*_events);
        if (entry.reply) handleEvents(*entry.reply);
    }
}

void ServerApiService::handleEvents(const nlohmann::json& reply) {
    if (!reply.is_object() || !reply.contains("e") || !reply["e"].is_array()) return;
    const nlohmann::json& list = reply["e"];
    std::set<std::string_view> raised;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if (!entry->is_object() || !entry->contains("t") || !(*entry)["t"].is_string()) {
            _log->warn("There is no event with: {}", entry->is_object() && entry->contains("t") ? (*entry)["t"].dump() : "null");
            continue;
        }
        const std::string type = (*entry)["t"].get<std::string>();
        const auto handler = _eventHandlers.find(type);
        if (handler == _eventHandlers.end()) {
            // One type this build does not know must not cost the events listed around it.
            _log->warn("There is no event with: {}", type);
            continue;
        }
        if (!raised.insert(handler->second.eventName).second) continue;
        const bool hasData = entry->contains("d") && !(*entry)["d"].is_null();
        _log->info("Event from server: {} data:{}", handler->second.eventName,
                   maskSecrets(hasData ? (*entry)["d"].dump() : std::string("null")));
        handler->second.raise(hasData ? shared((*entry)["d"]) : nullptr);
    }
}

// ---- Polling and connectivity ----

void ServerApiService::reportConnection(int status, bool success) {
    // Every answer from the back end counts as connected, not only a change of this client's own status:
    // a picture that failed elsewhere must not keep the game offline while the back end answers.
    const bool connected = connectedStatus(status);
    if (status != _lastHttpStatus || (connected && success)) {
        _events->dispatch(PlatformEvent::NETWORK_CHANGE, NetworkChange{connected});
    }
    _lastHttpStatus = status;
}

void ServerApiService::onPollingTick() {
    if (!_active || _callInProgress) return;
    const WallClock::Milliseconds period = _forcedPolling ? MATCHING_POLLING_FREQUENCY : USUAL_POLLING_FREQUENCY;
    if (_clock->msSinceStart() - _lastReplyMs <= period) return;
    call(ApiCall{std::string(GET_SESSION_EVENTS),
                 nullptr,
                 false,
                 PlatformEvent::POLL_EVENTS_SUCCESS,
                 PlatformEvent::POLL_EVENTS_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::startForcedPolling() { _forcedPolling = true; }

void ServerApiService::stopForcedPolling() { _forcedPolling = false; }

void ServerApiService::onMatchingFinished(const MatchingFinished& finished) {
    // The end of an earlier matching must not slow the polling for the one under way.
    if (finished.mid && finished.mid == _match->matchingId()) stopForcedPolling();
}

void ServerApiService::onRedirectToLobbyShown() {
    stopForcedPolling();
    _lastReplyMs = _clock->msSinceStart();
}

void ServerApiService::assetLoadingPoling() { postOutsideCalls({{"m", TRACK_USER_EVENT}}, true); }

void ServerApiService::sendStartupRecord() {
    const DeviceFacts& device = *_device;
    const nlohmann::json params = {
        {"os", device.osText()},
        {"cpu", device.architecture()},
        {"lang", device.language()},
        {"localFileReadDisable", false},
        {"manufacturer", device.manufacturer()},
        {"dpi", device.screen().dpi},
        {"resolution", fmt::format("{}x{}", device.screen().width, device.screen().height)},
        {"adobeVer", _settings.appVersion},
        {"playerType", "Desktop"},
        {"freeMemory", device.freeMemoryBytes()},
        {"storageSpaceAvailable", device.freeStorageBytes()},
        {"cacheDirectorySpaceAvailable", device.freeStorageBytes()},
    };
    const nlohmann::json record = {{"t", "application"}, {"st", "start"}, {"p", params}};
    postOutsideCalls({{"m", TRACK_USER_EVENT},
                      {"v", _settings.appVersion},
                      {"d", {{"cid", cid()}, {"k", _settings.trackingKey}, {"e", nlohmann::json::array({record})}}}},
                     false);
}

void ServerApiService::postOutsideCalls(const nlohmann::json& envelope, bool reportConnectivity) {
    if (!reportConnectivity) {
        http().httpPost(*this, apiUrl(), envelope);
        return;
    }
    http().httpPost(*this, apiUrl(), envelope, {}, [this](const platform::HttpClientResponse& response) {
        _events->dispatch(PlatformEvent::NETWORK_CHANGE, NetworkChange{connectedStatus(response.status())});
    });
}

// ---- Payloads ----

nlohmann::json ServerApiService::encodeData(const nlohmann::json& payload) const {
    const std::string text = payload.dump();
    const std::vector<std::uint8_t> packed =
        Deflate::compress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const std::string value = Base64::encode(std::span<const std::uint8_t>(packed));
    const std::string session = _loginInfo ? _loginInfo->sessionId() : std::string("null");
    const std::string secret = _serverSecret.empty() ? std::string("null") : _serverSecret;
    return {{"value", value}, {"hash", Digest::md5Hex(session + ":" + value + _settings.signingConstant + secret)}};
}

nlohmann::json ServerApiService::deviceFields() const {
    const EnvironmentUtil& environment = *_environment;
    return {{"cid", cid()},
            {"device_os_type", environment.deviceOs() + " " + environment.deviceOsVersion()},
            {"device_type", environment.envType()},
            {"device_model", _device->model()}};
}

// ---- The methods ----

void ServerApiService::guestLogin(const std::string& accessToken, bool reconnect) {
    nlohmann::json data = deviceFields();
    if (!accessToken.empty()) data["t"] = accessToken;
    call(ApiCall{std::string(GUEST_LOGIN),
                 shared(std::move(data)),
                 false,
                 reconnect ? PlatformEvent::GUEST_RELOGIN_SUCCESS : PlatformEvent::GUEST_LOGIN_SUCCESS,
                 PlatformEvent::GUEST_LOGIN_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::facebookLogin(const std::string& accessToken, const std::optional<std::string>& guestToken,
                                     bool reconnect) {
    nlohmann::json data = deviceFields();
    data["t"] = accessToken;
    data["gt"] = guestToken ? nlohmann::json(*guestToken) : nlohmann::json(nullptr);
    call(ApiCall{std::string(FACEBOOK_LOGIN),
                 shared(std::move(data)),
                 false,
                 reconnect ? PlatformEvent::SERVICE_RELOGIN_SUCCESS : PlatformEvent::SERVICE_LOGIN_SUCCESS,
                 PlatformEvent::SERVICE_LOGIN_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::trackUserEvents(const std::vector<UserTrackingEvent>& events) {
    if (events.empty()) return;
    nlohmann::json records = nlohmann::json::array();
    for (const UserTrackingEvent& event : events) {
        nlohmann::json record = {{"ts", event.time}, {"t", event.type}, {"st", event.subType}};
        if (event.params) record["p"] = *event.params;
        records.push_back(std::move(record));
    }
    nlohmann::json data = {{"cid", cid()}, {"k", _settings.trackingKey}, {"e", std::move(records)}};
    if (_loginInfo) data["sid"] = _loginInfo->sessionId();
    call(ApiCall{std::string(TRACK_USER_EVENT), shared(std::move(data)), false, std::nullopt, std::nullopt, std::nullopt, {}});
}

void ServerApiService::startMatching(int locationId) {
    call(ApiCall{std::string(START_MATCHING),
                 shared({{"loc", locationId}}),
                 false,
                 PlatformEvent::START_MATCHING_SUCCESS,
                 PlatformEvent::START_MATCHING_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::finishMatching(const std::string& matchingId) {
    // The player has left the matching: a start waiting to be sent again would begin a new one behind their back.
    _resends.endRegistrations();
    _resendCounter[std::string(START_MATCHING)] = 0;
    if (matchingId.empty()) return;
    call(ApiCall{std::string(FINISH_MATCHING),
                 shared({{"mid", matchingId}}),
                 false,
                 PlatformEvent::FINISH_MATCHING_SUCCESS,
                 PlatformEvent::FINISH_MATCHING_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::getGameServer(int hostId) {
    call(ApiCall{std::string(GET_GAME_SERVER),
                 shared({{"h", hostId}}),
                 false,
                 PlatformEvent::GAMESERVER_HOST_RECEIVED,
                 PlatformEvent::GAMESERVER_HOST_LOST,
                 std::nullopt,
                 {}});
}

void ServerApiService::getLayout(const std::string& layoutId) {
    call(ApiCall{std::string(GET_LAYOUTS),
                 shared({{"l", layoutId}}),
                 false,
                 AppEvent::LAYOUT_URL_LOADED,
                 AppEvent::LAYOUT_URL_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::getLayouts(const std::optional<std::string>& hash) {
    call(ApiCall{std::string(GET_LAYOUTS),
                 nullptr,
                 false,
                 AppEvent::PRACTICE_MODE_CONFIG_LOADED,
                 AppEvent::PRACTICE_MODE_CONFIG_FAILED,
                 hash,
                 {}});
}

void ServerApiService::joinTournament(int locationId, ApiCallbacks callbacks) {
    callbacks.onFailure = {};
    call(ApiCall{std::string(JOIN_TOURNAMENT), shared({{"loc", locationId}}), false, PlatformEvent::ON_JOIN_TOURNAMENT_SUCCESS,
                 PlatformEvent::ON_JOIN_TOURNAMENT_FAILED, std::nullopt, std::move(callbacks)});
}

void ServerApiService::getRandomBot(ApiCallbacks callbacks) {
    call(ApiCall{std::string(GET_RANDOM_BOT), shared(nlohmann::json::object()), false, std::nullopt, std::nullopt, std::nullopt,
                 std::move(callbacks)});
}

void ServerApiService::getUserStats(const std::optional<std::string>& hash) {
    call(ApiCall{std::string(GET_USER_STATISTICS),
                 nullptr,
                 false,
                 PlatformEvent::USER_STATS_SUCCESS,
                 PlatformEvent::USER_STATS_FAILED,
                 hash,
                 {}});
}

void ServerApiService::getUserWallet() {
    call(ApiCall{std::string(GET_USER_WALLET),
                 nullptr,
                 false,
                 PlatformEvent::USER_WALLET_SUCCESS,
                 PlatformEvent::USER_WALLET_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::getItemClasses(const std::optional<std::string>& hash) {
    call(ApiCall{std::string(GET_ITEM_CLASSES),
                 nullptr,
                 false,
                 PlatformEvent::ITEM_CLASSES_LOADED,
                 PlatformEvent::ITEM_CLASSES_FAILED,
                 hash,
                 {}});
}

void ServerApiService::getUsersAvatars(const std::vector<std::string>& userIds) {
    call(ApiCall{std::string(GET_USERS_AVATARS),
                 shared(idList(userIds)),
                 false,
                 PlatformEvent::USER_AVATAR_SUCCESS,
                 PlatformEvent::USER_AVATAR_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::getUsersAvatarsForTournament(const std::vector<std::string>& userIds, ApiCallbacks callbacks) {
    // The failure is told to the caller too: a bracket seat waits for its profile and must be free to ask again.
    call(ApiCall{std::string(GET_USERS_AVATARS), shared(idList(userIds)), false, USER_AVATAR_TOURNAMENT_SUCCESS,
                 USER_AVATAR_TOURNAMENT_FAIL, std::nullopt, std::move(callbacks)});
}

void ServerApiService::getUsersAvatarsWithCallBack(const std::vector<std::string>& userIds, ApiCallbacks callbacks) {
    call(ApiCall{std::string(GET_USERS_AVATARS), shared(idList(userIds)), false, ApiSuccessEvent{""}, std::nullopt, std::nullopt,
                 std::move(callbacks)});
}

void ServerApiService::getUsersAvatarsForMessageCenter(const std::vector<std::string>& userIds) {
    call(ApiCall{std::string(GET_USERS_AVATARS),
                 shared(idList(userIds)),
                 false,
                 MessageCenterEvent::USER_AVATAR_MESSAGE_CENTER_SUCCESS,
                 MessageCenterEvent::USER_AVATAR_MESSAGE_CENTER_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::saveProgress(const nlohmann::json& transactions, ApiCallbacks callbacks) {
    saveProgress(transactions, std::nullopt, std::move(callbacks));
}

void ServerApiService::saveProgress(const nlohmann::json& transactions, const std::optional<std::string>& batch,
                                    ApiCallbacks callbacks) {
    if (transactions.is_array()) {
        for (const nlohmann::json& transaction : transactions) {
            const nlohmann::json type = transaction.is_object() ? transaction.value("type", nlohmann::json()) : nlohmann::json();
            const nlohmann::json value =
                transaction.is_object() ? transaction.value("value", nlohmann::json()) : nlohmann::json();
            _log->info("saveProgress: {}={}", type.is_string() ? type.get<std::string>() : type.dump(), value.dump());
        }
    }
    nlohmann::json payload = {{"actions", transactions}};
    if (batch) payload["batch"] = *batch;
    call(ApiCall{std::string(SAVE_USER_DATA), shared(std::move(payload)), true, PlatformEvent::PROGRESS_SAVING_SUCCESS,
                 PlatformEvent::PROGRESS_SAVING_FAILED, std::nullopt, std::move(callbacks)});
}

void ServerApiService::getAssetsConfig(const std::optional<std::string>& hash) {
    nlohmann::json data = {{"assets_version", _settings.assetsVersion}};
    const EnvironmentUtil& environment = *_environment;
    // The device class, which picks the phone or tablet set; the model goes only with the logins.
    if (!(environment.envType() == EnvironmentUtil::ENV_WEB && environment.density() == EnvironmentUtil::HIGH_DENCITY)) {
        data["device_type"] = environment.envType();
        data["density_type"] = environment.density();
    }
    call(ApiCall{std::string(GET_ASSETS_CONFIG),
                 shared(std::move(data)),
                 false,
                 PlatformEvent::ASSETS_CONFIG_LOADED,
                 PlatformEvent::ASSETS_CONFIG_FAILED,
                 hash,
                 {}});
}

void ServerApiService::getImageAssets(const std::optional<std::string>& hash) {
    const EnvironmentUtil& environment = *_environment;
    call(ApiCall{std::string(GET_IMAGE_ASSETS),
                 shared({{"l", _i18n->lang()}, {"device_type", environment.envType()}, {"density_type", environment.density()}}),
                 false,
                 PlatformEvent::IMAGE_ASSETS_DATA_LOADED,
                 PlatformEvent::IMAGE_ASSETS_DATA_LOADING_FAILED,
                 hash,
                 {}});
}

void ServerApiService::getUserStores(const std::optional<std::string>& hash) {
    call(ApiCall{std::string(GET_USER_STORES),
                 nullptr,
                 false,
                 PlatformEvent::USER_STORES_LOADED,
                 PlatformEvent::USER_STORES_LOADING_FAILED,
                 hash,
                 {}});
}

void ServerApiService::getMessages(const std::optional<std::string>& hash) {
    call(ApiCall{std::string(GET_MESSAGES),
                 nullptr,
                 false,
                 MessageCenterEvent::MESSAGES_RECEIVED,
                 MessageCenterEvent::MESSAGES_RECEIVED_FAILED,
                 hash,
                 {}});
}

void ServerApiService::getAppFriends() {
    call(ApiCall{std::string(GET_APP_FRIENDS),
                 nullptr,
                 false,
                 AppEvent::APP_FRIENDS_RECEIVED_SUCCESS,
                 AppEvent::APP_FRIENDS_RECEIVED_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::sendMessage(const std::vector<std::string>& tokens, const std::string& type) {
    call(ApiCall{std::string(SEND_MESSAGE),
                 shared({{"t", tokens}, {"mt", type}}),
                 false,
                 MessageCenterEvent::MESSAGE_SEND_SUCCESS,
                 MessageCenterEvent::MESSAGE_SEND_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::acceptMessage(const std::vector<std::string>& ids) {
    call(ApiCall{std::string(ACCEPT_MESSAGE),
                 shared({{"mids", ids}}),
                 false,
                 MessageCenterEvent::MESSAGE_ACCEPTED,
                 MessageCenterEvent::MESSAGE_ACCEPTED_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::saveSettings(const std::string& deviceToken, bool value) {
    call(ApiCall{std::string(SAVE_DEVICE_SETTINGS),
                 shared({{"dt", deviceToken}, {"enabled", value}}),
                 false,
                 std::nullopt,
                 std::nullopt,
                 std::nullopt,
                 {}});
}

void ServerApiService::reportPurchase(const std::string& providerID, const std::string& receipt, const std::string& storeID,
                                      const std::string& source, const std::string& storeSlotID, const std::string& storeSort,
                                      bool test, const std::optional<std::string>& signature) {
    nlohmann::json data = {{"provider", providerID},  {"receipt", receipt}, {"store_id", storeID}, {"store_slot_id", storeSlotID},
                           {"store_sort", storeSort}, {"source", source},   {"test", test}};
    data["signature"] = signature ? nlohmann::json(*signature) : nlohmann::json(nullptr);
    call(ApiCall{std::string(PURCHASE_PRODUCT),
                 shared(std::move(data)),
                 false,
                 StoreEvent::REPORT_CONFIRMED,
                 PlatformEvent::PURCHASE_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::purchase(const nlohmann::json& good) {
    call(ApiCall{std::string(MAKE_PURCHASE),
                 shared(good),
                 true,
                 PlatformEvent::PURCHASE_SUCCESS,
                 PlatformEvent::PURCHASE_FAILED,
                 std::nullopt,
                 {}});
}

void ServerApiService::setUserSource(const std::string& source, const std::string& affId, bool isNew) {
    call(ApiCall{std::string(SET_USER_SOURCE),
                 shared({{"is_new", isNew}, {"source", source}, {"aff_id", affId}}),
                 false,
                 std::nullopt,
                 std::nullopt,
                 std::nullopt,
                 {}});
}

}  // namespace rez

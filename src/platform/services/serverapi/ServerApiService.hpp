#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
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
#include "platform/services/serverapi/ApiCall.hpp"
#include "platform/services/serverapi/ILayoutApi.hpp"
#include "platform/services/serverapi/IMatchingApi.hpp"
#include "platform/services/serverapi/ITournamentApi.hpp"
#include "platform/utils/common/logging/ILogger.hpp"
#include "platform/vo/UserTrackingEvent.hpp"

namespace rez {

class ApiLoginInfo;
class DeviceFacts;
class EnvironmentUtil;
class EventDispatcher;
class HttpClient;
class I18nManager;
class IMatchContext;
struct MatchingFinished;

namespace platform {
class HttpClient;
class HttpClientResponse;
}  // namespace platform

/// What the back-end client sends besides each call's own data: versions, and the keys agreed with the back end.
struct ServerApiSettings {
    std::string appVersion;
    std::string assetsVersion;
    /// Framed into every signed payload: ":" + 20 letters or digits + ":".
    std::string signingConstant;
    /// Sent with every tracking call and error report, 17 characters.
    std::string trackingKey;
};

/// The game's one client of its back end, registered as "ApiService": every method is one JSON POST of
/// {m, v, s, h, d} to the API endpoint, answered by a named success or failure event and the caller's
/// callbacks.
///
/// Around that road it keeps the session (guest and social logins, a silent relogin after a 401 with the
/// refused calls sent again), resends a failed start of matching, holds events back while the game is in
/// the background, polls for server events when idle, turns each reply's server events into game events,
/// and tells the network state whether the back end answers. Calls that need a session wait while a
/// relogin is out; payloads are signed when they are sent, with the session and secret of one login.
/// Every answer of the back end is reported to the network state as connected, so its listeners must take a
/// report that changes nothing in their stride.
class ServerApiService : public Wireable, public IMatchingApi, public ILayoutApi, public ITournamentApi {
public:
    static constexpr std::string_view TRACK_USER_EVENT = "tue";
    static constexpr WallClock::Milliseconds USUAL_POLLING_FREQUENCY = 15000;
    static constexpr WallClock::Milliseconds MATCHING_POLLING_FREQUENCY = 1000;
    static constexpr WallClock::Milliseconds POLLING_TICK_MS = 1000;
    static constexpr WallClock::Milliseconds RESEND_DELAY_MS = 2000;
    /// A method in the resend list is reported as failed at this many failures in a row.
    static constexpr int RESEND_LIMIT = 3;
    static constexpr std::string_view TRACE_START_PREFIX = "_start";
    static constexpr std::string_view TRACE_END_PREFIX = "_end";
    /// The tournament's own answers to a profile request.
    static constexpr Event<ServerReply> USER_AVATAR_TOURNAMENT_SUCCESS{"on_user_avatar_tournament_success"};
    static constexpr Event<> USER_AVATAR_TOURNAMENT_FAIL{"on_user_avatar_tournament_fail"};

    explicit ServerApiService(ServerApiSettings settings);
    ~ServerApiService() override;
    ServerApiService(const ServerApiService&) = delete;
    ServerApiService& operator=(const ServerApiService&) = delete;

    /// The API endpoint every call goes to; the REST client builds its addresses on it.
    static const std::string& apiUrl();
    static void setApiUrl(std::string url);
    /// The client id of this run: a lower-case unique id, made when first asked for.
    static const std::string& cid();

    /// Sends the start-up record and starts hearing the matching events that set the polling rate.
    void postConstruct() override;
    void preDestroy() override;

    const ServerApiSettings& settings() const { return _settings; }
    /// The session of the current login; none while there is none (before login, or while a relogin is out).
    std::optional<std::string> sessionID() const;
    /// The current login; null while there is none. The REST client sends its session and relogs in with it.
    const std::shared_ptr<const ApiLoginInfo>& loginInfo() const { return _loginInfo; }
    /// A relogin was asked for and its reply has not come.
    bool reloginPending() const { return _reloginPending; }

    /// Renews a session with the login it lost: the social login for a social record, else the guest login.
    void tryRelogin(const std::shared_ptr<const ApiLoginInfo>& loginInfo);
    /// Sends "cls" when logged in, and forgets the login at once.
    void closeSession();
    /// Walks a reply's server events and raises one game event per type, the entry listed last winning.
    void handleEvents(const nlohmann::json& reply);
    /// A bare tracking post whose only purpose is to tell the network state whether the back end answers.
    void assetLoadingPoling();

    void guestLogin(const std::string& accessToken, bool reconnect = false);
    void facebookLogin(const std::string& accessToken, const std::optional<std::string>& guestToken = std::nullopt,
                       bool reconnect = false);
    void trackUserEvents(const std::vector<UserTrackingEvent>& events);
    void startMatching(int locationId) override;
    void finishMatching(const std::string& matchingId) override;
    void getGameServer(int hostId);
    void getLayout(const std::string& layoutId) override;
    void getLayouts(const std::optional<std::string>& hash = std::nullopt);
    void joinTournament(int locationId, ApiCallbacks callbacks = {}) override;
    void getRandomBot(ApiCallbacks callbacks = {});
    void getUserStats(const std::optional<std::string>& hash = std::nullopt);
    void getUserWallet();
    void getItemClasses(const std::optional<std::string>& hash = std::nullopt);
    void getUsersAvatars(const std::vector<std::string>& userIds);
    void getUsersAvatarsForTournament(const std::vector<std::string>& userIds, ApiCallbacks callbacks = {}) override;
    /// Raises no event: only the callbacks hear the outcome, and the failure callback is given none.
    void getUsersAvatarsWithCallBack(const std::vector<std::string>& userIds, ApiCallbacks callbacks = {});
    void getUsersAvatarsForMessageCenter(const std::vector<std::string>& userIds);
    /// Saves the journal's transactions (each an object with at least `type` and `value`) as a signed payload.
    void saveProgress(const nlohmann::json& transactions, ApiCallbacks callbacks = {});
    /// The same, naming the batch, so that the back end can tell the batch sent again from a new one that looks alike.
    void saveProgress(const nlohmann::json& transactions, const std::optional<std::string>& batch, ApiCallbacks callbacks);
    void getAssetsConfig(const std::optional<std::string>& hash = std::nullopt);
    void getImageAssets(const std::optional<std::string>& hash = std::nullopt);
    void getUserStores(const std::optional<std::string>& hash = std::nullopt);
    void getMessages(const std::optional<std::string>& hash = std::nullopt);
    void getAppFriends();
    void sendMessage(const std::vector<std::string>& tokens, const std::string& type);
    void acceptMessage(const std::vector<std::string>& ids);
    void saveSettings(const std::string& deviceToken, bool value);
    void reportPurchase(const std::string& providerID, const std::string& receipt, const std::string& storeID,
                        const std::string& source, const std::string& storeSlotID, const std::string& storeSort, bool test,
                        const std::optional<std::string>& signature = std::nullopt);
    void purchase(const nlohmann::json& good);
    void setUserSource(const std::string& source, const std::string& affId = "", bool isNew = false);

private:
    /// A server-event type: the game event it raises, and how.
    struct ServerEventRaiser {
        std::string_view eventName;
        std::function<void(const SharedJson& d)> raise;
    };

    void call(ApiCall apiCall);
    void send(ApiCall apiCall);
    void onReply(const ApiCall& apiCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder,
                 const platform::HttpClientResponse& response);
    void onSuccess(const ApiCall& apiCall, const nlohmann::json& reply);
    void onFailure(const ApiCall& apiCall, int status);
    void onUnauthorized(ApiCall apiCall, const std::shared_ptr<const ApiLoginInfo>& sentUnder);
    void applyLogin(const ApiCall& apiCall, const nlohmann::json& reply);
    void runRetryQueue();
    void dropRetryQueue();
    void reportFailure(const ApiCall& apiCall, int status);
    void deliver(const std::optional<ApiSuccessEvent>& event, const SharedJson& reply);
    void raiseHeld();
    void reportConnection(int status, bool success);
    void onActiveChanged(bool active);
    void onPollingTick();
    void startForcedPolling();
    void stopForcedPolling();
    void onMatchingFinished(const MatchingFinished& finished);
    void onRedirectToLobbyShown();
    nlohmann::json encodeData(const nlohmann::json& payload) const;
    void sendStartupRecord();
    void postOutsideCalls(const nlohmann::json& envelope, bool reportConnectivity);
    nlohmann::json deviceFields() const;

    ServerApiSettings _settings;
    std::shared_ptr<ILogger> _log;
    platform::HttpClient& http();

    std::unique_ptr<platform::HttpClient> _http;
    std::shared_ptr<const ApiLoginInfo> _loginInfo;
    /// The server secret that came with the current login's session.
    std::string _serverSecret;
    bool _reloginPending = false;
    int _lastHttpStatus = -1;
    bool _callInProgress = false;
    WallClock::Milliseconds _lastReplyMs = 0;
    bool _forcedPolling = false;
    TimerHandle _pollingTimer;
    bool _active = true;
    struct HeldEvent {
        std::optional<ApiSuccessEvent> success;
        std::optional<ApiFailureEvent> failure;
        SharedJson reply;
    };
    std::deque<HeldEvent> _inactiveQueue;
    std::vector<ApiCall> _retryQueue;
    std::map<std::string, int, std::less<>> _resendCounter;
    /// The timers of the calls waiting to be sent again.
    Owner _resends;
    std::map<std::string, ServerEventRaiser, std::less<>> _eventHandlers;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<rez::HttpClient> _transport;
    Inject<DeviceFacts> _device;
    Inject<EnvironmentUtil> _environment;
    Inject<I18nManager> _i18n;
    /// The matching under way, which a "matching finished" must name to end the fast polling.
    Inject<IMatchContext> _match;
    /// Follows `isActive` of "ActivityManager"; made in the constructor, where that class is known.
    Bound<bool> _isActive;
};

/// The device build of the back-end client; it adds nothing.
class MobileServerApiService final : public ServerApiService {
public:
    using ServerApiService::ServerApiService;
};

}  // namespace rez

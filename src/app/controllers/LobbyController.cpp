/*
 * Runs the back-end logins, one at a time, and decides which of the two lobbies is active. A full
 * login waits for the session and the player's statistics; its outcome returns as an event, on
 * which the lobby is chosen and the switch announced. The choice rests on the tournament feature's
 * settings, read once the views and a configuration delivery are in, and on the player's level.
 * The switch methods set the active lobby before they dispatch, so listeners that ask for it find
 * the new one.
 */
#include "app/controllers/LobbyController.hpp"

#include <nlohmann/json.hpp>

#include <string_view>

#include "app/models/UserStatsModel.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/JsonReader.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/helpers/PromiseHelper.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/Stats.hpp"

// Reaching the back-end client and the player's model takes their own needs whole.
#include "engine/app/NativeApp.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

/// The names under which the back-end client answers one kind of login.
struct LoginNames {
    // Used only in the log and in the join's debug text.
    std::string_view kind;
    EventName success;
    /// A login asked for as a reconnect succeeds under this name instead.
    EventName reloginSuccess;
    EventName failure;
};

constexpr LoginNames SOCIAL_LOGIN{"social", PlatformEvent::SERVICE_LOGIN_SUCCESS, PlatformEvent::SERVICE_RELOGIN_SUCCESS,
                                  PlatformEvent::SERVICE_LOGIN_FAILED};
constexpr LoginNames GUEST_LOGIN{"guest", PlatformEvent::GUEST_LOGIN_SUCCESS, PlatformEvent::GUEST_RELOGIN_SUCCESS,
                                 PlatformEvent::GUEST_LOGIN_FAILED};

constexpr std::string_view MIN_LEVEL = "min_level";
constexpr std::string_view IS_DEFAULT_LOBBY = "is_deault_lobby";

}  // namespace

LobbyController::LobbyController()
    : _log(Logging::getLogger<LobbyController>()),
      _boundConfigReady(this, "ConfigManager", &AppConfigManager::configReady, &LobbyController::setConfigReady),
      _boundUserStats(this, "StatsModel", &BasicUserStatsModel::userStats, &LobbyController::setUserStats) {}

LobbyController::~LobbyController() = default;

void LobbyController::postConstruct() {
    _events->listen(this, AppEvent::USER_INFO_TO_SWITCH_LOBBY_FAILED, &LobbyController::onLoginJoinFailed);
    _events->listen(this, AppEvent::USER_INFO_TO_SWITCH_LOBBY_SUCCESS, &LobbyController::onLoginJoined);
    _events->listen(this, AppEvent::MATCH_READY, &LobbyController::onMatchReady);
    _events->listen(this, PlatformEvent::BACK_TO_LOBBY, &LobbyController::onBackToLobby);
    // When the loading screen is already there, the handler is called directly instead of waiting
    // for the event.
    if (_views->LoadingScreen() == nullptr) {
        _events->listen(this, PlatformEvent::VIEWS_ARE_READY, &LobbyController::onViewsReady);
    } else {
        onViewsReady();
    }
}

void LobbyController::preDestroy() {
    _events->unlistenAll(*this);
    // A login still pending is disposed of before it is released, as its callbacks capture `this`.
    if (_userIdAndStatsPromise) _userIdAndStatsPromise->dispose();
    _userIdAndStatsPromise.reset();
}

// ---- Logins ----

void LobbyController::facebookServiceLogin(bool reconnect) {
    _log->info("facebookServiceLogin reconnect={}", reconnect);
    login(LoginKind::Social, reconnect);
}

void LobbyController::guestServiceLogin(bool reconnect) { login(LoginKind::Guest, reconnect); }

void LobbyController::login(LoginKind kind, bool reconnect) {
    const LoginNames& names = kind == LoginKind::Social ? SOCIAL_LOGIN : GUEST_LOGIN;
    // The pointer itself marks a pending login. Every outcome therefore has to reach `endLogin`,
    // or all later logins would be dropped here.
    if (_userIdAndStatsPromise) {
        _log->info("{} login dropped: another login is pending", names.kind);
        return;
    }
    PromiseHelper::Setup setup;
    setup.calls = {[this, kind, reconnect] { callBackEnd(kind, reconnect); }};
    setup.debugInfo = std::string(names.kind) + (reconnect ? " reconnect" : " login");
    if (reconnect) {
        // A reconnect only renews the session while a lobby stays on screen: it succeeds under the relogin name and
        // no statistics follow it, so it ends there, and the lobby shown stays.
        setup.successCarriers = {names.reloginSuccess};
        setup.failCarriers = {names.failure};
        setup.onCompleteCallBack = [this] { endLogin(); };
        setup.onFailCallBack = [this] { endLogin(); };
    } else {
        // Both names must be heard before the login counts as done, because the choice of lobby
        // needs the level from the statistics. A failure of either part fails the whole.
        setup.successCarriers = {names.success, PlatformEvent::USER_STATS_UPDATED};
        setup.failCarriers = {names.failure, PlatformEvent::USER_STATS_FAILED};
        // These two events come back to `onLoginJoined` and `onLoginJoinFailed`, which end the
        // login; a reconnect uses callbacks instead and so switches no lobby.
        setup.onCompleteCarrier = AppEvent::USER_INFO_TO_SWITCH_LOBBY_SUCCESS;
        setup.onFailCarrier = AppEvent::USER_INFO_TO_SWITCH_LOBBY_FAILED;
    }
    _userIdAndStatsPromise = std::make_unique<PromiseHelper>(*_events, *this, std::move(setup));
    // Started only after it is stored, so that an answer arriving during `start` finds the pending
    // login to end.
    _userIdAndStatsPromise->start();
}

void LobbyController::callBackEnd(LoginKind kind, bool reconnect) {
    const std::optional<std::string>& guestToken = _config->guestToken();
    if (kind == LoginKind::Guest) {
        _api->guestLogin(guestToken.value_or(""), reconnect);
        return;
    }
    // Without a social token the back end refuses the login, and the refusal ends it like any other failure.
    _api->facebookLogin(_social->accessToken().value_or(""), guestToken, reconnect);
}

void LobbyController::endLogin() {
    // The join may be the one calling: it touches nothing of itself after its outcome.
    _userIdAndStatsPromise.reset();
}

void LobbyController::onLoginJoined() {
    // Ended before anything is announced, so a listener of the events below can already start
    // another login.
    endLogin();
    setActiveLobby();
    _events->dispatch(AppEvent::UPDATE_SWITCH_LOBBY_BUTTONS);
    _events->dispatch(AppEvent::SWITCH_LOBBY);
}

void LobbyController::onLoginJoinFailed() { endLogin(); }

// ---- What decides the lobby ----

void LobbyController::onViewsReady() {
    // Needed once only; when `postConstruct` calls this directly there is no registration to take
    // away.
    _events->unlisten(this, PlatformEvent::VIEWS_ARE_READY, &LobbyController::onViewsReady);
    _viewsReady = true;
    checkStatus();
}

void LobbyController::setConfigReady(bool ready) {
    // Any delivery counts: the first comes at wiring, before any configuration, and the defaults stand until the next.
    (void)ready;
    _configReady = true;
    checkStatus();
}

// The argument is not used, since the level is read back from the statistics model when the lobby
// is chosen.
void LobbyController::setUserStats(const std::shared_ptr<Stats>& stats) {
    (void)stats;
    // A level reached during a match decides which lobby the way back shows; outside one it only moves the buttons.
    if (_isInGame) setActiveLobby();
    _events->dispatch(AppEvent::UPDATE_SWITCH_LOBBY_BUTTONS);
}

// From here until the way back to the lobby, new statistics may change the active lobby; otherwise
// a lobby the player has switched to stays.
void LobbyController::onMatchReady() { _isInGame = true; }

void LobbyController::onBackToLobby() { _isInGame = false; }

void LobbyController::checkStatus() {
    // The two conditions can come in either order, and whichever is second gets past this line.
    // Later configuration deliveries run the whole check again.
    if (!_viewsReady || !_configReady) return;
    const std::shared_ptr<const ConfigFeature> feature = _config->getFeature(ConfigFeaturesEnum::TOURNAMENT_FEATURE);
    if (feature && feature->enabled()) {
        // Stands in for missing settings, so that both reads fall back to their defaults: minimum
        // level 0 and the one-on-one lobby as home.
        const nlohmann::json none = nlohmann::json::object();
        const JsonReader settings(feature->settings() ? *feature->settings() : none, "tournaments feature settings");
        _minLevelForTournamentLobby = settings.get<std::int32_t>(MIN_LEVEL, 0);
        _isTournamentLobbydefault = settings.get<bool>(IS_DEFAULT_LOBBY, false);
    } else {
        // A feature that is off is expressed as a level too, so `isTournamentLobbyAvailable` needs
        // no second test.
        _minLevelForTournamentLobby = TOURNAMENT_LOBBY_OFF_LEVEL;
        _isTournamentLobbydefault = false;
    }
    _log->info("checkStatus feature={} enabled={} minLevelForTournamentLobby={} isTournamentLobbydefault={}",
               feature ? feature->id() : std::string("none"), feature && feature->enabled(), _minLevelForTournamentLobby,
               _isTournamentLobbydefault);
    // Chooses afresh, which also replaces a lobby the player had switched to.
    setActiveLobby();
}

void LobbyController::setActiveLobby() {
    // With a minimum level of 5 and the tournament lobby as default, a player at level 3 gets the
    // one-on-one lobby and one at level 5 the tournament lobby.
    _activeLobby = isTournamentLobbyAvailable() && _isTournamentLobbydefault ? ViewRole::LobbyTournamentScreen
                                                                             : ViewRole::LobbyOneVsOneScreen;
}

// Looks at the configured default alone, not at the level. The level 3 player of the example above
// is therefore in a lobby that does not count as home.
ViewRole LobbyController::homeLobby() const {
    return _isTournamentLobbydefault ? ViewRole::LobbyTournamentScreen : ViewRole::LobbyOneVsOneScreen;
}

// ---- Switching ----

void LobbyController::switchToTournament() {
    // A player below the level changes nothing, and no switch is announced.
    if (!isTournamentLobbyAvailable()) return;
    _activeLobby = ViewRole::LobbyTournamentScreen;
    _events->dispatch(AppEvent::SWITCH_LOBBY);
}

void LobbyController::switchToOneVsOne() {
    _activeLobby = ViewRole::LobbyOneVsOneScreen;
    _events->dispatch(AppEvent::SWITCH_LOBBY);
}

void LobbyController::switchToHomeLobby() {
    if (!isCurrentLobbyHome()) {
        // When the home is the tournament lobby and the level is too low for it, neither branch
        // applies and the active lobby stays as it is.
        if (!_isTournamentLobbydefault) {
            _activeLobby = ViewRole::LobbyOneVsOneScreen;
        } else if (isTournamentLobbyAvailable()) {
            _activeLobby = ViewRole::LobbyTournamentScreen;
        }
    }
    _events->dispatch(AppEvent::SWITCH_LOBBY);
}

// ---- Answers ----

const ViewClass* LobbyController::currentLobbyScreen() const { return _activeLobby ? _views->viewClass(*_activeLobby) : nullptr; }

bool LobbyController::isTournamentLobbyAvailable() const {
    const std::shared_ptr<Stats> stats = _statsModel->userStats();
    // Without statistics, as before the first login, the answer is no even for a minimum level of
    // 0.
    return stats != nullptr && stats->level >= _minLevelForTournamentLobby;
}

// Before any lobby has been chosen `_activeLobby` is empty and equals neither role, so the answer
// is false.
bool LobbyController::isCurrentLobbyHome() const { return _activeLobby == homeLobby(); }

// This and the fail carrier follow the lobby active at the moment of the call, so a caller needs
// to fetch both with no switch in between to get a matching pair.
Event<> LobbyController::lobbyAssetsSuccessCarrier() const {
    return isTournamentActive() ? AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED : AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED;
}

Event<> LobbyController::lobbyAssetsFailCarrier() const {
    return isTournamentActive() ? AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_FAILED : AssetsEvent::LOBBY_SCREEN_ASSETS_FAILED;
}

}  // namespace rez

#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/controllers/ILobbySwitch.hpp"
#include "app/controllers/IServiceLogins.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "engine/core/Event.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppConfigManager;
class EventDispatcher;
class ILoginService;
class ILogger;
class PromiseHelper;
class ServerApiService;
class Stats;
class UserStatsModel;

/// Runs the back-end login that leads into the lobby and decides which lobby is shown: the one-against-one
/// lobby or the tournament lobby. One login runs at a time; it ends when its reply and the statistics that
/// follow it have both come, and the chosen lobby is then asked for with "switch_lobby". Registered as
/// "LobbyController".
class LobbyController : public Wireable, public IServiceLogins, public ILobbySwitch {
public:
    /// The level that stands for "never" when the tournament lobby is off.
    static constexpr std::int32_t TOURNAMENT_LOBBY_OFF_LEVEL = 999999;

    LobbyController();
    ~LobbyController() override;

    /// Hears the outcome of logins and the start and end of matches; waits for the screen catalogue if needed.
    void postConstruct() override;
    void preDestroy() override;

    /// Logs in to the back end with the social session; dropped while another login is pending.
    void facebookServiceLogin(bool reconnect = false) override;
    /// Logs in to the back end as the stored guest, or as a new one; dropped while another login is pending.
    void guestServiceLogin(bool reconnect = false) override;

    void switchToTournament() override;
    void switchToOneVsOne() override;
    void switchToHomeLobby() override;

    /// The screen class of the active lobby; none before the first lobby check, or while the catalogue has none.
    const ViewClass* currentLobbyScreen() const;
    bool isTournamentLobbyAvailable() const override;
    bool isCurrentLobbyHome() const override;
    /// The events under which the active lobby's assets report that they are in, or that they failed.
    Event<> lobbyAssetsSuccessCarrier() const;
    Event<> lobbyAssetsFailCarrier() const;

    /// A login is pending: further requests are dropped until it ends.
    bool isLoginPending() const { return _userIdAndStatsPromise != nullptr; }

private:
    enum class LoginKind { Social, Guest };

    void login(LoginKind kind, bool reconnect);
    void callBackEnd(LoginKind kind, bool reconnect);
    void endLogin();
    void onViewsReady();
    void onLoginJoined();
    void onLoginJoinFailed();
    void onMatchReady();
    void onBackToLobby();
    void setConfigReady(bool ready);
    void setUserStats(const std::shared_ptr<Stats>& stats);

    void checkStatus();
    void setActiveLobby();
    ViewRole homeLobby() const;
    bool isTournamentActive() const { return _activeLobby == ViewRole::LobbyTournamentScreen; }

    std::shared_ptr<ILogger> _log;
    std::unique_ptr<PromiseHelper> _userIdAndStatsPromise;
    bool _viewsReady = false;
    bool _configReady = false;
    std::int32_t _minLevelForTournamentLobby = 0;
    bool _isTournamentLobbydefault = false;
    /// The active lobby by its role, so that it stays known while the catalogue has no class for it.
    std::optional<ViewRole> _activeLobby;
    bool _isInGame = false;

    Inject<EventDispatcher> _events{this};
    Inject<ServerApiService> _api{this, "ApiService"};
    Inject<ILoginService> _social{this, "SocialService"};
    Inject<AppConfigManager> _config{this, "ConfigManager"};
    Inject<UserStatsModel> _statsModel{this, "StatsModel"};
    Inject<IViewsProvider> _views{this, "ViewsProvider"};
    // Made in the constructor, where the classes of their sources are known.
    Bound<bool> _boundConfigReady;
    Bound<std::shared_ptr<Stats>> _boundUserStats;
};

}  // namespace rez

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/GameScreenRoad.hpp"
#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/ScreenSwitcher.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppConfigManager;
class BindingRegistry;
class DebugTools;
class DisplayObject;
class EventDispatcher;
class IAssetsManager;
class ILogger;
class ILoginService;
class MatchManager;
class LobbyController;
class PopupManager;
class PromiseHelper;
class ServerApiService;
class TutorialController;
class UserStatsModel;
class WallClock;
struct AppActivation;
struct SocialLogout;

/// Takes the game from its wiring to its first real screen, and chooses the screen again whenever the login
/// changes: the loading screen, then a back-end login with a valid social session, a social logout when that
/// session has expired, a guest login for a known guest, or the login screen. After every login it shows the
/// tutorial game or the active lobby. Registered as "AppController".
///
/// Showing screens is the job of its `ScreenSwitcher`; the road to the table, with its Loading and countdown
/// popups, that of its `GameScreenRoad`.
class AppController final : public Wireable, public IAppScreens {
public:
    AppController();
    ~AppController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The screen on the main layer; announced to bound users at every change.
    std::weak_ptr<DisplayObject> currentView() const override;
    /// The top bar over every real screen; none until the first one.
    std::shared_ptr<TopBarAndStreamsView> topBarAndStreams() const override { return _screens.topBar(); }

private:
    void onViewsReady();
    void onAppInitSuccess();
    void onAssetManagerConstructed();
    void fetchAssetConfig();
    /// The login routing: the first row that holds acts.
    void addCurrentScreen();
    /// Asks for the login screen, whose buttons start a social or a guest login.
    void showLoginScreen();
    void listenForSocialLogin();
    void onFacebookLoginSuccess();
    void onFacebookLoginFailed();
    void onFacebookLogoutSuccess(const SocialLogout& logout);
    void onGuestLoginFailed();
    void onLoginFailedToSwitchLobby();
    void onSwitchLobby();
    void onBackToLobby();
    void onLobbyScreen();
    void selectScreenOnUE();
    void onLobbyScreenAssetsLoaded();
    void onFirstUserItems();
    void offerWelcomeBonusOrPlayButton();
    void onActivate(const AppActivation& activation);
    void onDeactivate();
    void setConnected(bool connected);
    void screenChanged();
    bool connected() const { return _screens.connected(); }

    std::shared_ptr<ILogger> _log;
    Inject<EventDispatcher> _dispatcher{this};
    Inject<WallClock> _wallClock;
    Inject<BindingRegistry> _bindings{this};
    Inject<IAssetsManager> _assetManager;
    Inject<IViewsProvider> _viewsProvider;
    Inject<ILoginService> _loginService;
    Inject<ServerApiService> _service;
    Inject<MatchManager> _matchManager;
    Inject<PopupManager> _popupManager;
    Inject<AppConfigManager> _configManager;
    Inject<UserStatsModel> _userStats;
    Inject<TutorialController> _tutorials;
    Inject<LobbyController> _lobbyController;
    Inject<DebugTools> _debugTools;
    ScreenSwitcher _screens;
    GameScreenRoad _road;
    Bound<bool> _isConnected;
    Owner _socialListeners;
    std::unique_ptr<PromiseHelper> _initialization;
    bool _inactive = false;
    bool _showLobbyOnActivation = false;
    bool _routeOnActivation = false;
    bool _loginSucceeded = false;
};

}  // namespace rez

#include "app/controllers/AppController.hpp"

#include "app/controllers/DebugTools.hpp"
#include "app/controllers/LobbyController.hpp"
#include "app/controllers/TutorialController.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/helpers/PromiseHelper.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/NetworkManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {
/// Popups at or above this priority survive a change of account.
constexpr int ACCOUNT_CHANGE_KEEPS_PRIORITY = 1000;
/// The sorting id from which the first-time tutorial no longer holds the lobby's offers back.
constexpr int LOBBY_OFFERS_TUTORIAL_ID = 4;
}  // namespace

AppController::AppController()
    : _log(Logging::getLogger<AppController>()),
      _wallClock(this),
      _assetManager(this, "AssetsManager"),
      _viewsProvider(this, "ViewsProvider"),
      _loginService(this, "SocialService"),
      _service(this, "ApiService"),
      _matchManager(this, "MatchManager"),
      _popupManager(this, "PopupManager"),
      _configManager(this, "ConfigManager"),
      _userStats(this, "StatsModel"),
      _tutorials(this, "TutorialController"),
      _lobbyController(this, "LobbyController"),
      _debugTools(this),
      _screens(*this, [this] { screenChanged(); }),
      _road(*this, _screens),
      _isConnected(this, "NetworkManager", &IConnectivity::isConnected, &AppController::setConnected) {}

AppController::~AppController() = default;

void AppController::postConstruct() {
    _dispatcher->listen(this, PlatformEvent::APP_INIT_SUCCESS, &AppController::onAppInitSuccess);
    _dispatcher->listen(this, PlatformEvent::VIEWS_ARE_READY, &AppController::onViewsReady);
    _dispatcher->listen(this, SocialServiceEvent::SOCIAL_LOGOUT_SUCCESS, &AppController::onFacebookLogoutSuccess);
    _dispatcher->listen(this, PlatformEvent::GUEST_LOGIN_FAILED, &AppController::onGuestLoginFailed);
    _dispatcher->listen(this, AppEvent::USER_INFO_TO_SWITCH_LOBBY_FAILED, &AppController::onLoginFailedToSwitchLobby);
    _dispatcher->listen(this, AppEvent::SWITCH_LOBBY, &AppController::onSwitchLobby);
    _dispatcher->listen(this, PlatformEvent::BACK_TO_LOBBY, &AppController::onBackToLobby);
    _dispatcher->listen(this, PlatformEvent::APP_ACTIVATE, &AppController::onActivate);
    _dispatcher->listen(this, PlatformEvent::APP_DEACTIVATE, &AppController::onDeactivate);
    _dispatcher->listen(this, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED, &AppController::onLobbyScreenAssetsLoaded);
    _dispatcher->listen(this, AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED, &AppController::onLobbyScreenAssetsLoaded);
    // Before any screen is asked for: the road's handlers of the table's load run before its switch.
    _road.start();

    _debugTools->start();
    _dispatcher->dispatch(PlatformEvent::APP_INIT_STARTED);
    PromiseHelper::Setup setup;
    setup.successCarriers = {PlatformEvent::VIEWS_ARE_READY, PlatformEvent::ASSETS_LOADED};
    setup.onCompleteCarrier = PlatformEvent::APP_INIT_SUCCESS;
    setup.onFailCarrier = PlatformEvent::APP_INIT_FAILED;
    setup.debugInfo = "app initialization";
    _initialization = std::make_unique<PromiseHelper>(*_dispatcher, *this, std::move(setup));
    _initialization->start();

    // The catalogue may have announced itself before this controller listened: then say it again, once.
    if (_viewsProvider->LoadingScreen() != nullptr) _dispatcher->dispatch(PlatformEvent::VIEWS_ARE_READY);

    if (_assetManager->constructed()) {
        fetchAssetConfig();
    } else {
        _dispatcher->listen(this, AppEvent::ASSET_MANAGER_CONSTRUCTED, &AppController::onAssetManagerConstructed);
    }
}

void AppController::preDestroy() {
    _dispatcher->unlistenAll(*this);
    _dispatcher->unlistenAll(_socialListeners);
    _road.stop();
}

void AppController::onAssetManagerConstructed() {
    _dispatcher->unlisten(this, AppEvent::ASSET_MANAGER_CONSTRUCTED, &AppController::onAssetManagerConstructed);
    fetchAssetConfig();
}

void AppController::fetchAssetConfig() {
    _assetManager->fetchAssetConfig(false);
    // A player the device knows logs in without a screen of choices and goes on to the lobby: its files are decoded
    // while the configuration's reply and the login are on their way, instead of after them.
    if (_configManager->guestMode() || _loginService->isAuthenticated()) _screens.prepareLobby();
}

void AppController::onViewsReady() {
    // Only the first one builds the loading screen: the catalogue's own and this controller's repeat are one.
    if (_screens.current() != nullptr) return;
    _screens.showLoadingScreen();
}

void AppController::onAppInitSuccess() {
    _dispatcher->unlisten(this, PlatformEvent::APP_INIT_SUCCESS, &AppController::onAppInitSuccess);
    std::unique_ptr<PromiseHelper> done = std::move(_initialization);
    _screens.buildTables();
    addCurrentScreen();
}

void AppController::addCurrentScreen() {
    if (_inactive && _loginSucceeded) {
        _routeOnActivation = true;
        return;
    }
    _routeOnActivation = false;
    if (connected() && !_loginService->isInited()) {
        listenForSocialLogin();
        return;
    }
    if (connected() && _loginService->isAuthenticated() && !_loginService->tokenExpired()) {
        _lobbyController->facebookServiceLogin();
    } else if (connected() && _loginService->isAuthenticated()) {
        _loginService->logout();
    } else if (connected() && _configManager->guestMode()) {
        _lobbyController->guestServiceLogin();
    } else {
        showLoginScreen();
    }
    _screens.applyTouchability();
}

void AppController::showLoginScreen() {
    _screens.request(AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED, AssetsEvent::LOGIN_SCREEN_ASSETS_FAILED);
    listenForSocialLogin();
}

void AppController::listenForSocialLogin() {
    // Asked for again on every routing, the two are still heard once each: a failed login that routes again
    // would otherwise double them.
    _dispatcher->unlistenName(_socialListeners, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS.name);
    _dispatcher->unlistenName(_socialListeners, SocialServiceEvent::SOCIAL_LOGIN_FAILED.name);
    _dispatcher->listen(_socialListeners, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, [this] { onFacebookLoginSuccess(); });
    _dispatcher->listen(_socialListeners, SocialServiceEvent::SOCIAL_LOGIN_FAILED, [this] { onFacebookLoginFailed(); });
}

void AppController::onFacebookLoginSuccess() {
    // The back-end login carries the guest token, so that the guest's account moves to the social login; the
    // guest is forgotten only once that login has succeeded, or a failed one would lose the account.
    _lobbyController->facebookServiceLogin();
    _dispatcher->listen(_socialListeners, PlatformEvent::SERVICE_LOGIN_SUCCESS, [this] {
        _dispatcher->unlistenName(_socialListeners, PlatformEvent::SERVICE_LOGIN_SUCCESS.name);
        if (_configManager->guestMode()) _configManager->removeGuest();
        _matchManager->clearUser();
    });
    _popupManager->clearQueue(ACCOUNT_CHANGE_KEEPS_PRIORITY);
    _dispatcher->unlistenName(_socialListeners, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS.name);
    _dispatcher->unlistenName(_socialListeners, SocialServiceEvent::SOCIAL_LOGIN_FAILED.name);
    _loginSucceeded = true;
}

void AppController::onFacebookLoginFailed() {
    if (_loginService->isAuthenticated()) {
        _loginService->logout();
    } else {
        addCurrentScreen();
    }
}

void AppController::onFacebookLogoutSuccess(const SocialLogout& logout) {
    if (logout.source == FBLoginSourceEnum::FB_POPUP) {
        _lobbyController->guestServiceLogin();
        _matchManager->clearUser();
    } else if (_screens.hasTables()) {
        addCurrentScreen();
    }
    listenForSocialLogin();
}

void AppController::onGuestLoginFailed() {
    // Routing again would start the same guest login at once, and fail again for as long as the server does:
    // the login screen lets the player try when they choose. On it, its mediator gives the buttons back.
    if (_screens.isCurrent(ViewRole::LoginScreen)) return;
    showLoginScreen();
}

void AppController::onLoginFailedToSwitchLobby() {
    // A login that failed on its way to the lobby leaves the player where nothing can be done unless a login
    // screen is there to try again.
    if (!_screens.hasTables() || _screens.isCurrent(ViewRole::LoginScreen) || _screens.isCurrent(ViewRole::LobbyOneVsOneScreen) ||
        _screens.isCurrent(ViewRole::LobbyTournamentScreen) || _screens.isCurrent(ViewRole::GameScreen)) {
        return;
    }
    showLoginScreen();
}

void AppController::onSwitchLobby() {
    _tutorials->setupTutorials();
    onLobbyScreen();
}

void AppController::onBackToLobby() { onLobbyScreen(); }

void AppController::onLobbyScreen() {
    _loginSucceeded = true;
    if (connected() && !_service->sessionID()) {
        addCurrentScreen();
        return;
    }
    if (_configManager->guestMode()) listenForSocialLogin();
    if (_inactive) {
        _showLobbyOnActivation = true;
        return;
    }
    selectScreenOnUE();
}

void AppController::selectScreenOnUE() {
    if (_matchManager->gameMode() == MatchManager::TUTORIAL) {
        _road.startTutorialGame();
        return;
    }
    _screens.request(_lobbyController->lobbyAssetsSuccessCarrier(), _lobbyController->lobbyAssetsFailCarrier());
}

void AppController::onLobbyScreenAssetsLoaded() {
    if (!connected()) return;
    // On a first start the lobby can be ready before the owned items are in, and whether a welcome bonus waits is
    // only known from them.
    if (!_userStats->dailyBonus()) {
        _dispatcher->listen(this, PlatformEvent::USER_ITEMS_SUCCESS, &AppController::onFirstUserItems);
        return;
    }
    offerWelcomeBonusOrPlayButton();
}

void AppController::onFirstUserItems() {
    _dispatcher->unlisten(this, PlatformEvent::USER_ITEMS_SUCCESS, &AppController::onFirstUserItems);
    // The model may hear the same reply after this controller: the choice waits until the reply has been taken.
    _wallClock->setTimeout(*this, 0, [this] {
        if (connected()) offerWelcomeBonusOrPlayButton();
    });
}

void AppController::offerWelcomeBonusOrPlayButton() {
    const TutorialsEnum* step = _tutorials->currentTutorialKey();
    if (!_tutorials->enabled() || (step != nullptr && _tutorials->tutorialId() >= LOBBY_OFFERS_TUTORIAL_ID)) {
        // The bonus's offer leads on to the play-button step; in a build where nothing offers it, the step
        // follows at once, or a new player's last step would never come.
        if (_userStats->welcomeBonusAvailable() && _dispatcher->hasListener(PlatformEvent::SHOW_WELCOME_BONUS_POPUP.name)) {
            _dispatcher->dispatch(PlatformEvent::SHOW_WELCOME_BONUS_POPUP, WelcomeBonusRequest{true});
        } else if (_tutorials->isEnabled(TutorialsEnum::PLAY_BUTTON_TUTORIAL)) {
            _dispatcher->dispatch(TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL);
        }
    }
}

void AppController::onActivate(const AppActivation& /*activation*/) {
    _inactive = false;
    if (_routeOnActivation) {
        addCurrentScreen();
    } else if (_showLobbyOnActivation) {
        _showLobbyOnActivation = false;
        selectScreenOnUE();
    }
}

void AppController::onDeactivate() { _inactive = true; }

void AppController::setConnected(bool connected) { _screens.setConnected(connected); }

std::weak_ptr<DisplayObject> AppController::currentView() const {
    DisplayObject* current = _screens.current();
    return current != nullptr ? current->self() : std::weak_ptr<DisplayObject>();
}

void AppController::screenChanged() {
    _road.screenShown();
    _bindings->announce(this, &IAppScreens::currentView);
    _dispatcher->dispatch(PlatformEvent::ON_CURRENT_VIEW_CHANGED, CurrentViewChange{currentView()});
}

}  // namespace rez

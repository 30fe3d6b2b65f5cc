/*
 * Runs the login screen from its two login buttons to the lobby or the first tutorial game. A
 * press or an existing social session starts a login elsewhere, and the result comes back as a
 * dispatcher event. Success loads the new configuration and sets up the tutorials, while failure
 * gives the buttons back. The flags _isConnected, _startLogin and _finishedLogin decide what the
 * buttons show, so the methods that change them call refreshButtons afterwards or set the buttons
 * themselves. When there is no connection, the screen offers practice or a tutorial if a
 * configuration is ready, and otherwise asks for a connection.
 */
#include "app/mediators/LoginScreenMediator.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/controllers/IFirstTimeLoading.hpp"
#include "app/controllers/IServiceLogins.hpp"
#include "app/controllers/ITutorialSetup.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/models/intro/IIntroFactory.hpp"
#include "app/views/web/LoginScreenView.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/ActivityManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

LoginScreenMediator::LoginScreenMediator()
    : _dispatcher(this),
      _bindings(this),
      _match(this, "MatchManager"),
      _gameMode(this, "MatchManager"),
      _social(this, "SocialService"),
      _tutorials(this, "TutorialController"),
      _firstTime(this, "FirstTimeLoadingController", InjectNeed::IfRegistered),
      _config(this, "ConfigManager"),
      _lobby(this, "LobbyController"),
      _api(this, "ApiService"),
      _clock(this),
      _connected(this, "NetworkManager", &IConnectivity::isConnected, &LoginScreenMediator::onConnected),
      _active(this, "ActivityManager", &ActivityManager::isActive, &LoginScreenMediator::onActive),
      _mediation(this, LoginScreenView::CLASS, &LoginScreenMediator::viewAdded, &LoginScreenMediator::viewRemoved) {}

LoginScreenMediator::~LoginScreenMediator() = default;

// Nothing is heard from the dispatcher before this point, so the screen is brought up to date from
// the stored connection state. An offline start needs a ready configuration, because it sets up
// the tutorials at once.
void LoginScreenMediator::viewAdded(LoginScreenView& view) {
    _view = &view;
    if (view.facebookBtn()) view.facebookBtn()->listen(this, ButtonEvents::TRIGGERED, &LoginScreenMediator::onFacebookTriggered);
    if (view.guestBtn()) view.guestBtn()->listen(this, ButtonEvents::TRIGGERED, &LoginScreenMediator::onGuestTriggered);
    _dispatcher->listen(this, SocialServiceEvent::SOCIAL_LOGIN_FAILED, &LoginScreenMediator::onSocialLoginEnded);
    _dispatcher->listen(this, SocialServiceEvent::SOCIAL_LOGIN_CANCELED, &LoginScreenMediator::onSocialLoginEnded);
    _dispatcher->listen(this, PlatformEvent::SERVICE_LOGIN_SUCCESS, &LoginScreenMediator::onServiceLoginSuccess);
    _dispatcher->listen(this, PlatformEvent::GUEST_LOGIN_SUCCESS, &LoginScreenMediator::onGuestLoginSuccess);
    // A back-end login that fails, or whose player data never comes, must leave the screen usable.
    _dispatcher->listen(this, PlatformEvent::GUEST_LOGIN_FAILED, &LoginScreenMediator::onLoginFailed);
    _dispatcher->listen(this, PlatformEvent::SERVICE_LOGIN_FAILED, &LoginScreenMediator::onLoginFailed);
    _dispatcher->listen(this, AppEvent::USER_INFO_TO_SWITCH_LOBBY_FAILED, &LoginScreenMediator::onLoginFailed);
    _dispatcher->listen(this, AssetsEvent::GAME_SCREEN_ASSETS_FAILED, &LoginScreenMediator::onGameScreenAssetsFailed);

    if (!_isConnected) {
        if (_config->configReady()) {
            offlineStart();
        } else {
            _dispatcher->dispatch(AppEvent::SHOW_NEED_CONNECT_TO_LOGIN_POPUP);
        }
    }
    refreshButtons();
    keepProbing();
    _dispatcher->dispatch(AppEvent::SHOW_LOGIN_SCREEN);
}

void LoginScreenMediator::viewRemoved(LoginScreenView& view) {
    if (view.facebookBtn())
        view.facebookBtn()->unlisten(this, ButtonEvents::TRIGGERED, &LoginScreenMediator::onFacebookTriggered);
    if (view.guestBtn()) view.guestBtn()->unlisten(this, ButtonEvents::TRIGGERED, &LoginScreenMediator::onGuestTriggered);
    _dispatcher->unlistenAll(*this);
    // The retry listener is registered under its own owner, so ending the mediator's registrations
    // does not reach it.
    _dispatcher->unlistenAll(_retry);
    _tutorialStarted = false;
    _view = nullptr;
    keepProbing();
}

// The value may arrive while no view is shown. It is stored all the same for viewAdded, and the
// login at the end is skipped.
void LoginScreenMediator::onConnected(bool connected) {
    _isConnected = connected;
    refreshButtons();
    if (connected) _dispatcher->dispatch(AppEvent::HIDE_NEED_CONNECT_TO_LOGIN_POPUP);
    keepProbing();
    // A social session that is already there needs no press; the lobby controller ignores a second call.
    if (_view != nullptr && isAuthenticated()) _lobby->facebookServiceLogin(false);
}

void LoginScreenMediator::onActive(bool) { refreshButtons(); }

// The tutorials are set up first, because startTutorialGame decides by the game mode it reads
// afterwards. Practice is suggested only when no tutorial game starts.
void LoginScreenMediator::offlineStart() {
    _tutorials->setupTutorials();
    if (!_match->location()) _match->selectPracticeLocation();
    if (!startTutorialGame()) _dispatcher->dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
}

bool LoginScreenMediator::startTutorialGame() {
    if (!IGameMode::isTutorial(_gameMode->gameMode())) return false;
    if (!_match->location()) _match->selectPracticeLocation();
    // The table opens once the player has taken the offer and its files are in.
    if (_firstTime) _firstTime->showPopup();
    // Set before the dispatch, so that a failed load reported during it is recognised by
    // onGameScreenAssetsFailed as belonging to the tutorial.
    _tutorialStarted = true;
    _dispatcher->dispatch(PlatformEvent::GO_TO_GAMESCREEN);
    return true;
}

void LoginScreenMediator::onGameScreenAssetsFailed() {
    if (!_tutorialStarted || !_firstTime) return;
    // The offer has gone with the failed load, and this screen's buttons with the login: the offer comes again, and
    // taking it asks for the table's files once more. Asked for at once, a load that keeps failing would go round
    // without the player.
    _dispatcher->unlistenAll(_retry);
    _firstTime->showPopup();
    _dispatcher->listen(_retry, AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED, [this] {
        _dispatcher->unlistenAll(_retry);
        _dispatcher->dispatch(PlatformEvent::GO_TO_GAMESCREEN);
    });
}

void LoginScreenMediator::onFacebookTriggered() {
    // Locks both buttons before the login is asked for, so a second press cannot start another.
    // Set after the call, the flag would overwrite a failure reported during it and leave the
    // buttons locked.
    _startLogin = true;
    refreshButtons();
    _social->login(std::string(FBLoginSourceEnum::LOGIN_SCREEN));
}

void LoginScreenMediator::onGuestTriggered() {
    _startLogin = true;
    refreshButtons();
    _lobby->guestServiceLogin(false);
}

void LoginScreenMediator::onSocialLoginEnded() {
    _startLogin = false;
    refreshButtons();
}

void LoginScreenMediator::onServiceLoginSuccess(const ServerReply& reply) { loginSucceeded(reply, false); }

void LoginScreenMediator::onGuestLoginSuccess(const ServerReply& reply) { loginSucceeded(reply, true); }

// The order counts: the configuration is stored, then delivered to the bound values, and only then
// are the tutorials set up from it. _finishedLogin makes refreshButtons return early, so a later
// connection change cannot bring the hidden buttons back while the loading sign is shown.
void LoginScreenMediator::loginSucceeded(const ServerReply& reply, bool guest) {
    _config->setConfig(reply, guest ? AppConfigManager::Login::Guest : AppConfigManager::Login::Service);
    // The tutorials and the lobby read the new configuration through bound values in the next steps.
    _bindings->deliverPending();
    _finishedLogin = true;
    if (_view != nullptr) {
        if (_view->facebookBtn()) _view->facebookBtn()->setVisible(false);
        if (_view->guestBtn()) _view->guestBtn()->setVisible(false);
        _view->setLoadingVisible(true);
    }
    keepProbing();
    _tutorials->setupTutorials();
    // Outside the tutorials the lobby controller's login join leads on to the lobby.
    startTutorialGame();
}

// May come after loginSucceeded as well as instead of it. _finishedLogin has to be cleared before
// refreshButtons and keepProbing, since both do nothing for a finished login.
void LoginScreenMediator::onLoginFailed() {
    _startLogin = false;
    if (_finishedLogin) {
        // The login did not finish after all: its player data never came.
        _finishedLogin = false;
        if (_view != nullptr) _view->setLoadingVisible(false);
    }
    refreshButtons();
    keepProbing();
}

// Offline, both buttons are hidden. Online they are visible, but a running login disables both,
// and an existing social session disables the social one: with such a session and no login
// running, only the guest button can be pressed.
void LoginScreenMediator::refreshButtons() {
    if (_view == nullptr || _finishedLogin) return;
    if (const auto& social = _view->facebookBtn()) {
        social->setVisible(_isConnected);
        social->setEnabled(_isConnected && !_startLogin && !isAuthenticated());
    }
    if (const auto& guest = _view->guestBtn()) {
        guest->setVisible(_isConnected);
        guest->setEnabled(_isConnected && !_startLogin);
    }
}

// Wants the probe only while the screen is shown, offline and not yet logged in; callers repeat
// the call when one of these changes.
void LoginScreenMediator::keepProbing() { _probe.follow(_view != nullptr && !_isConnected && !_finishedLogin, *_clock, *_api); }

// A session without an access token, or with an empty one, counts as not logged in, so the social
// button stays usable and no login starts by itself.
bool LoginScreenMediator::isAuthenticated() const {
    if (!_social->isAuthenticated()) return false;
    const std::optional<std::string> token = _social->accessToken();
    return token && !token->empty();
}

}  // namespace rez

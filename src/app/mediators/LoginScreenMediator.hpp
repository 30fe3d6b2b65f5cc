#pragma once

#include "app/mediators/BackEndProbe.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppConfigManager;
class BindingRegistry;
class EventDispatcher;
class IGameMode;
class ILoginService;
class IMatchContext;
class IServiceLogins;
class IFirstTimeLoading;
class ITutorialSetup;
class LoginScreenView;
class ServerApiService;
class WallClock;
struct ServerReply;

/// Runs the login screen, registered as "LoginScreenMediator": its buttons start the social or the guest login,
/// stay in step with connectivity and with the login under way, and give way to "Loading..." once the back end
/// has let the player in; while the first tutorials run, a login or an offline start goes straight into the
/// tutorial game. It outlives the screen, so connectivity keeps reaching it.
///
/// While the screen is up without a connection it probes the back end, since the screen makes no calls of its own
/// and its buttons would otherwise stay hidden for good.
class LoginScreenMediator final : public Wireable {
public:
    LoginScreenMediator();
    ~LoginScreenMediator() override;

    bool isConnected() const { return _isConnected; }
    /// A button started a login that has neither failed nor been cancelled.
    bool startLogin() const { return _startLogin; }
    /// A back-end login went through while the screen was shown.
    bool finishedLogin() const { return _finishedLogin; }

private:
    void viewAdded(LoginScreenView& view);
    void viewRemoved(LoginScreenView& view);
    void onConnected(bool connected);
    void onActive(bool active);
    void offlineStart();
    void onFacebookTriggered();
    void onGuestTriggered();
    void onSocialLoginEnded();
    void onServiceLoginSuccess(const ServerReply& reply);
    void onGuestLoginSuccess(const ServerReply& reply);
    void loginSucceeded(const ServerReply& reply, bool guest);
    void onLoginFailed();
    /// With the tutorial mode set, picks a practice location when none is selected, queues the first tutorial game's
    /// offer and asks for the game screen.
    bool startTutorialGame();
    /// A failed load of the first tutorial table offers the game again.
    void onGameScreenAssetsFailed();
    void refreshButtons();
    bool isAuthenticated() const;
    /// Probes the back end while the screen is shown, offline and not yet past the login; stops otherwise.
    void keepProbing();

    Inject<EventDispatcher> _dispatcher;
    Inject<BindingRegistry> _bindings;
    Inject<IMatchContext> _match;
    Inject<IGameMode> _gameMode;
    Inject<ILoginService> _social;
    Inject<ITutorialSetup> _tutorials;
    Inject<IFirstTimeLoading> _firstTime;
    Inject<AppConfigManager> _config;
    Inject<IServiceLogins> _lobby;
    Inject<ServerApiService> _api;
    Inject<WallClock> _clock;
    Bound<bool> _connected;
    Bound<bool> _active;
    Mediation<LoginScreenView> _mediation;

    LoginScreenView* _view = nullptr;
    bool _isConnected = true;
    bool _startLogin = false;
    bool _finishedLogin = false;
    /// Whether this screen led into the first tutorial game, whose table is loading or open.
    bool _tutorialStarted = false;
    /// The wait for the offer taken again after a failed load.
    Owner _retry;
    BackEndProbe _probe;
};

}  // namespace rez

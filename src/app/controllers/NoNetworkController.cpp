#include "app/controllers/NoNetworkController.hpp"

#include <algorithm>

#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/models/liveModel/ILiveModel.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/IRematchScene.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/helpers/TimeoutPromiseHelper.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSessionControl.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/NetworkManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/IMatchingApi.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr std::string_view NO_REASON = "none";

bool isOfflineMode(std::string_view mode) {
    return mode == MatchManager::SINGLE || mode == MatchManager::TUTORIAL || mode == IGameMode::TUTORIAL_WITH_FAKE_MULTIPLAYER;
}

}  // namespace

NoNetworkController::NoNetworkController(SupervisedPopups popups)
    : _popups(std::move(popups)),
      _log(Logging::getLogger<NoNetworkController>()),
      _events(this),
      _juggler(this),
      _clock(this),
      _popupManager(this, "PopupManager"),
      _popupProvider(this, "PopupProvider"),
      _views(this, "ViewsProvider"),
      _match(this, "MatchManager"),
      _gameMode(this, "MatchManager"),
      _session(this, "MatchManager"),
      _matching(this, "ApiService"),
      // The game server and the live match come with live play; without them there is no live match to supervise.
      _gameApi(this, "GameApiService", InjectNeed::IfRegistered),
      _liveModel(this, "LiveModel", InjectNeed::IfRegistered),
      _isConnected(this, "NetworkManager", &IConnectivity::isConnected, &NoNetworkController::setConnected),
      _disconnectEndGameTimeout(this, "NetworkManager", &NetworkManager::disconnectEndGameTimeout),
      _boundConfigReady(this, "ConfigManager", &AppConfigManager::configReady, &NoNetworkController::setConfigReady),
      _boundPracticeLocationExists(this, "LocationsController", &LocationsController::practiceLocationExists,
                                   &NoNetworkController::setPracticeLocationExists),
      _boundAvatar(this, "MatchManager", &IMatchContext::userAvatar, &NoNetworkController::setAvatar),
      _boundCurrentView(this, "AppController", &IAppScreens::currentView, &NoNetworkController::setCurrentView) {}

NoNetworkController::~NoNetworkController() = default;

void NoNetworkController::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::GO_TO_GAMESCREEN, &NoNetworkController::onPopupConfirmed);
    events.listen(this, PlatformEvent::MATCH_COMPLETED, &NoNetworkController::onMatchCompleted);
    events.listen(this, AppEvent::MATCH_LAYOUT_READY, &NoNetworkController::onMatchingStarted);
    events.listen(this, AppEvent::SHOW_SUGGEST_PRACTICE_MOD, &NoNetworkController::showPracticeModePopup);
    events.listen(this, AppEvent::HIDE_SUGGEST_PRACTICE_MOD, &NoNetworkController::hidePracticeModePopup);
    events.listen(this, PlatformEvent::ASSETS_LOADING_FAILED, &NoNetworkController::showNoConnectionPopup);
    events.listen(this, PlatformEvent::ASSETS_LOADING_RESUME, &NoNetworkController::hideNoConnectionPopup);
    events.listen(this, AppEvent::SHOW_NEED_CONNECT_TO_LOGIN_POPUP, &NoNetworkController::showNoConnectionPopup);
    events.listen(this, AppEvent::HIDE_NEED_CONNECT_TO_LOGIN_POPUP, &NoNetworkController::hideNoConnectionPopup);
    events.listen(this, PlatformEvent::MATCH_START_FAILED_BY_TIMEOUT, &NoNetworkController::onMatchStartFailedByTimeout);
    events.listen(this, PlatformEvent::START_MATCHING_FAILED, &NoNetworkController::onStartMatchingFailed);
    // The time-outs belong to one attempt at a match: a new one from the server, or leaving the table, ends them.
    events.listen(this, PlatformEvent::MATCH_READY, &NoNetworkController::stopMatchStartTimeOut);
    // So does an opponent found by the back end for another matching: the game server's connection moves to that
    // match, and a start still awaited from the one given up would tell the new one, still connecting, that its
    // opponent had left.
    events.listen(this, PlatformEvent::SUITABLE_MATCHING_FOUND, &NoNetworkController::stopMatchStartTimeOut);
    // An opponent who has really left ends the attempt too: a time-out left running would tell the next search
    // that its opponent had gone.
    events.listen(this, PlatformEvent::OPPONENT_LEFT_ROOM, &NoNetworkController::stopMatchStartTimeOut);
    events.listen(this, PlatformEvent::BACK_TO_LOBBY, &NoNetworkController::stopMatchTimeOuts);
    signalConnection();
}

void NoNetworkController::preDestroy() {
    if (!_events) return;
    _events->unlistenAll(*this);
    cancelWaitingRedirect();
    stopMatchTimeOuts();
    // The deferred redirects and the failed start's delay end here too.
    endRegistrations();
}

bool NoNetworkController::hasPracticeModePopup() const { return _popupManager->holdsRequest(_practiceModePopup); }

bool NoNetworkController::hasNoNetworkPopup() const { return _popupManager->holdsRequest(_noNetworkPopup); }

// Bound inputs: each one looks at the connection again.

void NoNetworkController::setConnected(bool connected) {
    _connected = connected;
    signalConnection();
}

void NoNetworkController::setCurrentView(const std::weak_ptr<DisplayObject>& view) {
    _currentScreen = view;
    const std::shared_ptr<DisplayObject> screen = view.lock();
    if (screen != nullptr && !isOfClass(screen.get(), _views->LoadingScreen())) _atlasLoaded = true;
    signalConnection();
}

void NoNetworkController::setConfigReady(bool ready) {
    _configReady = ready;
    signalConnection();
}

void NoNetworkController::setPracticeLocationExists(bool exists) {
    _practiceLocationExists = exists;
    signalConnection();
}

void NoNetworkController::setAvatar(const std::shared_ptr<UserAvatar>& avatar) {
    if (_avatarLoaded || avatar == nullptr || avatar->avatar().value_or("").empty()) return;
    _avatarLoaded = true;
    signalConnection();
}

// The redirect.

void NoNetworkController::signalConnection() {
    _log->info("signalConnection: connected={} configReady={} practiceLocationExists={} avatarLoaded={} atlasLoaded={}",
               _connected, _configReady, _practiceLocationExists, _avatarLoaded, _atlasLoaded);
    if (_currentScreen.expired()) return;
    if (_connected && isRedirectWaiting()) {
        _log->info("the connection is back: the waiting redirect is dropped");
        cancelWaitingRedirect();
    }
    if (!_connected && isLiveCountdownOnScreen()) {
        _popupManager->clearQueue(CLEAR_ALL_PRIORITY);
        addRedirectDialog("lost connection during BettingLiveCountdownPopup");
        return;
    }
    if (isGameScreen() && !_connected && isLiveMatchEnded() && !isOfflineMode(_gameMode->gameMode())) {
        _events->dispatch(PlatformEvent::REDIRECT_TO_LOBBY_DIALOG_SHOWN);
        addRedirectDialog("lost connection during game and isMatchEnded=true");
    }
}

void NoNetworkController::addRedirectDialog(std::string_view reason) {
    if (isGameScreen() && popupHoldsRedirect()) {
        // One redirect waits at a time: a newer request takes its place.
        cancelWaitingRedirect();
        _log->info("the redirect ({}) waits for the rematch scene", reason);
        _waitingRedirectReason = std::string(reason);
        _events->listen(_waitingForRematchPopup, AnimationEvent::REMATCH_SCENE_READY, [this] { onRematchSceneReady(); });
        return;
    }
    processDialog(reason);
}

void NoNetworkController::onRematchSceneReady() {
    const std::string reason = _waitingRedirectReason.value_or(std::string(NO_REASON));
    cancelWaitingRedirect();
    // The scene is still telling its listeners that it is ready: it goes on the next turn.
    _clock->setTimeout(*this, 0, [this, reason] {
        _popupManager->removePopup(std::nullopt, {}, 0);
        processDialog(reason);
    });
}

void NoNetworkController::cancelWaitingRedirect() {
    if (_events) _events->unlistenAll(_waitingForRematchPopup);
    _waitingRedirectReason.reset();
}

void NoNetworkController::processDialog(std::string_view reason) {
    // The match is left here: a time-out still running would only redirect again, or end the player's next match.
    stopMatchTimeOuts();
    _events->dispatch(PlatformEvent::REDIRECT_TO_LOBBY_DIALOG_SHOWN);
    _log->info("addRedirectDialog: successCarrier={} reason={}", PlatformEvent::BACK_TO_LOBBY.name, reason);
    _popupManager->removePopup(std::nullopt, {}, 0);
    _popupManager->clearQueue(CLEAR_ALL_PRIORITY);
    _popupManager->add(&_popupProvider->genericPopup(), {}, PlatformEvent::BACK_TO_LOBBY, std::nullopt, DISCONNECT_POPUP_PRIORITY,
                       false, GenericPopupOptions::redirectToLobby());
    if (_gameApi) _gameApi->disconnect("NoNetworkController.addRedirectDialog");
    _matching->finishMatching(_match->matchingId().value_or(""));
    _session->clear(false);
}

// The practice offer and the "Connection Error!" notice. Each is this controller's while the queue holds its
// request: a popup that went another way (Back, or another's removal) is no longer counted, and a hide takes
// away only the controller's own popup.

void NoNetworkController::onPopupConfirmed() { _practiceModePopup.reset(); }

void NoNetworkController::showPracticeModePopup() {
    if (hasPracticeModePopup()) return;
    _popupManager->clearQueue(CLEAR_ALL_PRIORITY);
    _popupManager->removePopup(std::nullopt, {}, 0);
    _practiceModePopup = std::make_shared<PopupOptions>();
    _popupManager->add(&_popupProvider->noNetworkPopup(), {}, PlatformEvent::GO_TO_GAMESCREEN, std::nullopt,
                       DISCONNECT_POPUP_PRIORITY, true, _practiceModePopup);
}

void NoNetworkController::hidePracticeModePopup() {
    if (_popupManager->removeRequest(_practiceModePopup)) _log->info("the practice offer is taken away");
    _practiceModePopup.reset();
}

void NoNetworkController::showNoConnectionPopup() {
    if (hasNoNetworkPopup()) return;
    _popupManager->clearQueue(CLEAR_ALL_PRIORITY);
    _popupManager->removePopup(std::nullopt, {}, 0);
    auto options = std::make_shared<GenericPopupOptions>();
    options->title = std::string(TITLE_CONNECTION_ERROR);
    options->text = std::string(TEXT_CHECK_CONNECTION);
    options->atlas = std::string(AtlasEnum::NO_NETWORK_POPUP_TOKEN);
    _noNetworkPopup = options;
    _popupManager->add(&_popupProvider->genericPopup(), {}, std::nullopt, std::nullopt, DISCONNECT_POPUP_PRIORITY, false,
                       _noNetworkPopup);
}

void NoNetworkController::hideNoConnectionPopup() {
    if (_popupManager->removeRequest(_noNetworkPopup)) _log->info("the no-connection popup is taken away");
    _noNetworkPopup.reset();
}

// Time-outs of a live match.

void NoNetworkController::onMatchingStarted() {
    if (_matchStartTimeOut) return;
    _matchStartTimeOut = std::make_unique<TimeoutPromiseHelper>(
        *_juggler, *_events, *this, MATCH_START_TIMEOUT, std::vector<EventName>{AppEvent::FINISH_COUNTDOWN},
        [this] {
            _log->error("has no match.start responce from server during: {} seconds", MATCH_START_TIMEOUT);
            _matchStartTimeOut.reset();
            _events->dispatch(PlatformEvent::OPPONENT_LEFT_ROOM);
        },
        [this] {
            _log->info("onMatchingStartSuccess!");
            _matchStartTimeOut.reset();
        });
    _matchStartTimeOut->start();
}

void NoNetworkController::stopMatchStartTimeOut() {
    if (_matchStartTimeOut) _matchStartTimeOut->dispose();
    _matchStartTimeOut.reset();
}

void NoNetworkController::stopMatchEndTimeOut() {
    if (_matchEndTimeOut) _matchEndTimeOut->dispose();
    _matchEndTimeOut.reset();
}

void NoNetworkController::stopMatchTimeOuts() {
    stopMatchStartTimeOut();
    stopMatchEndTimeOut();
}

void NoNetworkController::onMatchCompleted(const MatchCompletion& completion) {
    // A match that has ended (an idle drop in the countdown ends it as a loss) has no start left to wait for.
    stopMatchStartTimeOut();
    if (completion.source == SERVER_END_WITHOUT_RESULT) {
        onMatchEndWithoutResult();
        return;
    }
    if (completion.source != CLIENT_DETECTED_MATCH_END || _matchEndTimeOut) return;
    const std::string& mode = _gameMode->gameMode();
    if (mode != MatchManager::MULTI && mode != MatchManager::TOURNAMENT) return;
    // The event that starts it is being dispatched: it does not count; the server's answer is the next one.
    const int seconds = *_disconnectEndGameTimeout;
    _matchEndTimeOut = std::make_unique<TimeoutPromiseHelper>(
        *_juggler, *_events, *this, seconds, std::vector<EventName>{PlatformEvent::MATCH_COMPLETED},
        [this, seconds] { onMatchEndTimeoutFailed(seconds); }, [this] { _matchEndTimeOut.reset(); });
    _matchEndTimeOut->start();
}

void NoNetworkController::onMatchEndTimeoutFailed(int seconds) {
    _log->error("has no match.end responce from server during: {} seconds", seconds);
    _matchEndTimeOut.reset();
    // A tournament goes on to its map, whatever the server says of this match; but once the game server is gone no
    // map and no result will come, and the player would be left on an empty table.
    const bool tournamentCutOff = isGameScreen() && _gameMode->gameMode() == MatchManager::TOURNAMENT && !_gameApi->isConnected();
    if (!isOnLiveTable() && !tournamentCutOff) return;
    _popupManager->clearQueue(CLEAR_ALL_PRIORITY);
    addRedirectDialog(NO_REASON);
}

void NoNetworkController::onMatchEndWithoutResult() {
    // The server has answered, but with nothing to show: the table would wait for a result that never comes.
    stopMatchEndTimeOut();
    if (!isOnLiveTable()) return;
    _popupManager->clearQueue(CLEAR_ALL_PRIORITY);
    addRedirectDialog("match.end without a win type");
}

void NoNetworkController::onMatchStartFailedByTimeout() {
    _log->error("onMatchStartFailedByTimeout");
    dropMatchStart("MATCH_START_FAILED_BY_TIMEOUT");
}

void NoNetworkController::onStartMatchingFailed() {
    _log->error("start matching failed, player will be redirected to lobby after 2 seconds");
    _clock->setTimeout(*this, START_MATCHING_FAILED_DELAY, [this] {
        // The player may have left the matching meanwhile: the popups up now are not the match start's.
        if (!isOnLiveTable()) {
            _log->info("start matching failed: the player has left the live match, nothing to redirect");
            return;
        }
        dropMatchStart(NO_REASON);
    });
}

void NoNetworkController::dropMatchStart(std::string_view reason) {
    _popupManager->clearQueue(CLEAR_ALL_PRIORITY);
    _popupManager->removePopup(std::nullopt, {}, 0);
    if (isOnLiveTable()) addRedirectDialog(reason);
}

// What is on screen.

bool NoNetworkController::isGameScreen() const { return isOfClass(_currentScreen.lock().get(), _views->GameScreen()); }

bool NoNetworkController::isOnLiveTable() const { return isGameScreen() && _gameMode->gameMode() == MatchManager::MULTI; }

bool NoNetworkController::isLiveCountdownOnScreen() const {
    IPopup* popup = _popupManager->popup();
    return popup != nullptr && isOfClass(&popup->view(), _popups.liveCountdown);
}

bool NoNetworkController::popupHoldsRedirect() const {
    IPopup* popup = _popupManager->popup();
    if (popup == nullptr) return false;
    const ClassDescriptor* shown = popup->view().classDescriptor();
    if (shown == nullptr) return false;
    if (isOfClass(&popup->view(), _popups.endGameSequence)) {
        const auto* scene = dynamic_cast<const IRematchScene*>(popup);
        return scene == nullptr || !scene->isRematchSceneReady();
    }
    return std::any_of(_popups.matchEndPopups.begin(), _popups.matchEndPopups.end(),
                       [&](const ClassDescriptor* waitsFor) { return waitsFor != nullptr && shown->isA(*waitsFor); });
}

bool NoNetworkController::isLiveMatchEnded() const { return !_liveModel || _liveModel->isMatchEnded(); }

}  // namespace rez

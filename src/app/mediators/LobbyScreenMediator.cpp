/*
 * Drives a lobby view from the moment it is added to the stage until it is removed, and turns
 * presses on it into matches, popups, logins and lobby changes. The guest mode, connection,
 * balance and locations are bound values that may arrive while no view is shown, so their setters
 * keep what superViewAdded needs to build the screen later. Listeners are grouped by lifetime: the
 * mediator's own, those of one visit in _viewTime and those of one match start in _matchStart. A
 * derived mediator calls superViewAdded and superViewRemoved from its own view hooks and extends
 * the virtual methods.
 */
#include "app/mediators/LobbyScreenMediator.hpp"
#include "platform/enums/AtlasEnum.hpp"

#include "app/controllers/FreeCoinsController.hpp"
#include "app/controllers/ILobbySwitch.hpp"
#include "app/controllers/IServiceLogins.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/models/IMessageCenterModel.hpp"
#include "app/models/IWelcomeBonus.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/lobby/FreeCoinsButton.hpp"
#include "app/views/lobby/LobbyScreenView.hpp"
#include "app/views/web/WebLobbySettingsWidget.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/AdvertisementEvent.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/features/models/IPlayerWallet.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/ILocationSelection.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSessionControl.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/IBrowser.hpp"
#include "platform/utils/common/logging/Logging.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace rez {

namespace {

constexpr std::string_view HELP_ADDRESS_KEY = "helpAndSupportUrl";

bool shows(const PopupManager& popups, const PopupClass& popupClass) {
    IPopup* popup = popups.popup();
    return popup != nullptr && isOfClass(&popup->view(), &popupClass);
}

}  // namespace

// The members marked IfRegistered may be empty, so they are tested before use or handed on as a
// pointer. Members are built in the order the header declares them, with the bound values last, so
// what their setters touch, such as _changes and _view, is already there.
LobbyScreenMediator::LobbyScreenMediator(LobbyList lobbyList, std::string_view gameMode, std::string_view source)
    : _log(Logging::getLogger<LobbyScreenMediator>()),
      _gameMode(gameMode),
      _source(source),
      _events(this),
      _popupProvider(this, "PopupProvider"),
      _popupManager(this, "PopupManager"),
      _match(this, "MatchManager"),
      _session(this, "MatchManager"),
      _locationSelection(this, "MatchManager"),
      _affordability(this, "StatsModel"),
      _wallet(this, "StatsModel"),
      _welcomeBonus(this, "StatsModel"),
      _features(this, "ConfigManager"),
      _config(this, "ConfigManager"),
      _social(this, "SocialService"),
      _logins(this, "LobbyController"),
      _lobbyController(this, "LobbyController"),
      _browser(this),
      _prices(this, "StoresModel"),
      _freeCoins(this, "FreeCoinsController", InjectNeed::IfRegistered),
      _tracking(this, "UserTracking", InjectNeed::IfRegistered),
      _messageCenter(this, "MessageCenter", InjectNeed::IfRegistered),
      _api(this, "ApiService", InjectNeed::IfRegistered),
      _clock(this, InjectNeed::IfRegistered),
      _guestMode(this, "ConfigManager", &AppConfigManager::guestMode, &LobbyScreenMediator::setGuestMode),
      _connected(this, "NetworkManager", &IConnectivity::isConnected, &LobbyScreenMediator::setConnected),
      _balance(this, "StatsModel", &IPlayerWallet::balance, &LobbyScreenMediator::setBalance),
      _lobbyLocations(this, "LocationsController", lobbyList, &LobbyScreenMediator::setLocations) {}

LobbyScreenMediator::~LobbyScreenMediator() = default;

void LobbyScreenMediator::postConstruct() {
    // Both logins bring new records, which the lobby does not compare with what another login showed.
    _events->listen(*this, PlatformEvent::SERVICE_LOGIN_SUCCESS, [this] { onLoginSuccess(); });
    _events->listen(*this, PlatformEvent::GUEST_LOGIN_SUCCESS, [this] { onLoginSuccess(); });
}

void LobbyScreenMediator::preDestroy() {
    if (_events) _events->unlistenAll(*this);
    _viewTime.endRegistrations();
    _matchStart.endRegistrations();
}

// The scheme is compared in lower case, so HTTPS is taken like https. A web address needs
// something after the two slashes: a rest of "//" has length 2 and is refused, "//x" has length 3
// and passes. A mail address needs at least one character after its colon, and text without a
// colon is refused at once.
bool LobbyScreenMediator::isHelpAddress(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view rest = address.substr(colon + 1);
    // Nothing the system's opener could read as an option or a second argument.
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    return scheme == "mailto" && !rest.empty();
}

// Some events are heard from the view itself and the others from the shared dispatcher under
// _viewTime, so superViewRemoved has to end both groups. They are registered before the first
// update, so that an animation ending at once is still heard.
void LobbyScreenMediator::superViewAdded(LobbyScreenView& view) {
    _view = &view;
    view.listen(this, AppEvent::LOCATION_TRIGGERED, &LobbyScreenMediator::onTriggered);
    view.listen(this, AppEvent::LOCATION_SWAP, &LobbyScreenMediator::onViewLocationSwap);
    view.listen(*this, AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION, [this] { onUnlockSequenceFinished(); });
    if (view.carousel()) {
        view.carousel()->listen(_viewTime, ScrollEvents::SCROLL_COMPLETE, [this] { onCarouselScrollComplete(); });
    }
    EventDispatcher& events = *_events;
    events.listen(_viewTime, PlatformEvent::START_MATCHING_FAILED, [this] { onMatchStartFailed(); });
    events.listen(_viewTime, PlatformEvent::GAMESERVER_CONNECTION_ERROR, [this] { onMatchStartFailed(); });
    events.listen(_viewTime, AppEvent::UPDATE_SWITCH_LOBBY_BUTTONS, [this] { updateSwitchLobbyButtons(); });
    events.listen(_viewTime, AppEvent::START_MATCH_FROM_TUTORIAL,
                  [this](const LocationChoice& choice) { onStartFromTutorial(choice); });
    events.listen(_viewTime, PlatformEvent::KEY_BACK_PRESSED, [this] { onKeyBackPressed(); });
    events.listen(_viewTime, AppEvent::COIN_BONUS_READY, [this](const CoinBonusReadiness& readiness) {
        if (_view != nullptr) _view->updateFreeCoinsButtonCoinBonus(readiness.isReady);
    });
    events.listen(_viewTime, AdvertisementEvent::ADV_READY, [this](const AdvReadiness& readiness) {
        if (_view != nullptr) _view->updateFreeCoinsButtonAdv(readiness.isReady);
    });

    // Comes before updateLocations, whose comparison works on what _changes holds. If no locations
    // have been announced yet, _changes gets an empty list and updateLocations returns without
    // drawing.
    _changes.onFirstShow(_locationsList ? *_locationsList : LocationList{}, *_balance);
    updateLocations();
    openStoreIfOutOfCoins();
    updateSwitchLobbyButtons();
    if (!_welcomeBonus->welcomeBonusAvailable()) _wallet->enabledSynchWithServer(true);
    _messageButtons = std::make_unique<LobbyMessageButtons>(events, _messageCenter.get());
    _messageButtons->attach(view);
    events.dispatch(AppEvent::SHOW_LOBBY);
    offerPracticeWhileOffline();
    refreshFreeCoinsButton();
    removeStalePopups();
    keepProbing();
}

// Also drops a match start that is still waiting for its answer. _view is cleared before
// keepProbing, which takes a missing view as the sign to stop.
void LobbyScreenMediator::superViewRemoved(LobbyScreenView& view) {
    view.unlistenAll(*this);
    _viewTime.endRegistrations();
    _matchStart.endRegistrations();
    if (_messageButtons) _messageButtons->detach();
    _view = nullptr;
    _chosenLocation.reset();
    // Starts out false and is set here, so the store cannot open by itself on the first visit,
    // only from the second on.
    _autoStoreAllowed = true;
    keepProbing();
}

// If anything changed since the snapshot, the controls stay locked and the sequence flag stays up
// until the view reports the end of the animation to onUnlockSequenceFinished.
void LobbyScreenMediator::updateLocations() {
    if (_view == nullptr || !_locationsList) return;
    const LobbyLocationChanges::Changes changes = _changes.detect(*_locationsList);
    if (!changes.empty()) {
        _changes.setSequenceRunning(true);
        _view->setAccessiblityForControls(false);
        _events->dispatch(AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION);
    }
    _view->updateLocations(_locationsList.get(), &changes.upgraded, &changes.unlocked, _changes.activeIndex());
    // Has to follow detect: taken earlier, the list would be compared with itself and no change
    // would be found. From here on the same unlocks are not played again.
    _changes.takeSnapshot(*_locationsList);
    if (!_changes.isSequenceRunning() && _view->carousel()) _view->carousel()->setTouchable(true);
}

// A null list is ignored, so the last one received stays. A list that arrives during a sequence is
// stored without a snapshot, which leaves its differences open for a later detect.
void LobbyScreenMediator::setLocations(const std::shared_ptr<LocationList>& list) {
    if (!list) return;
    _locationsList = list;
    // During a sequence the view plays what it was given; it takes the newer list the next time it is shown.
    if (_view != nullptr && !_changes.isSequenceRunning()) {
        _view->updateLocations(list.get(), nullptr, nullptr, _changes.activeIndex());
        // The player has seen these records now: the next visit plays only what changes after them. The first show
        // may come before the player's locations are known, and would otherwise play every open one as unlocked.
        _changes.takeSnapshot(*list);
    }
}

void LobbyScreenMediator::onUnlockSequenceFinished() {
    if (_view != nullptr) _view->setAccessiblityForControls(true);
    _changes.setSequenceRunning(false);
    // The controls came back whatever is centred, and a sequence that never scrolled announced no location: the
    // centred one is shown as after a swap, without a swap's sound.
    if (_view != nullptr && _view->location()) {
        // Storing the centred location first makes the base onSwapLocation see no difference, so
        // LOCATION_SWAP is not dispatched, while an override still refreshes what it shows for
        // that location.
        _centredLocation = _view->location();
        onSwapLocation(_centredLocation);
    }
    _events->dispatch(AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION);
}

void LobbyScreenMediator::onCarouselScrollComplete() {
    if (_view != nullptr && _view->carousel()) _changes.setActiveIndex(static_cast<int>(_view->carousel()->pageIndex()));
}

void LobbyScreenMediator::onViewLocationSwap(const LocationChoice& choice) {
    if (choice.newLocation) onSwapLocation(choice.newLocation);
}

// The comparison is by pointer, so a new record object counts as a new location even for the same
// place. The first location centred is recorded without a LOCATION_SWAP, because there was nothing
// to swap from.
void LobbyScreenMediator::onSwapLocation(const std::shared_ptr<LocationData>& location) {
    if (_centredLocation && location != _centredLocation) _events->dispatch(AppEvent::LOCATION_SWAP, LocationChoice{location});
    _centredLocation = location;
}

// The play button doubles as the lobby's ready signal: while it is missing or disabled, presses on
// the other buttons are dropped as well. Buttons get the first say through userInputHandler; a
// press they leave counts as a tap if it carries a location.
void LobbyScreenMediator::onTriggered(const std::shared_ptr<LocationData>* location, EventContext& context) {
    if (_view == nullptr) return;
    // A scroll, an unlock sequence or a popup on its way: the lobby waits for them, whatever was pressed.
    if (_popupManager->isLoading() || !_view->playBtn() || !_view->playBtn()->enabled()) return;
    if (userInputHandler(context)) return;
    if (location != nullptr && *location) onLocationTapped(*location);
}

void LobbyScreenMediator::onLocationTapped(const std::shared_ptr<LocationData>& location) {
    if (location == _view->location()) {
        _chosenLocation = location;
        initiateMultiMatch();
    } else {
        _view->setLocation(*location, true);
    }
}

bool LobbyScreenMediator::userInputHandler(EventContext& context) {
    LobbyScreenView& view = *_view;
    DisplayObject* target = context.target();
    // A button the view lacks gives a null pointer in the tests below, and a null target would
    // match it. With the target known to be set, missing buttons match nothing.
    if (target == nullptr) return false;
    if (target == view.playBtn().get()) {
        _chosenLocation = view.location();
        if (_chosenLocation) initiateMultiMatch();
        return true;
    }
    if (target == view.settingsButton().get()) {
        context.stopImmediatePropagation();
        view.toggleSettingsWidget();
        return true;
    }
    if (settingsButtonTaken(target)) return true;
    if (_messageButtons && _messageButtons->handles(target)) return true;
    if (view.freeCoinsBtn() && target == view.freeCoinsBtn().get()) {
        onFreeCoinsPressed();
        return true;
    }
    if (target == view.switchToHomeLobbyBtn().get()) {
        _lobbyController->switchToHomeLobby();
        return true;
    }
    return false;
}

bool LobbyScreenMediator::settingsButtonTaken(const DisplayObject* target) {
    const auto* settings = dynamic_cast<const WebLobbySettingsWidget*>(_view->settingsWidget().get());
    if (settings == nullptr) return false;
    if (settings->helpAndSupport() && target == settings->helpAndSupport().get()) {
        onHelpAndSupport();
        return true;
    }
    if (settings->fbLogin() && target == settings->fbLogin().get()) {
        onSocialLogin();
        return true;
    }
    return false;
}

// Missing or malformed settings end the press quietly; an address that is refused is logged. The
// string test has to precede get, which throws on another JSON type.
void LobbyScreenMediator::onHelpAndSupport() {
    const nlohmann::json* settings = _features->enabledFeatureSettings(ConfigFeaturesEnum::HELP_AND_SUPPORT_FEATURE);
    if (settings == nullptr || !settings->is_object()) return;
    const auto address = settings->find(HELP_ADDRESS_KEY);
    if (address == settings->end() || !address->is_string()) return;
    const std::string text = address->get<std::string>();
    if (!isHelpAddress(text)) {
        _log->warn("the help and support address is no web or mail address; not opened");
        return;
    }
    _browser->navigateToURL(text);
}

void LobbyScreenMediator::onSocialLogin() {
    if (_isGuest) {
        _social->login(std::string(FBLoginSourceEnum::SETTINGS_MENU));
        return;
    }
    // A player who is logged in is asked first: a logout starts the game again as a new guest.
    if (_view != nullptr && _view->settingsWidget() && _view->settingsWidget()->visible()) _view->toggleSettingsWidget();
    _popupManager->add(&_popupProvider->disconnectFromFBPopup(), {std::string(AtlasEnum::FB_POPUP)});
}

// Expects _chosenLocation to be set by the caller: the play button, a tap or the tutorial. Mode
// and location are set before INITIATE_MATCH goes out, so a listener that reads them finds the
// values of this match. A refused start clears the choice, so that it cannot linger.
void LobbyScreenMediator::initiateMultiMatch() {
    // A locked location has no PLAY; whatever asks, no match starts there.
    if (!_chosenLocation || _chosenLocation->locked() || _view == nullptr) {
        _chosenLocation.reset();
        return;
    }
    _session->setGameMode(_gameMode);
    _locationSelection->selectLocationById(_chosenLocation->id());
    if (_view->carousel()) _view->carousel()->setTouchable(false);
    // Clearing the previous pair first keeps a repeated start from being answered twice, and
    // listening before the dispatch lets an answer given during it be heard.
    _matchStart.endRegistrations();
    _events->listen(_matchStart, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED,
                    [this] { onStartMatchFlowAnimationCompleted(); });
    _events->listen(_matchStart, PlatformEvent::USER_RESOURCES_CHECK_FAILED, [this] { onResourcesCheckFailed(); });
    Point point;
    if (const auto& play = _view->playBtn()) {
        point =
            play->parent() != nullptr ? play->parent()->localToGlobal(Point{play->x(), play->y()}) : Point{play->x(), play->y()};
    }
    _events->dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{_source, point, std::nullopt, std::nullopt});
    _events->dispatch(AppEvent::HIDE_LOBBY);
}

void LobbyScreenMediator::onStartMatchFlowAnimationCompleted() {
    _matchStart.endRegistrations();
    // The records are remembered as they stand on leaving, so the next visit compares against this
    // moment and can play what changed during the match.
    if (_locationsList) _changes.takeSnapshot(*_locationsList);
    _events->dispatch(PlatformEvent::GO_TO_GAMESCREEN);
}

// Takes back the choice and the frozen carousel, so that the player can choose again. The game
// mode and the selected location stay as set until the next start overwrites them.
void LobbyScreenMediator::onResourcesCheckFailed() {
    _matchStart.endRegistrations();
    _chosenLocation.reset();
    if (_view != nullptr && _view->carousel()) _view->carousel()->setTouchable(true);
}

void LobbyScreenMediator::onStartFromTutorial(const LocationChoice& choice) {
    _chosenLocation = choice.newLocation;
    initiateMultiMatch();
}

// Sets the starting state, because COIN_BONUS_READY and ADV_READY are heard only while the view is
// on the stage. Zero or fewer seconds left means ready: 0 shows the bonus as ready, 30 does not.
void LobbyScreenMediator::refreshFreeCoinsButton() {
    // A lobby may be shown without the free coins: it then has nothing to count.
    if (_view == nullptr || !_freeCoins) return;
    _view->updateFreeCoinsButtonCoinBonus(_freeCoins->bonusSecLeftToCollect() <= 0);
    _view->updateFreeCoinsButtonAdv(_freeCoins->isAdvertiseVideoEnable());
}

void LobbyScreenMediator::onFreeCoinsPressed() {
    if (!_freeCoins) return;
    const bool coinBonusReady = _freeCoins->bonusSecLeftToCollect() <= 0;
    if (_tracking)
        _tracking->trackEventByEnum(
            AppTrackingEventsEnum::FREE_COINS_BUTTON_CLICKED,
            {{"coin_bonus_ready", coinBonusReady}, {"adv_video_ready", _freeCoins->isAdvertiseVideoEnable()}});
    _freeCoins->showPopup();
}

// Offers to quit only when no popup is up or waiting, so repeated presses do not pile up copies.
// The exit event is handed over with the popup and is not dispatched here.
void LobbyScreenMediator::onKeyBackPressed() {
    PopupManager& popups = *_popupManager;
    if (popups.popupClass() != nullptr || popups.queueLength() > 0) return;
    popups.add(&_popupProvider->quitConfirmationPopup(), {}, EventName(PlatformEvent::PROCESS_APPLICATION_EXIT));
}

// Both failure events lead here. They matter only while the practice countdown is shown; at other
// times the popup on screen belongs to something else and must stay.
void LobbyScreenMediator::onMatchStartFailed() {
    if (!shows(*_popupManager, _popupProvider->practiceCountdownPopup())) return;
    _popupManager->removePopup();
    if (_view != nullptr && _view->carousel()) _view->carousel()->setTouchable(true);
}

void LobbyScreenMediator::onLoginSuccess() {
    _changes.clearSnapshot();
    keepProbing();
}

// The state is stored before the view test, so superViewAdded finds it even if the change came
// between visits. Without a session id, a login is tried for a guest or for a player whose social
// login has not expired; with neither, none is started.
void LobbyScreenMediator::setConnected(bool connected) {
    _isConnected = connected;
    if (_view == nullptr) return;
    if (!_config->sessionId()) {
        if (_isGuest) {
            _logins->guestServiceLogin(true);
        } else if (_social->isAuthenticated() && !_social->tokenExpired()) {
            _logins->facebookServiceLogin(true);
        }
    }
    _events->dispatch(connected ? AppEvent::HIDE_SUGGEST_PRACTICE_MOD : AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    keepProbing();
}

// Has to be called after a change of view, connection or session, since the condition is worked
// out only at the call. A lobby that is shown, offline and without a session gives true; the
// returning connection turns it false.
void LobbyScreenMediator::keepProbing() {
    if (!_api || !_clock) return;
    _probe.follow(_view != nullptr && !_isConnected && !_config->sessionId(), *_clock, *_api);
}

// The old value is read before it is overwritten: only a change from player to guest goes back to
// the first page, while a repeated guest value leaves the page alone.
void LobbyScreenMediator::setGuestMode(bool guest) {
    if (guest && !_isGuest) _changes.setActiveIndex(0);
    _isGuest = guest;
}

void LobbyScreenMediator::setBalance(std::int32_t) { checkOutOfCoins(); }

// While no cheapest price is known, the last verdict stands. With a cheapest price of 200, a
// player who cannot pay 200 coins counts as out of coins.
void LobbyScreenMediator::checkOutOfCoins() {
    if (!_prices || !_affordability) return;
    const std::optional<std::int32_t> cheapest = _prices->inGameMinPrice();
    if (cheapest) _outOfCoins = !_affordability->isAbleToBuy("coins", *cheapest);
}

void LobbyScreenMediator::openStoreIfOutOfCoins() {
    if (!_isConnected || !_outOfCoins || !_autoStoreAllowed) return;
    const auto feature = _config->getFeature(ConfigFeaturesEnum::GET_MORE_COINS_FEATURE);
    if (!feature || !feature->enabled()) return;
    _events->dispatch(StoreEvent::FETCH_COIN_STORE, StoreInvocation{"widget"});
}

void LobbyScreenMediator::offerPracticeWhileOffline() {
    if (_isConnected) {
        _events->dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
        return;
    }
    if (!_match->location()) _match->selectPracticeLocation();
    _events->dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
}

void LobbyScreenMediator::removeStalePopups() {
    // The purchase wait, the result scenes and the live countdown join this list with their popups.
    PopupManager& popups = *_popupManager;
    // A popup of one class may be on screen while another waits in the queue, so the two places
    // are cleared separately.
    for (const PopupClass* stale : {&_popupProvider->emptyPopup(), &_popupProvider->genericPopup()}) {
        if (shows(popups, *stale)) popups.removePopup(std::nullopt, {}, 0);
        if (popups.isInQueue(*stale)) popups.removePopupFromQueue(*stale);
    }
}

}  // namespace rez

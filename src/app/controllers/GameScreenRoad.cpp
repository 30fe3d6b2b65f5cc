/*
 * Gathers the files the table needs, asks the screen switcher for them, and reacts to the two
 * events that end the load. The selected location comes from the match context and is handed to
 * the collections, which add their own tokens to the request. On success the popup or the opponent
 * search that fits the game mode is started first, and the Loading popup is taken away after it.
 * The options object of that popup is the state shared between the methods: it is set when the
 * popup is queued and cleared when it is removed.
 */
#include "app/controllers/GameScreenRoad.hpp"

#include <string>
#include <vector>

#include "app/controllers/CollectionController.hpp"
#include "app/controllers/IFirstTimeLoading.hpp"
#include "app/controllers/IGameStartTutorial.hpp"
#include "app/controllers/IMatchingController.hpp"
#include "app/controllers/ITournamentJoin.hpp"
#include "app/controllers/ScreenSwitcher.hpp"
#include "app/enums/PopupPriorityEnum.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayObject.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

// The match context and the game mode are two interfaces injected under the one name
// "MatchManager". The last three needs are filled only if registered, so each is tested before it
// is used.
GameScreenRoad::GameScreenRoad(Wireable& owner, ScreenSwitcher& screens)
    : _screens(screens),
      _log(Logging::getLogger("GameScreenRoad")),
      _events(&owner),
      _juggler(&owner),
      _match(&owner, "MatchManager"),
      _gameMode(&owner, "MatchManager"),
      _collections(&owner, "CollectionController"),
      _popupManager(&owner, "PopupManager"),
      _popupProvider(&owner, "PopupProvider"),
      _tutorials(&owner, "TutorialController"),
      _matching(&owner, "MatchingController", InjectNeed::IfRegistered),
      _firstTime(&owner, "FirstTimeLoadingController", InjectNeed::IfRegistered),
      _tournament(&owner, "TournamentController", InjectNeed::IfRegistered) {}

GameScreenRoad::~GameScreenRoad() = default;

void GameScreenRoad::start() {
    // The handlers capture `this` and are registered under `_listeners`, the owner that `stop`
    // ends.
    _events->listen(_listeners, PlatformEvent::GO_TO_GAMESCREEN, [this] { onGoToGame(); });
    _events->listen(_listeners, AssetsEvent::GAME_SCREEN_ASSETS_LOADED, [this] { onGameScreenAssetsLoaded(); });
    _events->listen(_listeners, AssetsEvent::GAME_SCREEN_ASSETS_FAILED, [this] { onGameScreenAssetsFailed(); });
}

void GameScreenRoad::stop() { _listeners.endRegistrations(); }

void GameScreenRoad::onGoToGame() {
    // With the table already current no new load is asked for; the request then only makes the
    // screen touchable again if it was not.
    if (!_screens.isCurrent(ViewRole::GameScreen)) gotoGameScreen();
    DisplayObject* current = _screens.current();
    if (current != nullptr && !current->touchable()) current->setTouchable(true);
}

void GameScreenRoad::startTutorialGame() {
    // The practice location has to be selected first, because `gotoGameScreen` reads the location
    // back from the match context to choose the files.
    _match->selectPracticeLocation();
    _collections->updateSelectedLocation();
    gotoGameScreen();
}

void GameScreenRoad::gotoGameScreen() {
    std::vector<std::string> tokens;
    const std::shared_ptr<LocationData> location = _match->location();
    if (location != nullptr) {
        if (!location->background().empty()) tokens.push_back(location->background());
        tokens.push_back(location->musicFile());
    }
    // `tokensForLocation` takes no argument and answers for the selected location, so the
    // selection must be handed over before it is asked. A missing location is passed on as null.
    // With a background, a music file and two collection pictures, the request carries four tokens
    // in that order.
    _collections->setSelectedLocation(location);
    for (std::string& token : _collections->tokensForLocation()) tokens.push_back(std::move(token));

    // The switcher gets the same two event names that `start` listens to, so either outcome comes
    // back to this class.
    const bool loading = _screens.request(AssetsEvent::GAME_SCREEN_ASSETS_LOADED, AssetsEvent::GAME_SCREEN_ASSETS_FAILED, tokens);
    // Over the loading screen the wait has a picture of its own already, and behind the first tutorial game's
    // offer the offer is the picture.
    const bool firstTime = _firstTime && _firstTime->isFirstTimeloading();
    if (loading && !firstTime && !_screens.isCurrent(ViewRole::LoadingScreen)) showLoadingPopup();
}

void GameScreenRoad::onGameScreenAssetsLoaded() {
    // Queued before the Loading popup goes, so that in the modes with a countdown the next popup
    // is already in the queue when the cover is removed.
    queueCountdown();
    removeLoadingPopup();
}

void GameScreenRoad::queueCountdown() {
    const std::string& mode = _gameMode->gameMode();
    if (mode == MatchManager::MULTI) {
        // The search starts with the table; its popup shows it until the match begins.
        const std::shared_ptr<LocationData> location = _match->location();
        // Without a location the search is asked for with id 0.
        if (_matching) _matching->startMatching(location ? location->id() : 0);
        _popupManager->add(&_popupProvider->bettingLiveCountdownPopup(), {}, AppEvent::BETTING_COUNTDOWN_CLOSED,
                           PlatformEvent::BACK_TO_LOBBY, PopupPriorityEnum::USUAL_POPUP, true);
        return;
    }
    if (mode == MatchManager::TOURNAMENT) {
        // A tournament brings its own popups: the bracket map after the login, the countdown of each match.
        const std::shared_ptr<LocationData> location = _match->location();
        if (_tournament) _tournament->joinTournament(location ? location->id() : 0);
        return;
    }
    // Any other mode gets no countdown; the table then comes without a popup from here.
    if (mode != MatchManager::SINGLE && mode != MatchManager::TUTORIAL) return;
    // The step is null while the tutorials are off. A single game then falls through to the
    // practice countdown below, as does a step with any number other than the second game's.
    const TutorialsEnum* step = _tutorials->currentTutorialKey();
    if (step != nullptr && step->tutorialNumber() == TutorialsEnum::SECOND_GAME) {
        // A start that resumes in the second tutorial game: its countdown waits for the made-up opponent.
        _popupManager->add(&_popupProvider->secondFTUECountdownPopup(), {}, std::nullopt, PlatformEvent::BACK_TO_LOBBY,
                           PopupPriorityEnum::USUAL_POPUP, true);
        // The opponent is asked for 5 seconds after its countdown popup was queued. The delayed
        // call goes under the same owner as the event handlers.
        _juggler->delayCall(_listeners, FAKE_BOT_DELAY, [this] { _tutorials->getFakeBotAvatar(); });
        return;
    }
    _popupManager->add(&_popupProvider->practiceCountdownPopup(), {}, AppEvent::FINISH_COUNTDOWN, PlatformEvent::BACK_TO_LOBBY,
                       PopupPriorityEnum::USUAL_POPUP, true);
}

void GameScreenRoad::onGameScreenAssetsFailed() {
    // After a failure no countdown is queued; only the cover is taken away.
    _log->info("the table's files could not be loaded");
    removeLoadingPopup();
}

void GameScreenRoad::screenShown() { removeLoadingPopup(); }

bool GameScreenRoad::holdsLoadingPopup() const { return _popupManager->holdsRequest(_loadingPopup); }

void GameScreenRoad::showLoadingPopup() {
    auto options = std::make_shared<GenericPopupOptions>();
    options->title = std::string(LOADING_POPUP_TITLE);
    options->text = std::string(LOADING_POPUP_MESSAGE);
    // A new options object is made for each popup, and the same pointer goes to the queue and
    // stays here, since removal and the question whether the popup is held both name the request
    // by it.
    _loadingPopup = options;
    _popupManager->add(&_popupProvider->genericPopup(), {std::string(AtlasEnum::PERMANENT_ASSETS)}, std::nullopt, std::nullopt,
                       PopupPriorityEnum::LOADING_POPUP, false, _loadingPopup);
}

void GameScreenRoad::removeLoadingPopup() {
    // Several ends of one load can lead here: after a successful load the popup is already gone
    // when `screenShown` calls again, and that second call does nothing.
    if (!_loadingPopup) return;
    // Also when it still waits (in the background, behind a fade or a more urgent popup): shown later, it would
    // stand over the table and hold the countdown back.
    _popupManager->removeRequest(_loadingPopup, PopupManager::FADE_SECONDS);
    _loadingPopup.reset();
}

}  // namespace rez

/*
 * Turns the end of a match into the popups that follow it, and the answer to those popups into the
 * next match. A win or loss event stores its options and starts a delay; when the delay ends, the
 * game mode picks a handler from a victory or a defeat table, and the handler queues its popups. A
 * later play-again event drops any result still waiting and opens a countdown or a new search. The
 * steps share the stored end options, the low-coins flag and the handles of the delayed calls, and
 * they work directly on the members of the screen mediator.
 */
#include "app/mediators/game/MatchResultRouting.hpp"

#include <algorithm>

#include "app/animations/StreakNotification.hpp"
#include "app/controllers/IMatchCollections.hpp"
#include "app/controllers/IMatchTutorial.hpp"
#include "app/controllers/IMatchingController.hpp"
#include "app/controllers/TournamentController.hpp"
#include "app/enums/PopupPriorityEnum.hpp"
#include "app/enums/StoreInvocationSourceEnum.hpp"
#include "app/mediators/GameScreenMediator.hpp"
#include "app/models/liveModel/ILiveModel.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/match/MatchModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/SettingsWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/popups/game/BettingCountdownOptions.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"
#include "app/views/common/popups/results/MatchEndPopupOptions.hpp"
#include "app/views/common/popups/tutorial/TutorialDialogOptions.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez {

namespace {

constexpr std::string_view LEVEL_UP_TOKEN = "levelup-popup";
/// Above the result popups, below the collection popups.
constexpr int LEVEL_UP_PRIORITY = 2;

}  // namespace

// The tables hold member function pointers keyed by game mode, so routeResult needs no chain of
// conditions: a new mode needs an entry in each table, or its result ends in the warning there.
// The screen is kept by reference and has to outlive this object.
MatchResultRouting::MatchResultRouting(GameScreenMediator& screen)
    : _screen(screen),
      _victoryMatchResults{{std::string(MatchManager::MULTI), &MatchResultRouting::showLiveVictoryResult},
                           {std::string(MatchManager::TUTORIAL), &MatchResultRouting::showTutorialVictoryResult},
                           {std::string(MatchManager::TOURNAMENT), &MatchResultRouting::showTournamentVictoryResult},
                           {std::string(TUTORIAL_WITH_FAKE_MULTIPLAYER), &MatchResultRouting::showTutorialFakeMultiplayerResult},
                           {std::string(MatchManager::SINGLE), &MatchResultRouting::showPracticeVictoryResult}},
      // A lost second tutorial game has no entry of its own: it ends as a tutorial game.
      _defeatMatchResults{{std::string(MatchManager::MULTI), &MatchResultRouting::showLiveDefeatResult},
                          {std::string(MatchManager::TOURNAMENT), &MatchResultRouting::showTournamentDefeatResult},
                          {std::string(MatchManager::SINGLE), &MatchResultRouting::showPracticeDefeatResult},
                          {std::string(MatchManager::TUTORIAL), &MatchResultRouting::showTutorialDefeatResult}},
      _log(Logging::getLogger<MatchResultRouting>()) {}

// Each handler captures this and is registered under the screen's event map as its owner, so this
// object has to live as long as those registrations do. A win and a loss share onMatchEnd and
// differ in the flag alone.
void MatchResultRouting::listen(EventDispatcher& events) {
    const Owner& owner = _screen._eventMap;
    events.listen(owner, PlatformEvent::REDIRECT_TO_LOBBY_DIALOG_SHOWN, [this] { onRedirectBackToLobby(); });
    events.listen(owner, AppEvent::USER_WINS, [this](const MatchEndData& options) { onMatchEnd(options, true); });
    events.listen(owner, AppEvent::USER_LOST, [this](const MatchEndData& options) { onMatchEnd(options, false); });
    events.listen(owner, PlatformEvent::MATCH_COMPLETED, [this](const MatchCompletion& completion) { clearGame(completion); });
    events.listen(owner, PlatformEvent::PLAY_AGAIN, [this](const PopupResult& data) { onPlayAgain(data); });
    events.listen(owner, AnimationEvent::REMATCH_SCENE_READY, [this] { onRematchSceneReady(); });
    events.listen(owner, AppEvent::INITIATE_MATCH, [this] { onMatchInitiated(); });
    events.listen(owner, PlatformEvent::POPUP_ADDED_TO_STAGE, [this](const PopupShown& shown) { onPopupShown(shown); });
}

void MatchResultRouting::onPopupShown(const PopupShown& shown) {
    if (_screen._view == nullptr || shown.popupClass == nullptr) return;
    // The bracket map is where a tournament goes on between its matches: the settings button comes with it.
    const PopupClass* map = _screen._tournamentController ? _screen._tournamentController->tournamentMap() : nullptr;
    // Popup classes are compared by address, so this matches the tournament's own map and nothing
    // derived from it, while the isA test below also accepts scenes derived from EndGameSequence.
    // Without a tournament controller the map is null and is never matched.
    if (map != nullptr && shown.popupClass == map) _screen.showSettings();
    // A result scene draws both players' shelves itself; the map stands over an empty table, whose last match's
    // shelves would show through its bracket. The next match's start shows them again.
    if (shown.popupClass->isA(EndGameSequence::CLASS) || (map != nullptr && shown.popupClass == map))
        _screen._view->setPlayersWidgetsVisible(false);
}

// Covers the three delayed calls made here: the result scene, the fake opponent's avatar and the
// new search. Their callbacks capture this, so none may be left to run once this object is gone. A
// new delayed call belongs in this list too.
void MatchResultRouting::cancelPending() {
    _screen._juggler->remove(_endGameSequenceTimout);
    _screen._juggler->remove(_botAvatarCall);
    _screen._clock->cancel(_newMatchingTimer);
}

// The juggler itself is asked, so there is no separate flag to keep in step when
// onRedirectBackToLobby, onPlayAgain or cancelPending takes the call away.
bool MatchResultRouting::isRoutingPending() const { return _screen._juggler->contains(_endGameSequenceTimout); }

// Shuts the finished match's table down: effects, popup, input and music stop, and the per-match
// state is reset. It does not touch the delayed result scene or the stored end options, so a
// result already on its way still comes.
void MatchResultRouting::clearGame(const MatchCompletion& /*completion*/) {
    GameScreenView* view = _screen._view;
    if (view == nullptr) return;
    StreakNotification::stopAll();
    // The popup on screen (the extra-cards offer, the resign question) goes without its answer.
    _screen._popupManager->removePopup();
    // The listeners go before the buttons are disabled and the settings are hidden, so the view's
    // own handlers are off during those changes. The tournament branch below puts them back.
    view->removeListeners();
    // The casts bring four different button types to one pointer type, as the braced list
    // requires. A view may lack some of these buttons, hence the null test in the loop.
    for (Button* button : {static_cast<Button*>(view->undoBtn().get()), static_cast<Button*>(view->buyCardsBtn().get()),
                           static_cast<Button*>(view->buyUndoBtn().get()), static_cast<Button*>(view->buyJokerBtn().get())}) {
        if (button != nullptr) button->setEnabled(false);
    }
    if (const auto& panel = view->settingsWidget(); panel && panel->resignBtn()) panel->resignBtn()->setEnabled(false);
    view->hideSettings();
    if (const auto& settings = view->settingsBtn()) settings->setIsPressed(false);
    _matchByOpponentLoss = false;
    _screen._relay.clearMatch();
    _screen._soundManager->stopSound(_screen.musicFile());
    // A tournament goes on from this same view: the cards are hidden, but the settings button and
    // the listeners removed above are needed between its matches.
    if (_screen.isMode(MatchManager::TOURNAMENT)) {
        view->setGameHolderVisible(false);
        view->addSettingsButtonToView();
        view->addListeners();
    }
    view->updateSettingsButtonSize(true);
}

// Records the result at once and leaves the showing to routeResult after the delay. The delayed
// call carries just the victory flag; everything else is read from the members when it runs.
void MatchResultRouting::onMatchEnd(const MatchEndData& options, bool victory) {
    _screen._isMatchStarted = false;
    // Arms one low-coins check for this match. onRematchSceneReady uses it up, and
    // onMatchInitiated withdraws it.
    _isNeedToCheckLowCoins = true;
    _matchEndOptions = options;
    // Settled now and not after the delay, because it depends on the tournament's current round,
    // which could have changed by then. For example, a win in a semi-final stores false and later
    // gets the short notice, while a win in the final stores true and gets the full victory
    // sequence.
    _finalRoundWon = victory && _screen.isMode(MatchManager::TOURNAMENT) && _screen._tournamentController &&
                     _screen._tournamentController->isFinalRound();
    // A second result within the delay replaces the first: the old call is removed before its
    // handle is overwritten, so one scene is routed, with the latest options.
    _screen._juggler->remove(_endGameSequenceTimout);
    _endGameSequenceTimout =
        _screen._juggler->delayCall(_screen._eventMap, END_GAME_SEQUENCE_DELAY_S, [this, victory] { routeResult(victory); });
}

void MatchResultRouting::routeResult(bool victory) {
    GameScreenView* view = _screen._view;
    // The delay leaves time for the view to be removed, in which case the result is dropped
    // without a scene.
    if (view == nullptr) return;
    // Both tutorial games run in the same game mode, so the tutorials have to be asked which one
    // this was. It decides the table key below and leaves the players' shelves visible after the
    // second game.
    const bool secondGame = _screen.isMode(MatchManager::TUTORIAL) && _screen._tutorials->isGameInSecondTutorial();
    view->setGameHolderVisible(false);
    if (_screen.isMode(MatchManager::TUTORIAL) && !secondGame) view->setPlayersWidgetsVisible(false);
    const auto& table = victory ? _victoryMatchResults : _defeatMatchResults;
    // The second tutorial game is looked up under its own key first. A win finds
    // showTutorialFakeMultiplayerResult; a loss finds nothing in the defeat table, so the next
    // line searches again by the plain mode and reaches showTutorialDefeatResult.
    auto handler = table.find(secondGame ? TUTORIAL_WITH_FAKE_MULTIPLAYER : std::string_view(_screen._matchManager->gameMode()));
    if (handler == table.end()) handler = table.find(_screen._matchManager->gameMode());
    if (handler != table.end()) {
        (this->*(handler->second))();
    } else {
        _log->warn("no result scene for a {} of game mode {}", victory ? "win" : "loss", _screen._matchManager->gameMode());
    }
    // Runs after the handler, and also when no handler was found. onPlayAgain shows the settings
    // again.
    _screen.hideSettings();
}

// The player is being sent to the lobby, so a result scene still waiting for its delay must not
// open over that dialog. A scene already queued is not affected.
void MatchResultRouting::onRedirectBackToLobby() { _screen._juggler->remove(_endGameSequenceTimout); }

// The flag is cleared before the store is requested, so a scene that reports ready again, even
// during the dispatch, does not ask a second time for the same match.
void MatchResultRouting::onRematchSceneReady() {
    if (!_isNeedToCheckLowCoins) return;
    _isNeedToCheckLowCoins = false;
    _screen._dispatcher->dispatch(StoreEvent::FETCH_LOW_COINS_STORE,
                                  StoreInvocation{std::string(StoreInvocationSourceEnum::INVOCATION_SOURCE_ENG_GAME)});
}

// Once another match has been requested, a rematch scene that becomes ready late must not bring up
// the store for the previous one.
void MatchResultRouting::onMatchInitiated() { _isNeedToCheckLowCoins = false; }

// Queues nothing without a reward item. With one, the collection popup is added, and the reward
// popup joins it when the collections report a reward as available; both wait for the atlas the
// end-game scene uses.
void MatchResultRouting::addCollectedItemsPopups() {
    const IMatchCollections& collections = *_screen._collectionController;
    if (!collections.rewardItem()) return;
    PopupManager& popups = *_screen._popupManager;
    const std::vector<std::string> tokens{std::string(AtlasEnum::END_GAME_SEQUENCE)};
    popups.add(&_screen._popupProvider->collectionPopup(), tokens, std::nullopt, std::nullopt,
               PopupPriorityEnum::COLLECTIONS_POPUP, true, std::make_shared<PopupOptions>());
    if (!collections.isAvailableReward()) return;
    popups.add(&_screen._popupProvider->collectionRewardPopup(), tokens, std::nullopt, std::nullopt,
               PopupPriorityEnum::COLLECTED_REWARD_POPUP, true,
               _matchEndOptions ? std::make_shared<MatchEndPopupOptions>(_matchEndOptions) : nullptr);
}

// Takes the waiting level awards out of the stats model and queues one popup for each level above
// 1. Awards for levels 3, 1 and 2 are sorted to 1, 2, 3, and popups for 2 and 3 are queued.
void MatchResultRouting::addLevelUpPopups() {
    std::vector<SharedJson>& awards = _screen._statsModel->levelAwards();
    std::vector<SharedJson> taken;
    // The swap empties the model's list before any popup is built, so no award is shown twice. It
    // also means isNeedInterruptEgs has to be asked before this method runs, since it looks at the
    // same list.
    taken.swap(awards);
    std::vector<std::shared_ptr<const LevelUpPopupOptions>> levels;
    for (SharedJson& award : taken) levels.push_back(std::make_shared<const LevelUpPopupOptions>(std::move(award)));
    // Each level comes on a reply of its own, and replies can overtake one another: the levels are shown in order.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
    for (auto& options : levels) {
        // The first level is where every player starts: nothing to celebrate.
        if (options->level <= 1) continue;
        // Several levels use the same popup class, so the last argument lets each wait behind
        // another, as the replacing flag does in onPlayAgain. The options are moved out, which
        // leaves null pointers in a vector that is not read again.
        _screen._popupManager->add(&_screen._popupProvider->levelupPopup(), {std::string(LEVEL_UP_TOKEN)}, std::nullopt,
                                   std::nullopt, LEVEL_UP_PRIORITY, true, std::move(options), true);
    }
}

// Only looks and takes nothing: true when a collected item or a level award is waiting to be shown
// between the result scene and the rematch screen.
bool MatchResultRouting::isNeedInterruptEgs() const {
    return _screen._collectionController->rewardItem() != nullptr || !_screen._statsModel->levelAwards().empty();
}

// Makes the stored options complete before a scene uses them: they exist and they hold an award.
// An award that came with the result is kept. What is filled in stays in the member, so later
// readers see the same object.
const MatchEndData& MatchResultRouting::sceneOptions() {
    // A match that ended without a result (the connection idled out) is shown as a plain loss with nothing won.
    if (!_matchEndOptions) {
        _matchEndOptions = std::make_shared<MatchEndOptions>();
        _matchEndOptions->type = LiveModel::WIN_STATUS_NORMAL;
    }
    if (!_matchEndOptions->award) _matchEndOptions->award = MatchAward();
    return _matchEndOptions;
}

void MatchResultRouting::showResultScene(const PopupClass& scene, bool interrupt) {
    // This call comes first because it also creates the options when the match ended without any;
    // the popup options below are built from the member it fills. The flag has to be set before
    // the scene receives them.
    sceneOptions()->needInterruptEgs = interrupt;
    _screen._popupManager->add(&scene, {std::string(AtlasEnum::END_GAME_SEQUENCE), std::string(AtlasEnum::REMATCH_POPUP)},
                               PlatformEvent::PLAY_AGAIN, PlatformEvent::BACK_TO_LOBBY, 5, true,
                               std::make_shared<MatchEndPopupOptions>(_matchEndOptions));
    // With nothing to show in between, the scene is queued alone. Otherwise the order becomes
    // scene, collection and level popups, then the rematch popup.
    if (!interrupt) return;
    // They follow the scene by their priorities once it has made way.
    addCollectedItemsPopups();
    addLevelUpPopups();
    // The live scene's rematch screen comes back after them; the tutorial's own popup closes its game.
    if (&scene == &_screen._popupProvider->tutorialVictorySequence()) return;
    // Gets the same two answers as the scene, so play again and back to lobby work alike from
    // either popup.
    _screen._popupManager->add(&_screen._popupProvider->rematchPopup(),
                               {std::string(AtlasEnum::REMATCH_POPUP), std::string(AtlasEnum::END_GAME_SEQUENCE)},
                               PlatformEvent::PLAY_AGAIN, PlatformEvent::BACK_TO_LOBBY, PopupPriorityEnum::USUAL_POPUP, true,
                               std::make_shared<MatchEndPopupOptions>(_matchEndOptions));
}

void MatchResultRouting::showLiveVictoryResult() {
    // The check is an argument, so it is evaluated before showResultScene starts and while the
    // level awards are still in the model.
    showResultScene(_screen._popupProvider->liveVictorySequence(), isNeedInterruptEgs());
}

void MatchResultRouting::showLiveDefeatResult() {
    showResultScene(_screen._popupProvider->liveDefeatSequence(), isNeedInterruptEgs());
}

std::shared_ptr<TutorialDialogOptions> MatchResultRouting::tutorialTexts(bool firstGame) const {
    // The shared pointer is held in a local so that the raw pointer passed on stays valid for the
    // whole call.
    const std::shared_ptr<const ConfigFeature> feature = _screen._configManager->getFeature(ConfigFeaturesEnum::TUTORIAL_FEATURE);
    return firstGame ? TutorialDialogOptions::firstRoundEnd(feature.get()) : TutorialDialogOptions::secondRoundEnd(feature.get());
}

// The first tutorial game has no result scene: level popups are queued, then a dialog whose
// confirmation reports the tutorial match as completed. The stored end options are not used.
void MatchResultRouting::showTutorialVictoryResult() {
    addLevelUpPopups();
    _screen._popupManager->add(&_screen._popupProvider->endFirstRoundPopup(), {}, AppEvent::TUTORIAL_MATCH_COMPLETED,
                               std::nullopt, PopupPriorityEnum::USUAL_POPUP, true, tutorialTexts(true));
}

void MatchResultRouting::showTutorialFakeMultiplayerResult() {
    // Interrupts whether or not there are awards, because the closing dialog below has to follow
    // the scene. showResultScene recognises this scene and leaves out the rematch popup, so that
    // dialog takes its place.
    showResultScene(_screen._popupProvider->tutorialVictorySequence(), true);
    // It tells the tutorials itself that the game is over, once the popups before it have gone.
    _screen._popupManager->add(&_screen._popupProvider->endSecondRoundPopup(), {}, std::nullopt, std::nullopt,
                               PopupPriorityEnum::USUAL_POPUP, true, tutorialTexts(false));
}

void MatchResultRouting::showTournamentVictoryResult() {
    // A win goes to the screen's end-game popup manager, unlike the other results here, which use
    // the general one.
    PopupManager& popups = *_screen._endGamePopupManager;
    if (_finalRoundWon) {
        // The scene's own mediator answers it: it is queued without events, and nothing else follows it here.
        popups.add(&_screen._popupProvider->tournamentVictorySequence(),
                   {std::string(AtlasEnum::TOURNAMENT_MAP), std::string(AtlasEnum::END_GAME_SEQUENCE),
                    std::string(AtlasEnum::REMATCH_POPUP)},
                   std::nullopt, std::nullopt, PopupPriorityEnum::END_GAME_SEQUENCE, true,
                   std::make_shared<MatchEndPopupOptions>(sceneOptions()));
        return;
    }
    // A round won before the final gets just a notice with a background. It carries no match
    // options and no events, as the tournament itself continues.
    auto notice = std::make_shared<PopupOptions>();
    notice->hasBackground = true;
    popups.add(&_screen._popupProvider->tournamentWinPopup(), {}, std::nullopt, std::nullopt, PopupPriorityEnum::USUAL_POPUP,
               true, std::move(notice));
}

// The scene is queued without events, so its buttons raise neither play again nor back to lobby
// through the popup manager. Level awards are left in the stats model, as in the tournament
// victory.
void MatchResultRouting::showTournamentDefeatResult() {
    _screen._popupManager->add(&_screen._popupProvider->tournamentDefeatSequence(),
                               {std::string(AtlasEnum::END_GAME_SEQUENCE), std::string(AtlasEnum::REMATCH_POPUP)}, std::nullopt,
                               std::nullopt, PopupPriorityEnum::END_GAME_SEQUENCE, true,
                               std::make_shared<MatchEndPopupOptions>(sceneOptions()));
}

// Also ends a lost second tutorial game, through the second lookup in routeResult. Confirming it
// reports the tutorial match as completed, the same event as after a first game won.
void MatchResultRouting::showTutorialDefeatResult() {
    addLevelUpPopups();
    _screen._popupManager->add(&_screen._popupProvider->tutorialGameResult(), {}, AppEvent::TUTORIAL_MATCH_COMPLETED);
}

void MatchResultRouting::showPracticeVictoryResult() {
    addLevelUpPopups();
    _screen._popupManager->add(&_screen._popupProvider->practiceVictoryPopup(), {}, PlatformEvent::PLAY_AGAIN,
                               PlatformEvent::BACK_TO_LOBBY);
}

void MatchResultRouting::showPracticeDefeatResult() {
    addLevelUpPopups();
    // The options are passed as they came, or as null when the match ended without any: unlike the
    // scenes that call sceneOptions, this popup gets no substitute loss.
    _screen._popupManager->add(&_screen._popupProvider->practiceDefeatPopup(), {}, PlatformEvent::PLAY_AGAIN,
                               PlatformEvent::BACK_TO_LOBBY, 0, true,
                               _matchEndOptions ? std::make_shared<MatchEndPopupOptions>(_matchEndOptions) : nullptr);
}

// The playAgain value has three states: true asks for the same opponent, false for a new one, and
// an empty value starts a search at once and marks the match as ended by the opponent's loss. The
// branches depend on their order, since the second tutorial game must be caught before the general
// tutorial case.
void MatchResultRouting::onPlayAgain(const PopupResult& data) {
    if (_screen._view == nullptr) return;
    // The next match is on its way: the results of the last one no longer come over it.
    _screen._juggler->remove(_endGameSequenceTimout);
    const std::string& mode = _screen._matchManager->gameMode();
    if (mode == MatchManager::TUTORIAL && _screen.isTutorialGameTwoStep()) {
        // The second tutorial game's countdown, not part of the game yet, waits for its made-up opponent.
        _screen._popupManager->add(&_screen._popupProvider->secondFTUECountdownPopup(), {}, std::nullopt, std::nullopt,
                                   PopupPriorityEnum::USUAL_POPUP, true, std::make_shared<PopupOptions>());
        // Asking again restarts the wait, so the made-up opponent is requested once.
        _screen._juggler->remove(_botAvatarCall);
        _botAvatarCall = _screen._juggler->delayCall(_screen._eventMap, BOT_AVATAR_DELAY_S,
                                                     [this] { _screen._tutorials->getFakeBotAvatar(); });
    } else if (mode == MatchManager::SINGLE || mode == MatchManager::TUTORIAL) {
        // The next deal is made at once; the countdown opens it.
        _screen._dispatcher->dispatch(AppEvent::MATCH_READY);
        _screen._popupManager->add(&_screen._popupProvider->practiceCountdownPopup(), {}, AppEvent::FINISH_COUNTDOWN,
                                   PlatformEvent::BACK_TO_LOBBY);
    } else if (data.playAgain.value_or(false) && _screen._matchContext->matchingId()) {
        // The same opponent again: the server starts the next match in the same room.
        _screen._popupManager->removePopup();
        // The countdown is added after the queue has been cleared, so the clearing cannot take it
        // away together with the old match's popups.
        _screen._popupManager->clearQueue(1000);
        _screen._popupManager->add(&_screen._popupProvider->bettingLiveCountdownPopup(), {}, std::nullopt,
                                   PlatformEvent::BACK_TO_LOBBY, 0, false, std::make_shared<BettingCountdownOptions>(true));
    } else {
        // An event with no playAgain value sets this to true; true or false in the event sets it
        // to false. clearGame resets it when a match is completed.
        _matchByOpponentLoss = !data.playAgain.has_value();
        const auto& location = _screen._matchManager->location();
        // The id is copied out as a number because the timer below runs later, when the location
        // may have changed. Without a location it is 0.
        const int locationId = location ? location->id() : 0;
        // Reached with false, or with true when there is no matching id to rejoin. The old room is
        // left first and the search starts after a pause; with an empty value the search starts
        // immediately and nothing is disconnected here.
        if (data.playAgain.has_value()) {
            if (_screen._liveModel) _screen._liveModel->disconnectFromServers(false);
            // Pressing again within the pause replaces the waiting search, so two are not started.
            // The controller is tested inside the callback because it may be gone by the time the
            // timer fires.
            _screen._clock->cancel(_newMatchingTimer);
            _newMatchingTimer = _screen._clock->setTimeout(_screen._eventMap, NEW_MATCHING_DELAY_MS, [this, locationId] {
                if (_screen._matchingController) _screen._matchingController->startMatching(locationId);
            });
        } else if (_screen._matchingController) {
            _screen._matchingController->startMatching(locationId);
        }
        // A countdown still up closes through its own confirmation; the new one shows the search.
        IPopup* shown = _screen._popupManager->popup();
        // Decided before the confirmation is sent, since that makes the old countdown close. The
        // result is needed again as the last argument when the new countdown is added.
        const bool replacing = shown != nullptr && isOfClass(&shown->view(), &BettingLiveCountdownPopup::CLASS);
        if (replacing) shown->view().dispatchEvent(PlatformEvent::POPUP_CONFIRMED, PopupResult{});
        // The one that confirmed is still fading out: the new one waits behind it rather than being refused.
        _screen._popupManager->add(&_screen._popupProvider->bettingLiveCountdownPopup(), {}, std::nullopt,
                                   PlatformEvent::BACK_TO_LOBBY, 0, false, nullptr, replacing);
    }
    // Every branch ends here, which undoes the hiding done by routeResult once the next match is
    // being prepared.
    _screen.showSettings();
}

}  // namespace rez

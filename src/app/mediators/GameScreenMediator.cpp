/*
 * Runs one stay of the table screen, from the moment the view is added until it is removed. Adding
 * the view registers the listeners and picks the model by game mode; a countdown event then leads
 * through onCountdownStart to startMatch, which lays out the table, and FINISH_COUNTDOWN opens it
 * for play. The relay, purchases and routing members are called at set points along this path and
 * share the view, the model and the mode tests kept here. Removal silences the model first and
 * ends the registrations last, so a screen added later begins with fresh listeners.
 */
#include "app/mediators/GameScreenMediator.hpp"

#include "app/controllers/IMatchCollections.hpp"
#include "app/controllers/IMatchTutorial.hpp"
#include "app/controllers/IMatchingController.hpp"
#include "app/controllers/TournamentController.hpp"
#include "app/models/IInGameShop.hpp"
#include "app/models/liveModel/ILiveModel.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/models/match/StuckController.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/SettingsWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Stage.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/IRewardJournal.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/SoundManager.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr double MUSIC_FADE_S = 2;
constexpr const char* CONNECTING = "Connecting";
constexpr const char* WAITING_FOR_SERVER = "Waiting for server...";

}  // namespace

// Several needs resolve the same registered name through different interfaces, such as
// "MatchManager" as session and as context. The live model, the matching controller and the
// tournament controller are optional, so test them before use. _mediation is the last member
// declared, so it is built after every need its callbacks use and destroyed before them; keep it
// last.
GameScreenMediator::GameScreenMediator()
    : _log(Logging::getLogger<GameScreenMediator>()),
      _popupProvider(this, "PopupProvider"),
      _popupManager(this, "PopupManager"),
      _endGamePopupManager(this, "EndGamePopupManager"),
      _matchManager(this, "MatchManager"),
      _matchContext(this, "MatchManager"),
      _progressManager(this, "ProgressManager"),
      _practiceModel(this, "PracticeModel"),
      _liveModel(this, "LiveModel", InjectNeed::IfRegistered),
      _matchingController(this, "MatchingController", InjectNeed::IfRegistered),
      _statsModel(this, "StatsModel"),
      _wallet(this, "StatsModel"),
      _collectionController(this, "CollectionController"),
      _stores(this, "StoresModel"),
      _configManager(this, "ConfigManager"),
      _soundManager(this, "SoundManager"),
      _assetManager(this, "AssetsManager"),
      _stuckController(this, "StuckController"),
      _tutorials(this, "TutorialController"),
      _tournamentController(this, "TournamentController", InjectNeed::IfRegistered),
      _juggler(this),
      _clock(this),
      _dispatcher(this),
      _stage(this),
      _mediation(this, GameScreenView::CLASS, &GameScreenMediator::viewAdded, &GameScreenMediator::viewRemoved) {}

GameScreenMediator::~GameScreenMediator() = default;

// The handlers registered in this class capture this, so their owners are ended here even if the
// table was never taken off the stage.
void GameScreenMediator::preDestroy() {
    _eventMap.endRegistrations();
    _pileLandings.endRegistrations();
    _debugCountdown.endRegistrations();
}

// Listeners come first because the practice branch may raise MATCH_READY before this method
// returns, and onCountdownStart must already be listening by then.
void GameScreenMediator::viewAdded(GameScreenView& view) {
    _view = &view;
    registerListeners();
    if (isMode(MatchManager::SINGLE) || isMode(MatchManager::TUTORIAL)) {
        _matchModel = &*_practiceModel;
        _liveMatchModel.reset();
        _dispatcher->listen(_eventMap, AppEvent::MATCH_READY, [this] { onCountdownStart(); });
        // The second tutorial game starts when its countdown raises "match_ready"; every other match at once.
        if (!(isMode(MatchManager::TUTORIAL) && isTutorialGameTwoStep())) _dispatcher->dispatch(AppEvent::MATCH_READY);
    } else {
        // The shared pointer keeps the live model alive while _matchModel is a plain pointer to
        // it. Without a registered live model both are null, and startMatch later returns without
        // doing anything.
        _liveMatchModel = _liveModel ? _liveModel->asMatchModel() : nullptr;
        _matchModel = _liveMatchModel.get();
        _dispatcher->listen(_eventMap, AppEvent::START_COUNTDOWN, [this] { onCountdownStart(); });
    }
    // Raising MATCH_READY can run the whole start of a match, and a model without a spread leaves
    // for the lobby, so the view may already have been removed here.
    if (_view == nullptr) return;
    if (const auto& meter = view.streakMeter()) meter->setVisible(ifNeedToShowStreakMeter());
    const auto& joker = view.buyJokerBtn();
    if (isMode(MatchManager::TUTORIAL)) {
        // The first joker of a tutorial game is free: the button shows no price.
        if (joker) joker->setFreeView(true);
        _dispatcher->dispatch(AppEvent::SHOW_TUTORIAL);
    }
    if (joker) _tutorials->setJokerBtnPosition({joker->x(), joker->y()});
    if (_configManager->isDebug()) {
        _dispatcher->listen(_debugCountdown, AppEvent::FINISH_COUNTDOWN, [this] { onDebugCountdownFinished(); });
    }
}

// Two kinds of registration are made here: stage events are tied to this object and dispatcher
// events to _eventMap. viewRemoved has to undo both, with unlistenAll and endRegistrations, so a
// listener added under another owner needs its own ending there.
void GameScreenMediator::registerListeners() {
    _stage->listen(this, ButtonEvents::TRIGGERED, &GameScreenMediator::onBtnTriggered);
    _relay.listen(*_stage, *_dispatcher);
    _purchases.listen(*_dispatcher);
    _routing.listen(*_dispatcher);
    const Owner& owner = _eventMap;
    _dispatcher->listen(owner, AppEvent::FINISH_COUNTDOWN, [this] { onCountdownFinished(); });
    _dispatcher->listen(owner, PlatformEvent::POPUP_ASSETS_LOADED, [this] { liftSettings(); });
    _dispatcher->listen(owner, PlatformEvent::MATCH_START_DIDNOT_COME, [this] { onMatchStartDidNotCome(); });
    _dispatcher->listen(owner, PlatformEvent::KEY_BACK_PRESSED, [this] { onKeyBackPressed(); });
}

void GameScreenMediator::viewRemoved(GameScreenView& view) {
    removeCheatModeSwitcher();
    _soundManager->stopSound(musicFile());
    // A table left before its match completed takes the match with it: no handler of that model may act on the
    // next one, and no timer of it may run on.
    if (_matchModel != nullptr) _matchModel->endMatchSilently();
    // Cleared only after the model has been silenced, so whatever endMatchSilently sets off still
    // finds the view. _matchModel itself is left as it is.
    if (_view == &view) _view = nullptr;
    if (isLiveMode() && _liveModel) _liveModel->disconnectFromServers(false);
    _routing.cancelPending();
    _relay.clearMatch();
    _eventMap.endRegistrations();
    _debugCountdown.endRegistrations();
    // This also drops the debug switch's listener, which removeCheatModeSwitcher leaves registered
    // on the stage.
    _stage->unlistenAll(*this);
    _isMatchStarted = false;
}

void GameScreenMediator::onBtnTriggered(EventContext& context) { _purchases.onBtnTriggered(context); }

// Reached through MATCH_READY in practice and tutorial games and through START_COUNTDOWN in live
// ones. The streak meter is judged again because the tutorial step may have moved on since the
// view was added.
void GameScreenMediator::onCountdownStart() {
    if (_view == nullptr) return;
    if (isSecondGameStep()) {
        _view->addOpponentProfileWidget();
        if (const auto& opponent = _view->opponentProfileDisplay()) opponent->setAvatar(_matchManager->opponentAvatar());
        if (const auto& meter = _view->streakMeter()) meter->setVisible(ifNeedToShowStreakMeter());
    }
    _view->updateSettingsButtonSize(false);
    liftSettings();
    startMatch();
}

// Relies on its caller having checked _view, which it dereferences at once. The order matters:
// layout first, then avatars and widgets, then store and prices, and the model's own start last,
// when the table is ready to show what it does.
void GameScreenMediator::startMatch() {
    if (_matchModel == nullptr) return;
    GameScreenView& view = *_view;
    _relay.startMatch();
    if (!isMode(MatchManager::TUTORIAL)) _assetManager->disposeDynamicAssets(view.viewToken());
    // The model without a spread sends the player back to the lobby itself.
    const std::optional<rules::Spread> spread = _matchModel->layout();
    // The trip back to the lobby may already have removed the screen, so nothing may touch the
    // view reference after this point.
    if (!spread) return;
    view.setLayout(*spread);
    if (const auto& profile = view.userProfileDisplay()) profile->setAvatar(_matchManager->userAvatar());
    view.setGameHolderVisible(true);
    view.setPlayersWidgetsVisible(true);
    // Tournament matches are left out: only MULTI and the second tutorial game get a reward icon.
    if (const auto& meter = view.streakMeter(); meter && (isMode(MatchManager::MULTI) || isTutorialGameTwoStep())) {
        meter->setRewardIcon(_collectionController->getNextItemToAchieve());
    }
    _statsModel->updateWallet();
    if (const auto& panel = view.settingsWidget(); panel && panel->resignBtn()) panel->resignBtn()->setEnabled(true);
    if (isLiveMode()) {
        if (const auto& opponent = view.opponentProfileDisplay()) opponent->setAvatar(_matchManager->opponentAvatar());
    }
    const std::shared_ptr<LocationData> location = _matchManager->location();
    // The reset comes before the multiplier so that it cannot wipe the new value. A match without
    // a location uses a multiplier of 1. Prices are set on the buttons only after this block, once
    // the store is in its state for the match.
    if (InGameStore* store = _stores->inGameStore().get(); store != nullptr && !isMode(MatchManager::TUTORIAL)) {
        // Tutorial games keep the prices the store has.
        store->reset();
        store->setLocationBoosterMultiplier(location ? location->coinsBoosterMultiplier() : 1);
    }
    _purchases.setButtonsPrices();
    // The casts give the braced list one element type, the buttons' common base. A missing button
    // stays null through the cast and is skipped.
    for (PriceButton* button :
         {static_cast<PriceButton*>(view.buyCardsBtn().get()), static_cast<PriceButton*>(view.buyUndoBtn().get()),
          static_cast<PriceButton*>(view.buyJokerBtn().get())}) {
        if (button != nullptr) button->setEnabled(true);
    }
    view.showResignButton(false);
    _matchModel->startMatch(location);
}

// The popup is removed before the view is tested, so a notice does not stay up when the table has
// already gone.
void GameScreenMediator::onCountdownFinished() {
    // The live countdown or the "Connecting" notice goes without its answer; the practice countdown has gone.
    _popupManager->removePopup();
    if (_view == nullptr) return;
    if (!_view->touchable()) _view->setTouchable(true);
    _view->addListeners();
    _purchases.checkWalletBalance();
    _statsModel->startMatch();
    _statsModel->enabledSynchWithServer(false);
    // An empty name means the match has no location or its location has no music, and then neither
    // call is made. The fade follows the play call because it acts on the sound just started, over
    // MUSIC_FADE_S, that is 2 seconds.
    if (const std::string music = musicFile(); !music.empty()) {
        _soundManager->playSound(music, 0, -1, true);
        _soundManager->fadeSound(music, MUSIC_FADE_S, SoundManager::musicVolume);
    }
    _view->addSettingsButtonToView();
    _relay.updateTip();
    // From here on the Back key can resign; until then onKeyBackPressed ignores it.
    _isMatchStarted = true;
}

// Ends its own registration first, so later countdowns at the same table do not build another
// switch. _isCheatMode outlives the table, and the new switch is set to show the value kept from
// the previous one.
void GameScreenMediator::onDebugCountdownFinished() {
    _debugCountdown.endRegistrations();
    if (_view == nullptr) return;
    removeCheatModeSwitcher();
    _cheatModeSwitcher = std::make_shared<SettingsSwitcher>(_view->viewToken());
    _view->addChild(_cheatModeSwitcher);
    _cheatModeSwitcher->setIsPressed(_isCheatMode);
    // Placed by its centre, as the switch stands.
    const float width = _cheatModeSwitcher->width();
    // With a table 1000 wide and a switch 200 by 40, x is 500 - 100 = 400 and y is 20.
    _cheatModeSwitcher->setPosition(_view->width() / 2 - width / 2, _cheatModeSwitcher->height() / 2);
    _stage->listen(this, SettingsSwitcher::TRIGGERED, &GameScreenMediator::onCheatSwitch);
}

// The listener sits on the stage and so can hear other switches too; the target test lets only
// this one flip the flag.
void GameScreenMediator::onCheatSwitch(EventContext& context) {
    if (!_cheatModeSwitcher || context.target() != _cheatModeSwitcher.get()) return;
    _isCheatMode = !_isCheatMode;
    _log->info("any move is legal: {}", _isCheatMode);
}

// Does nothing without a switch, so it can be called before building one as well as on leaving.
// The switch leaves its parent before preDestroy, and the pointer is dropped last.
void GameScreenMediator::removeCheatModeSwitcher() {
    if (!_cheatModeSwitcher) return;
    _cheatModeSwitcher->removeFromParent();
    _cheatModeSwitcher->preDestroy();
    _cheatModeSwitcher.reset();
}

// Back resigns only in a non-tutorial match whose model is playing and whose countdown has ended.
// Popup classes are compared by address, so both sides must refer to the provider's own object.
void GameScreenMediator::onKeyBackPressed() {
    if (isMode(MatchManager::TUTORIAL) || _matchModel == nullptr || !_matchModel->isPlaying() || !_isMatchStarted) return;
    // A second press is the confirmation's own answer.
    if (_popupManager->popup() != nullptr && _popupManager->popupClass() == &_popupProvider->resignConfirmationPopup()) return;
    _relay.resignMatch();
}

void GameScreenMediator::onMatchStartDidNotCome() {
    auto options = std::make_shared<GenericPopupOptions>();
    options->title = CONNECTING;
    options->text = WAITING_FOR_SERVER;
    options->hasBackground = true;
    _popupManager->add(&_popupProvider->genericPopup(), {}, std::nullopt, std::nullopt, 0, true, std::move(options));
}

// The button may hang on another layer after liftSettings, so it is added again only when its
// parent is not the table.
void GameScreenMediator::showSettings() {
    if (_view == nullptr || !_view->settingsBtn()) return;
    const auto& button = _view->settingsBtn();
    if (button->parent() != _view) _view->addChild(button);
    button->setEnabled(true);
    button->setIsPressed(false);
    button->setVisible(true);
}

// The panel is closed even when the table has no settings button.
void GameScreenMediator::hideSettings() {
    if (_view == nullptr) return;
    if (const auto& button = _view->settingsBtn()) {
        button->setEnabled(false);
        button->setVisible(false);
    }
    _view->hideSettings();
}

void GameScreenMediator::liftSettings() {
    if (_view != nullptr) _view->addSettingsButtonToViewManager();
}

// Asks the session each time instead of keeping the mode from viewAdded, so an answer can change
// if the session's mode changes during the stay.
bool GameScreenMediator::isMode(std::string_view mode) const { return _matchManager->gameMode() == mode; }

bool GameScreenMediator::isLiveMode() const { return isMode(MatchManager::MULTI) || isMode(MatchManager::TOURNAMENT); }

// May be null. The three step tests below then answer false, while ifNeedToShowStreakMeter answers
// true.
const TutorialsEnum* GameScreenMediator::tutorialStep() const { return _tutorials->currentTutorialKey(); }

bool GameScreenMediator::isSecondGameStep() const {
    const TutorialsEnum* step = tutorialStep();
    return step != nullptr && step->isFakeMatchWithBotTutorial();
}

bool GameScreenMediator::isTutorialGameTwoStep() const {
    const TutorialsEnum* step = tutorialStep();
    return step != nullptr && step->tutorialNumber() == TutorialsEnum::SECOND_GAME;
}

bool GameScreenMediator::isStepAfterTutorialGames() const {
    const TutorialsEnum* step = tutorialStep();
    return step != nullptr && step->tutorialNumber() > TutorialsEnum::SECOND_GAME;
}

bool GameScreenMediator::ifNeedToShowStreakMeter() const {
    const TutorialsEnum* step = tutorialStep();
    // Without tutorials the answer is the one after the last step.
    if (step == nullptr) return true;
    // Either condition is enough: a step sorted at or after the named one, or a tutorial id above
    // 7. An id of 8 shows the meter whatever the step's place, while 7 leaves the decision to the
    // sorting.
    return step->toSortingId() >= TutorialsEnum::FTUE2_DISPLAYS_YOUR_OPPONENT_GC.toSortingId() || _tutorials->tutorialId() > 7;
}

std::string GameScreenMediator::musicFile() const {
    const std::shared_ptr<LocationData> location = _matchManager->location();
    return location ? location->musicFile() : std::string();
}

}  // namespace rez

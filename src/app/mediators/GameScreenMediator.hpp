#pragma once

#include <memory>

#include "app/mediators/game/MatchResultRouting.hpp"
#include "app/mediators/game/TablePurchases.hpp"
#include "app/mediators/game/TableRelay.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class EventContext;
class EventDispatcher;
class FrameClock;
class GameScreenView;
class IAffordability;
class IAssetsManager;
class IInGameShop;
class ILiveModel;
class ILogger;
class IMatchCollections;
class IMatchContext;
class IMatchSession;
class IMatchSettings;
class IMatchTutorial;
class IMatchWallet;
class IMatchingController;
class IRewardJournal;
class ISoundManager;
class MatchModel;
class PopupManager;
class PracticeModel;
class SettingsSwitcher;
class Stage;
class StuckController;
class TournamentController;
class TutorialsEnum;
class WallClock;

/// Runs the table screen ("GameScreenMediator"): between the table's arrival and its removal it chooses the model
/// the screen plays on, starts each match, opens it at the end of its countdown, plays the location's music, and
/// answers the Back key and the settings button.
///
/// Its other jobs lie with collaborators: `TableRelay` turns touches into moves and the model's events into the
/// table's operations, `TablePurchases` prices, charges and books the in-match purchases and keeps the buttons'
/// looks, and `MatchResultRouting` freezes the table at the end of a match, routes the outcome to its result
/// popups and starts the next match. Every listener and timer they register belongs to the table's stay, so
/// nothing of a match outlives the screen.
class GameScreenMediator final : public Wireable {
public:
    GameScreenMediator();
    ~GameScreenMediator() override;

    void preDestroy() override;

    /// The table screen on the stage, or none.
    GameScreenView* view() const { return _view; }
    /// The model the screen plays on; it is kept when the screen goes.
    MatchModel* matchModel() const { return _matchModel; }
    /// The debug switch's state: every touched layout card counts as a legal move.
    bool isCheatMode() const { return _isCheatMode; }
    /// The any-move switch on the table, once the first countdown of a debug session has ended.
    const std::shared_ptr<SettingsSwitcher>& cheatModeSwitcher() const { return _cheatModeSwitcher; }
    bool isMatchStarted() const { return _isMatchStarted; }
    const TableRelay& relay() const { return _relay; }
    const MatchResultRouting& routing() const { return _routing; }

private:
    friend class MatchResultRouting;
    friend class TablePurchases;
    friend class TableRelay;

    void viewAdded(GameScreenView& view);
    void viewRemoved(GameScreenView& view);
    void registerListeners();

    void onCountdownStart();
    void startMatch();
    void onCountdownFinished();
    void onDebugCountdownFinished();
    void onCheatSwitch(EventContext& context);
    void onKeyBackPressed();
    void onMatchStartDidNotCome();
    void onBtnTriggered(EventContext& context);

    /// The settings button back on the table, enabled, unpressed and visible.
    void showSettings();
    /// The settings button disabled and hidden, its panel closed.
    void hideSettings();
    /// The settings button handed to the main layer, above a popup that is about to show.
    void liftSettings();
    void removeCheatModeSwitcher();

    // What the collaborators read.
    bool isMode(std::string_view mode) const;
    bool isLiveMode() const;
    const TutorialsEnum* tutorialStep() const;
    /// The current step is one of the six of the second tutorial game.
    bool isSecondGameStep() const;
    /// The current step belongs to tutorial game 2 (the collection steps included).
    bool isTutorialGameTwoStep() const;
    /// The current step comes after the tutorial games.
    bool isStepAfterTutorialGames() const;
    bool ifNeedToShowStreakMeter() const;
    /// The location's music; none without a location.
    std::string musicFile() const;

    std::shared_ptr<ILogger> _log;
    GameScreenView* _view = nullptr;
    MatchModel* _matchModel = nullptr;
    /// Keeps a live match's model while the screen plays on it.
    std::shared_ptr<MatchModel> _liveMatchModel;
    /// The listeners and timers of the table's stay.
    Owner _eventMap;
    /// The landings on the pile, heard from a match's start to its completion.
    Owner _pileLandings;
    /// The one-shot listener of the debug switch's first countdown.
    Owner _debugCountdown;
    bool _isCheatMode = false;
    std::shared_ptr<SettingsSwitcher> _cheatModeSwitcher;
    bool _isMatchStarted = false;

    TableRelay _relay{*this};
    TablePurchases _purchases{*this};
    MatchResultRouting _routing{*this};

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<PopupManager> _popupManager;
    Inject<PopupManager> _endGamePopupManager;
    Inject<IMatchSession> _matchManager;
    Inject<IMatchContext> _matchContext;
    Inject<IRewardJournal> _progressManager;
    Inject<PracticeModel> _practiceModel;
    Inject<ILiveModel> _liveModel;
    Inject<IMatchingController> _matchingController;
    Inject<IMatchWallet> _statsModel;
    Inject<IAffordability> _wallet;
    Inject<IMatchCollections> _collectionController;
    Inject<IInGameShop> _stores;
    Inject<IMatchSettings> _configManager;
    Inject<ISoundManager> _soundManager;
    Inject<IAssetsManager> _assetManager;
    Inject<StuckController> _stuckController;
    Inject<IMatchTutorial> _tutorials;
    /// Whether a won tournament match was the final, and which popup is the bracket map.
    Inject<TournamentController> _tournamentController;
    Inject<FrameClock> _juggler;
    Inject<WallClock> _clock;
    Inject<EventDispatcher> _dispatcher;
    Inject<Stage> _stage;
    Mediation<GameScreenView> _mediation;
};

}  // namespace rez

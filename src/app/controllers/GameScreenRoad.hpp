#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Owner.hpp"
#include "engine/wiring/Inject.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class AbstractPopupProvider;
class CollectionController;
class EventDispatcher;
class FrameClock;
class IGameMode;
class IFirstTimeLoading;
class IGameStartTutorial;
class ILogger;
class IMatchContext;
class IMatchingController;
class ITournamentJoin;
class PopupManager;
class ScreenSwitcher;
class Wireable;

/// How the application controller brings the player to the table. The table's tokens are extended by the
/// selected location's background, music and collection pictures; a "Loading" popup covers a load that takes
/// time, and once the files are in, the countdown of the game mode is queued before the table replaces the
/// current screen. The Loading popup goes whenever the load ends, loaded, failed or replaced by another screen,
/// whether it is on screen or still waits in the queue; behind the first tutorial game's offer there is none.
class GameScreenRoad {
public:
    static constexpr std::string_view LOADING_POPUP_TITLE = "Loading";
    static constexpr std::string_view LOADING_POPUP_MESSAGE = "It will take several seconds";
    /// Seconds from the table's files to the request for the second tutorial game's opponent.
    static constexpr double FAKE_BOT_DELAY = 5;

    /// Its needs are filled when `owner`, the controller, is wired; it asks `screens` for the table.
    GameScreenRoad(Wireable& owner, ScreenSwitcher& screens);
    ~GameScreenRoad();
    GameScreenRoad(const GameScreenRoad&) = delete;
    GameScreenRoad& operator=(const GameScreenRoad&) = delete;

    /// Hears "go to gamescreen" and the end of the table's load for the whole run. Called before any screen is
    /// asked for, so that its handlers of the load run before the switch.
    void start();
    void stop();

    /// The tutorial game that a lobby request leads to: a practice location, then the table.
    void startTutorialGame();
    /// Asks for the table with the selected location's files.
    void gotoGameScreen();
    /// A screen has come: the Loading popup has nothing left to cover.
    void screenShown();

    /// Whether the Loading popup is on screen, loading or waiting in the queue.
    bool holdsLoadingPopup() const;

private:
    void onGoToGame();
    void onGameScreenAssetsLoaded();
    void onGameScreenAssetsFailed();
    void queueCountdown();
    void showLoadingPopup();
    void removeLoadingPopup();

    ScreenSwitcher& _screens;
    Owner _listeners;
    std::shared_ptr<ILogger> _log;
    /// The options of the Loading popup's request, by which the queue knows it; none while there is none.
    SharedPopupOptions _loadingPopup;

    Inject<EventDispatcher> _events;
    Inject<FrameClock> _juggler;
    Inject<IMatchContext> _match;
    Inject<IGameMode> _gameMode;
    Inject<CollectionController> _collections;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IGameStartTutorial> _tutorials;
    Inject<IMatchingController> _matching;
    Inject<IFirstTimeLoading> _firstTime;
    Inject<ITournamentJoin> _tournament;
};

}  // namespace rez

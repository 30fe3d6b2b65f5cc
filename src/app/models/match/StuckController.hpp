#pragma once

#include <memory>

#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class FrameClock;
class IAffordability;
class IGameApiService;
class IInGameShop;
class ILogger;
class IMatchSession;
class IMatchSettings;
class IMatchTracking;
class MatchModel;

/// Whether the player, and in live play the opponent, is stuck (no draw card, no move, gold cards still
/// missing), and the end-game timer that runs while the practice player, or both live players, are stuck.
/// It offers the extra cards once a match, tells the ribbons, and tells the game server the player's state.
/// Registered as "StuckController"; it serves one match at a time and speaks to the screen by events only.
class StuckController : public Wireable {
public:
    /// The end-game timer's length when the configuration has no "game_timers" feature (none known yet, or
    /// one that lacks it): long enough for the extra-cards offer to run its course first.
    static constexpr int DEFAULT_END_GAME_TIMER_S = 30;

    StuckController();
    ~StuckController() override;

    /// Answers a declined extra-cards offer with the player's ribbon.
    void postConstruct() override;
    void preDestroy() override;

    /// A match is prepared on `matchModel`: neither player is stuck and no offer was made. A timer still
    /// running from the last match stops without a word.
    void prepareMatch(MatchModel& matchModel);
    /// The match opens: both ribbons and the timer's banner go, whatever the last match left on the screen.
    void startMatch();
    /// Forgets `matchModel` if it is the one served, stopping its timer without a word.
    void releaseMatch(const MatchModel& matchModel);

    /// Works out the player's state afresh, acts on a change, and returns it.
    bool checkIfPlayerStuck();
    bool isPlayerStuck() const { return _playerStuck; }
    bool isOpponentStuck() const { return _opponentStuck; }
    /// The live models tell the opponent's state.
    void setOpponentStuck(bool stuck);
    /// Whether the wallet pays the in-match store's extra cards; false while there is no such store.
    bool canBuyPlusFiveCards();
    /// No end-game timer is running: none started, it ran out, or it was hidden.
    bool isTimeOut() const { return !_stuckTimer.active(); }

private:
    bool isLiveMode() const;
    void onShowPlayerStuckRibbon();
    void onStateChanged();
    void updateEndGameTimer();
    void showEndGameTimer();
    int endGameTimerSeconds() const;
    void onTimerComplete();
    void hideEndGameTimer(bool paused);
    MatchModel* matchModel() const;

    std::shared_ptr<ILogger> _log;
    MatchModel* _matchModel = nullptr;
    OwnerLink _matchModelLife;
    bool _playerStuck = false;
    bool _opponentStuck = false;
    bool _noMovesPopupWasAlreadyShown = false;
    /// On the frame clock: the timer pauses with the game while it is in the background.
    ClockHandle _stuckTimer;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<FrameClock> _juggler;
    Inject<IMatchSettings> _config;
    Inject<IMatchSession> _match;
    Inject<IGameApiService> _gameApi;
    Inject<IAffordability> _wallet;
    Inject<IInGameShop> _stores;
    Inject<IMatchTracking> _tracking;
};

}  // namespace rez

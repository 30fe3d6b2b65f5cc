#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/liveModel/OpponentProgress.hpp"
#include "app/models/match/MatchModel.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "platform/services/gameserverapi/GameApiRequest.hpp"

namespace rez {

class AbstractPopupProvider;
class ClassDescriptor;
class DisplayObject;
class IGameApiService;
class ILayoutApi;
class ILiveMatchSession;
class IMatchTutorial;
class IMatchingApi;
class IURLRequestManager;
class IViewsProvider;
class JsonReader;
class LiveLayoutLoader;
class PopupManager;
class PromiseHelper;
struct CurrentViewChange;
struct GameApiMessage;
struct MatchInitiation;

/// The rules of a live one-against-one match with the game server's side of it: it prepares the layout the
/// server names, tells the server it is ready once the layout is prepared and the countdown's betting
/// animation is over, deals on the countdown and takes the entrance fee at the start, numbers and sends every
/// step (holding them while the connection is down), pings a quiet match, gives a matching that finds no match
/// up, follows the opponent's progress, sees the end of the match itself, proposes the result and turns the
/// server's decision into the result events. The facade "LiveModel" makes, wires and owns it.
class LiveModelMulti : public MatchModel {
public:
    /// `liveCountdown` is the class of the live countdown popup, none while the game has none.
    explicit LiveModelMulti(const ClassDescriptor* liveCountdown = nullptr);
    ~LiveModelMulti() override;

    /// Listens to the game server, the back end and the countdown, and reads the start failure time-out.
    void postConstruct() override;
    /// Every registration and timer of the model ends.
    void preDestroy() override;

    /// The layout the server named, as prepared; none until it is.
    std::optional<rules::Spread> layout() override;
    void startMatch(const std::shared_ptr<LocationData>& location) override;
    void moveCard(int cardId) override;
    void doPile() override;
    void undo() override;
    /// The result comes with the server's answer; offline the player goes back to the lobby.
    void resign() override;
    /// The table went before the match completed: besides the rules engine's handlers, the tick and the start
    /// watch stop.
    void endMatchSilently() override;

    /// Leaves the game server and the matching, and clears the match context (with its location when asked).
    virtual void disconnectFromServers(bool clearLocation = false);
    /// Tells the game server that the player is ready.
    void notifyMatchReady();

    /// The match is over as far as connection handling goes: also before the first match.
    bool isMatchEnded() const { return _isMatchEnded; }
    int oppStreakNum() const { return _opponent.streakNum(); }
    int oppGoldenCardsNum() const { return _opponent.goldenCardsNum(); }
    bool isCardCollectedByUserFirst(int cardId) const { return _opponent.isCardCollectedByUserFirst(cardId); }
    /// The opponent of the current matching, as the match context holds it.
    virtual std::optional<std::string> opponentId() const;
    /// Steps waiting for the connection; none outside a match.
    const std::optional<std::vector<GameApiRequest>>& stepQueue() const { return _stepQueue; }
    /// The start failure time-out, in seconds.
    int matchStartFailedTimeout() const { return _matchStartFailedTimeout; }

protected:
    void onMatchCompleted(const MatchCompletion& completion) override;
    /// Ends the match when either side holds every gold card or both are stuck, and proposes the result.
    void checkMatchEnd() override;

    virtual void onGameMessage(const GameApiMessage& message);
    void sendStep(int id = -1);
    void getMatchLayout(const std::string& lid);
    void startMatchingTimeout();
    void stopMatchingTimeout();
    void analyzeOpponentStep(const JsonReader& step);
    /// The server's decision of the match.
    virtual void analyzeServerMatchEnd(const JsonReader& params);
    /// The match is over for the connection handling, with no result to propose.
    void markMatchEnded() { _isMatchEnded = true; }
    /// Marks the match ended and sends the proposed result a moment later.
    void sendEndMatch(GameApiParams params);
    /// The award the result shows for a match that earned `matchAward`: that award itself.
    virtual MatchAward shownAward(const MatchAward& matchAward) { return matchAward; }
    /// A new match is ready on the server: what was prepared for an earlier one is forgotten, "match ready" is
    /// raised, and "match_ready" waits for both the countdown and this match's layout.
    void armMatchPrepared();
    /// This match's layout is prepared and the ready handshake has had its chance.
    virtual void onLayoutPrepared() {}
    bool isLayoutPrepared() const { return _layout.has_value(); }
    void onServerStep(const JsonReader& params);

    OpponentProgress& opponent() { return _opponent; }
    bool isGameServerConnected() const;
    /// The game server; none in builds that play no live match.
    IGameApiService* gameApi() const { return _gameApi.get(); }
    ILiveMatchSession& liveSession() const { return *_session; }
    WallClock& wallClock() const { return *_wallClock; }

private:
    void onServerMatchReady(const JsonReader& params);
    void onServerCountdown();
    void onServerMatchStart();

    void onConnectionResumed();
    void onLayoutLoaded(rules::Spread spread);
    /// The layout could not be had: the match cannot start.
    void failMatchStart(const std::string& reason);
    void onBettingAnimComplete();
    void tryMatchReady();
    void onSuitableMatchingFound();
    void onMatchingFinished();
    void onOpponentLeftRoom();
    void onMatchInitiated(const MatchInitiation& initiation);
    void onBettingPopupClosed();
    void onCurrentViewChanged(const CurrentViewChange& change);
    void setConnected(bool connected);

    void onMatchingTimeoutComplete();
    void startTimer();
    void stopTimer();
    void onTimerEvent();
    void cancelStartTimers();
    void dropWaiter();
    bool isGameScreen() const;
    bool isLiveCountdownOnScreen() const;

    const ClassDescriptor* _liveCountdown;
    OpponentProgress _opponent;
    bool _isCurrPlayerWantPlayAgain = false;
    bool _isOpponentWantPlayAgain = false;
    int _stepNum = 0;
    int _stepTime = 0;
    std::optional<std::vector<GameApiRequest>> _stepQueue;
    TimerHandle _matchTimer;
    TimerHandle _matchingTimeout;
    TimerHandle _startWatch;
    TimerHandle _startFailure;
    TimerHandle _endMessage;
    std::unique_ptr<LiveLayoutLoader> _loader;
    std::optional<rules::Spread> _layout;
    bool _layoutReady = false;
    bool _bettingAnimationComplete = false;
    std::unique_ptr<PromiseHelper> _checkMatchPreparedPromise;
    WallClock::Milliseconds _receiveCountDownTime = 0;
    int _matchStartFailedTimeout = 0;
    bool _isMatchEnded = true;
    std::weak_ptr<DisplayObject> _currentView;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<IGameApiService> _gameApi;
    Inject<ILayoutApi> _layoutApi;
    Inject<IMatchingApi> _matchingApi;
    Inject<IURLRequestManager> _urlManager;
    Inject<ILiveMatchSession> _session;
    Inject<IMatchTutorial> _tutorials;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<PopupManager> _popupManager;
    Inject<IViewsProvider> _views;
    Inject<WallClock> _wallClock;
    Bound<bool> _isConnected;
};

}  // namespace rez

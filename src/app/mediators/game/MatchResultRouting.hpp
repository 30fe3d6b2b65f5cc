#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ClockHandle.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class EventDispatcher;
class GameScreenMediator;
class ILogger;
struct MatchCompletion;
struct MatchEndOptions;
struct MatchInitiation;
struct PopupShown;
struct TutorialDialogOptions;

/// The end of a match on the game screen: the table freezes when the match completes, the outcome is routed
/// three seconds later to the result popups of its game mode (with the collection and level-up popups that go
/// with them), the low-coins store is asked for once per match end, and "play again" starts the next match on the
/// same table. Nothing it has pending outlives the table.
class MatchResultRouting {
public:
    /// How long the table shows the end of a match before its results.
    static constexpr double END_GAME_SEQUENCE_DELAY_S = 3;
    /// How long the second tutorial game's countdown waits before its made-up opponent is fetched.
    static constexpr double BOT_AVATAR_DELAY_S = 5;
    /// The pause between leaving a live match and asking for a new opponent.
    static constexpr WallClock::Milliseconds NEW_MATCHING_DELAY_MS = 2000;
    /// The routing key of the second tutorial game, which is never a game mode.
    static constexpr std::string_view TUTORIAL_WITH_FAKE_MULTIPLAYER = "tutorial_with_fake_multiplayer";

    explicit MatchResultRouting(GameScreenMediator& screen);

    void listen(EventDispatcher& events);
    /// Forgets what waits for the table: the routing, the bot's profile and the new matching.
    void cancelPending();

    /// The handler each game mode's outcome goes to, by game mode (the second tutorial game's key when it has one).
    const std::map<std::string, void (MatchResultRouting::*)(), std::less<>>& victoryMatchResults() const {
        return _victoryMatchResults;
    }
    const std::map<std::string, void (MatchResultRouting::*)(), std::less<>>& defeatMatchResults() const {
        return _defeatMatchResults;
    }
    bool isRoutingPending() const;
    bool matchByOpponentLoss() const { return _matchByOpponentLoss; }

private:
    using ResultHandler = void (MatchResultRouting::*)();

    void clearGame(const MatchCompletion& completion);
    void onMatchEnd(const MatchEndData& options, bool victory);
    void routeResult(bool victory);
    void onRedirectBackToLobby();
    void onRematchSceneReady();
    void onMatchInitiated();
    void onPlayAgain(const PopupResult& data);
    void onPopupShown(const PopupShown& shown);

    /// Queues, behind the result scene, the album when an item was won in this match and the reward popup when
    /// that item gives something.
    void addCollectedItemsPopups();
    /// Queues a level-up popup for each level the player reached since the last results, oldest first.
    void addLevelUpPopups();
    void showLiveVictoryResult();
    void showLiveDefeatResult();
    /// The first tutorial game won: the level-ups, then the dialog that leads on to the second game.
    void showTutorialVictoryResult();
    /// The second tutorial game won: its result scene with what follows it, then the dialog that closes the game.
    void showTutorialFakeMultiplayerResult();
    /// The texts of the dialog after the first or the second tutorial game: the built-in ones, or the tutorial
    /// settings' while the feature is on.
    std::shared_ptr<TutorialDialogOptions> tutorialTexts(bool firstGame) const;
    /// Queues a live or tutorial result scene, which makes way after its refill screen when popups follow it.
    void showResultScene(const PopupClass& scene, bool interrupt);
    /// Whether popups follow the result scene: an item was won in this match, or levels were reached.
    bool isNeedInterruptEgs() const;
    void showTutorialDefeatResult();
    /// A won final gets the tournament's scene with the cup; a won earlier round the short notice over the map.
    void showTournamentVictoryResult();
    void showTournamentDefeatResult();
    /// The options the scenes are given: a plain loss with nothing won when the match ended without a result.
    const MatchEndData& sceneOptions();
    void showPracticeVictoryResult();
    void showPracticeDefeatResult();

    GameScreenMediator& _screen;
    std::map<std::string, ResultHandler, std::less<>> _victoryMatchResults;
    std::map<std::string, ResultHandler, std::less<>> _defeatMatchResults;
    MatchEndData _matchEndOptions;
    ClockHandle _endGameSequenceTimout;
    ClockHandle _botAvatarCall;
    TimerHandle _newMatchingTimer;
    /// Whether the win being routed was the tournament's final, read when the win came: the round moves on in the
    /// seconds before the results are shown.
    bool _finalRoundWon = false;
    bool _isNeedToCheckLowCoins = true;
    bool _matchByOpponentLoss = false;
    std::shared_ptr<ILogger> _log;
};

}  // namespace rez

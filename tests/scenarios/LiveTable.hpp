#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/BotScripts.hpp"
#include "engine/core/Owner.hpp"
#include "platform/events/EventData.hpp"
#include "rules/Solver.hpp"
#include "rules/Spread.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/PracticeTable.hpp"

namespace rez {
class BettingLiveCountdownPopup;
class LiveModelMulti;
class LobbyOneVsOneScreenView;
}  // namespace rez

namespace rez::test {

/// A live match of the real game as a player meets it: PLAY in the lobby, the live countdown, then the table's cards
/// touched where they show, with the live model's rules to hold the touches against. It hears what the game heard of
/// the match's end: the game server's "match.end" and the outcome the game raised from it.
class LiveTable {
public:
    /// The outcome the game raised: "user wins" or "user lost", with its options.
    struct Outcome {
        bool won = false;
        MatchEndData options;
    };

    explicit LiveTable(GameRun& game);

    /// PLAY in the lobby, until the live countdown shows on the table.
    bool pressPlay(const LobbyOneVsOneScreenView& lobby);
    /// Until the server's "match.start" has opened the table for touches.
    bool started(double maxSeconds = 40);
    /// The live countdown on screen, or none.
    BettingLiveCountdownPopup* countdown() const;

    LiveModelMulti& model() const;
    /// The table's screen, popups and cards, which a live match shares with practice.
    PracticeTable& table() { return _table; }

    /// Plays `steps` by touch, letting each card land; false when a touch finds nothing to touch, or the rules
    /// did not take the step.
    bool play(const std::vector<rules::Step>& steps);
    /// Runs until the game has raised an outcome; false after `maxSeconds`.
    bool awaitOutcome(double maxSeconds);

    const std::vector<nlohmann::json>& serverEnds() const { return _serverEnds; }
    const std::vector<Outcome>& outcomes() const { return _outcomes; }
    /// What the game heard of its opponent once the server had ended the match, in order: "match offer is
    /// recieved", "match ready" and "opponent has left the room".
    const std::vector<std::string>& afterTheEnd() const { return _afterTheEnd; }

private:
    bool tapDraw();

    GameRun& _game;
    PracticeTable _table;
    Owner _listener;
    std::vector<nlohmann::json> _serverEnds;
    std::vector<Outcome> _outcomes;
    std::vector<std::string> _afterTheEnd;
};

/// The bots that sit down from now on end their match as `way` says, `pauseMs` after their cue (the end, or the
/// player's offer); the rest of their style stays as the server has it.
void scriptBotRematch(DevServer& server, devserver::BotStyle::Rematch way, std::int64_t pauseMs);

/// The player's coins and XP in the server's books, read as the server's threads let the books be read.
std::int64_t coinsInBooks(DevServer& server, std::int64_t player);
std::int64_t xpInBooks(DevServer& server, std::int64_t player);

/// A spread of the server's pool with plain cards only, which the solver wins and which a player who draws the
/// whole pile first ends stuck on with fewer than four gold cards; empty when the pool has none.
std::string plainSpread(DevServer& server);
/// How the server's bot plays a match, quick and without slips.
enum class Bot { DrawsOnce, WinningWay, DrawThenPlayToStuck, ResignsAfterTwoSteps };
/// A bot that never slips nor dawdles, playing as `bot` says on `spread`.
devserver::BotStyle quickBot(Bot bot, const rules::Spread& spread);

/// The game server deals `layout` in its next match.
void dealNext(DevServer& server, const std::string& layout);

/// What the game server booked for the player's live matches, in coins: fees taken, prizes paid, fees given back.
struct LiveBookings {
    std::int64_t fees = 0;
    std::int64_t prizes = 0;
    std::int64_t refunds = 0;
    bool operator==(const LiveBookings&) const = default;
};
LiveBookings liveBookings(DevServer& server, std::int64_t player);

/// A spread of the server's pool, as its file is served.
rules::Spread poolSpread(DevServer& server, const std::string& layoutId);

// The bot's scripts, as the development server's helpers make them.
using devserver::drawThenPlayToStuck;
using devserver::scriptOf;

}  // namespace rez::test

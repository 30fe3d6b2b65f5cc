#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "app/controllers/TournamentController.hpp"
#include "app/enums/ETournamentRoomStatus.hpp"
#include "app/enums/ETournamentRound.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/tournament/TournamentRoomModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/endgame/TournamentCupIcon.hpp"
#include "app/views/common/endgame/TournamentDefeatSequence.hpp"
#include "app/views/common/endgame/TournamentVictorySequence.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/common/popups/results/TournamentWinPopup.hpp"
#include "app/views/common/popups/tournament/TournamentMapPopup.hpp"
#include "app/views/common/tournament/FinalPanel.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/UserAvatar.hpp"
#include "rules/Solver.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

/// The development server's cheaper tournament location, open from level 3.
constexpr int SPHINX_CUP = 6;
constexpr const char* ROUND_NAMES[] = {"quarter-final", "semi-final", "final"};

/// What the player does in a round's match.
enum class Play {
    /// Follows the solver to the fourth gold card while the bot draws once and waits.
    Win,
    /// Touches nothing while the bot follows the solver.
    Lose,
    /// Resigns through the table's settings.
    Resign,
    /// The game server closes the connection in the middle of the match.
    Drop,
};
/// What goes wrong before the first match.
enum class Before { Nothing, JoinFails, DropOnTheMap };
/// What the player chooses on the tournament's result.
enum class After { Lobby, PlayAgain };

struct TournamentCase {
    const char* name;
    Before before;
    /// The rounds the player reaches, in order: the tournament ends at the first that is not a win.
    std::vector<Play> rounds;
    After after = After::Lobby;
    /// The player's experience at the start, when not the least of the tournaments' level, and whether the
    /// tournament's experience brings a new level.
    std::int64_t xp = 0;
    bool newLevel = false;
};

/// A screen the tournament is pictured on, and the ending of its pictures' names.
struct Screen {
    const char* suffix;
    int width;
    int height;
    int dpi;
};

std::int64_t journalOf(DevServer& server, std::int64_t player, const char* type) {
    std::lock_guard lock(server.backend().mutex());
    return server.books().journalCoins(player, type);
}

/// A player who has reached the tournaments, from the tournament lobby through the bracket of the development
/// server's game server: its seven bots, its seven rooms and its books.
class TournamentRun {
public:
    TournamentRun(DevServer& server, Device& device) : _server(server), _device(device) {}

    /// A new guest who has `xp` when the game starts again, in the tournament lobby.
    bool reachTheTournamentLobby(std::int64_t xp) {
        {
            GameRun first(_server, _device);
            if (logInAsNewGuest(first) == nullptr) return false;
            _player = playerOf(first);
        }
        if (!raiseToTournamentLevel(_server, _player)) return false;
        if (xp > 0) {
            std::lock_guard lock(_server.backend().mutex());
            devserver::Books::Player record = _server.books().player(_player);
            record.xp = xp;
            _server.books().savePlayer(record);
        }
        game = std::make_unique<GameRun>(_server, _device);
        const auto oneVsOne = startAgain(*game);
        if (oneVsOne == nullptr || !game->tap(*oneVsOne->switchToTournamentLobbyBtn())) return false;
        const auto lobby = awaitLobby<LobbyTournamentScreenView>(*game);
        if (lobby == nullptr || lobby->location() == nullptr || lobby->location()->id() != SPHINX_CUP) return false;
        events().listen(_watcher, PlatformEvent::BACK_TO_LOBBY, [this] { ++backToLobby; });
        return true;
    }

    WiringContainer& container() { return game->root().container(); }
    EventDispatcher& events() { return game->root().events(); }
    TournamentController& controller() { return container().get<TournamentController>("TournamentController"); }
    MobilePopupManager& popups() { return container().get<MobilePopupManager>("PopupManager"); }
    MobilePopupManager& endGamePopups() { return container().get<MobilePopupManager>("EndGamePopupManager"); }
    UserStatsModel& stats() { return container().get<UserStatsModel>("StatsModel"); }
    std::int64_t player() const { return _player; }
    std::string uid() const { return std::to_string(_player); }

    template <class View>
    static View* shown(const MobilePopupManager& queue) {
        IPopup* popup = queue.popup();
        return popup != nullptr ? dynamic_cast<View*>(&popup->view()) : nullptr;
    }
    template <class View>
    View* await(const MobilePopupManager& queue, double seconds) {
        game->runUntil([&queue] { return shown<View>(queue) != nullptr; }, seconds);
        return shown<View>(queue);
    }
    TournamentMapPopup* map() { return shown<TournamentMapPopup>(popups()); }
    bool inLobby() { return currentScreenAs<LobbyScreenView>(*game) != nullptr; }
    bool dialogShown(std::string_view title) {
        const auto* dialog = shown<GenericPopup>(popups());
        return dialog != nullptr && dialog->title() == title;
    }

    /// PLAY in the tournament lobby: the fee check, the table, the join and the login, until the map shows.
    bool pressPlay() {
        const auto lobby = currentScreenAs<LobbyTournamentScreenView>(*game);
        if (lobby == nullptr || !game->tap(*lobby->playBtn())) return false;
        return game->runUntil([&] { return map() != nullptr; }, 30);
    }

    /// The player's room in the round, once it seats both players with their profiles and their arrival is over.
    std::shared_ptr<TournamentRoomModel> ownRoom(int round) {
        static constexpr int FIRST_OF_ROUND[] = {0, 4, 6};
        static constexpr int ROOMS_OF_ROUND[] = {4, 2, 1};
        for (int pos = FIRST_OF_ROUND[round]; pos < FIRST_OF_ROUND[round] + ROOMS_OF_ROUND[round]; ++pos) {
            const auto room = std::dynamic_pointer_cast<TournamentRoomModel>(controller().rooms()[static_cast<std::size_t>(pos)]);
            if (room && (room->uid0() == uid() || room->uid1() == uid())) return room;
        }
        return nullptr;
    }
    /// Until the map shows the round with the player seated against a profile and both arrivals in his room
    /// played, and nothing waits to take the map's place. The bots of the other rooms take their time (a match of
    /// two stuck bots waits for its end-game timer), so an arrival elsewhere may still be playing, up to the round's
    /// countdown, which closes the map: waiting for every room would race with it.
    bool mapSettledAt(int round) {
        return game->runUntil(
            [&] {
                const auto room = ownRoom(round);
                return map() != nullptr && popups().queueLength() == 0 && room && room->uid0Avatar() && room->uid1Avatar() &&
                       room->uid0AnimationSeconsLeft() <= 0 && room->uid1AnimationSeconsLeft() <= 0;
            },
            90);
    }

    /// Resigns through the table's settings and confirms it.
    void resign(LiveTable& live) {
        ASSERT_TRUE(live.table().tapButton(live.table().view()->settingsBtn().get()));
        game->run(0.3);
        ASSERT_TRUE(game->tap("Resign"));
        // A tournament asks over the table's results' layer.
        ASSERT_TRUE(game->runUntil([&] { return shown<ResignConfirmationPopup>(endGamePopups()) != nullptr; }, 3));
        game->run(0.5);
        ASSERT_TRUE(game->tap("Resign"));
    }

    void admin(const nlohmann::json& request) {
        std::lock_guard lock(_server.backend().mutex());
        const devserver::ApiReply reply = _server.backend().admin(request);
        EXPECT_EQ(reply.status, 200) << request.dump() << ": " << reply.body.dump();
    }
    void drop() { admin({{"game_server", {{"drop", "plain"}, {"uid", uid()}}}}); }
    void failTheNextJoin() {
        std::lock_guard lock(_server.backend().mutex());
        _server.backend().faults().answerStatus(500, 1, "jt");
    }

    /// Until the wallet the game shows holds what the books hold.
    bool walletOnTheBooks() {
        return game->runUntil([&] { return stats().balance() == coinsInBooks(_server, _player); }, 30);
    }

    std::unique_ptr<GameRun> game;
    int backToLobby = 0;

private:
    DevServer& _server;
    Device& _device;
    std::int64_t _player = 0;
    Owner _watcher;
};

/// Plays one round's match as the case says; the result it came to: "victory", "defeat" or "lobby".
std::string playRound(TournamentRun& run, Play play, const rules::Spread& spread) {
    GameRun& game = *run.game;
    LiveTable live(game);
    // The round's own countdown first: until it comes the table still holds the last round's end.
    if (!game.runUntil([&] { return live.countdown() != nullptr; }, 40) || !live.started(20)) {
        ADD_FAILURE() << "the match did not start";
        return {};
    }
    switch (play) {
        case Play::Win: EXPECT_TRUE(live.play(rules::solve(spread).steps)); break;
        case Play::Lose: break;
        case Play::Resign:
            game.run(2);
            run.resign(live);
            break;
        case Play::Drop:
            game.run(2);
            run.drop();
            // The match goes on on the table; its end finds no server to answer it.
            game.expectError("has no match.end responce");
            EXPECT_TRUE(live.play(rules::solve(spread).steps));
            break;
    }
    if (play == Play::Drop) {
        bool dialog = false;
        const bool left = game.runUntil(
            [&] {
                dialog = dialog || run.dialogShown("Connection Lost");
                return run.inLobby();
            },
            40);
        EXPECT_TRUE(dialog) << "no \"Connection Lost\" on the way to the lobby";
        return left ? "lobby" : std::string();
    }
    if (!live.awaitOutcome(60)) {
        ADD_FAILURE() << "no outcome of the match";
        return {};
    }
    return live.outcomes().back().won ? "victory" : "defeat";
}

/// Plays the case's tournament on a screen of that size; with `pictures`, each map and result is pictured under
/// names that begin with it and end with the screen's suffix.
void runTournament(const TournamentCase& c, const Screen& screen, const char* pictures = nullptr) {
    DevServer server;
    const std::string layout = plainSpread(server);
    ASSERT_FALSE(layout.empty());
    const rules::Spread spread = poolSpread(server, layout);
    Device device;
    device.width = screen.width;
    device.height = screen.height;
    device.dpi = screen.dpi;
    TournamentRun run(server, device);
    ASSERT_TRUE(run.reachTheTournamentLobby(c.xp));
    GameRun& game = *run.game;
    int shot = 0;
    const auto picture = [&](const char* name) {
        if (pictures != nullptr) game.picture(fmt::format("{}-{:02}-{}{}", pictures, ++shot, name, screen.suffix));
    };
    // The seven rooms' news come together, as a bracket's do.
    game.expectError("Income messages streak from SMARTFOX!!!");
    const std::int64_t player = run.player();
    const int level = server.backend().design().levelFor(xpInBooks(server, player)).level;
    const std::optional<devserver::GameDesign::Stake> stake = server.backend().design().tournamentStake(SPHINX_CUP, level);
    ASSERT_TRUE(stake);

    if (c.before == Before::JoinFails) {
        run.failTheNextJoin();
        game.expectError("status 500");
        const auto lobby = currentScreenAs<LobbyTournamentScreenView>(game);
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(game.tap(*lobby->playBtn()));
        ASSERT_TRUE(game.runUntil([&] { return run.backToLobby > 0; }, 30)) << "the failed join leads nowhere";
        ASSERT_NE(awaitLobby<LobbyScreenView>(game), nullptr);
        EXPECT_EQ(run.map(), nullptr);
        EXPECT_EQ(journalOf(server, player, "entrance_fee"), 0) << "no fee without a seat";
        EXPECT_TRUE(run.walletOnTheBooks());
        EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
        return;
    }

    ASSERT_NO_FATAL_FAILURE(dealNext(server, layout));
    ASSERT_TRUE(run.pressPlay()) << "no map after the login";
    ASSERT_TRUE(run.mapSettledAt(0));
    // The location's cup over the final, its halos running from the start.
    ASSERT_NE(run.map()->finalPanel()->cup(), nullptr);
    EXPECT_NE(run.map()->finalPanel()->cup()->halos(), nullptr);
    picture("map-quarter-final");
    EXPECT_TRUE(game.runUntil([&] { return journalOf(server, player, "entrance_fee") == -stake->fee; }, 5));

    if (c.before == Before::DropOnTheMap) {
        run.drop();
        bool dialog = false;
        ASSERT_TRUE(game.runUntil(
            [&] {
                dialog = dialog || run.dialogShown("Connection Lost");
                return run.inLobby();
            },
            40))
            << "not back in the lobby";
        EXPECT_TRUE(dialog) << "no \"Connection Lost\" on the way to the lobby";
        EXPECT_EQ(run.map(), nullptr);
        EXPECT_EQ(journalOf(server, player, "entrance_fee"), -stake->fee);
        EXPECT_TRUE(run.walletOnTheBooks()) << run.stats().balance() << " shown, " << coinsInBooks(server, player) << " booked";
        EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
        return;
    }

    std::string result;
    std::size_t round = 0;
    for (; round < c.rounds.size(); ++round) {
        SCOPED_TRACE(ROUND_NAMES[round]);
        const Play play = c.rounds[round];
        // The bot waits while the player wins, resigns or loses the connection, and wins when he does nothing.
        server.setBotStyle(quickBot(play == Play::Lose ? Bot::WinningWay : Bot::DrawsOnce, spread));
        if (round > 0) {
            ASSERT_NO_FATAL_FAILURE(dealNext(server, layout));
            ASSERT_TRUE(run.mapSettledAt(static_cast<int>(round))) << "the map does not show the next round";
            // The map follows the other rooms: every room that fed this round has its winner on it.
            const int fed = round == 1 ? 4 : 6;
            for (int pos = 0; pos < fed; ++pos) {
                const auto room = run.controller().rooms()[static_cast<std::size_t>(pos)];
                const bool feeds = round == 2 || pos / 2 == run.ownRoom(1)->pos() - 4;
                if (!feeds) continue;
                EXPECT_EQ(&room->status(), &ETournamentRoomStatus::MATCH_FINISHED) << "room " << pos;
                EXPECT_NE(room->title().find(" Wins"), std::string::npos) << "room " << pos << ": " << room->title();
            }
            const auto table = currentScreenAs<GameScreenView>(game);
            ASSERT_NE(table, nullptr);
            EXPECT_FALSE(table->userProfileDisplay()->visible()) << "the last match's shelves show through the map";
            // The last arrival's fade-in outlasts its seat's window; the countdown may close the map before.
            if (!game.runUntil([&] { return run.map() == nullptr; }, 1.8)) picture(round == 1 ? "map-semi-final" : "map-final");
        }
        EXPECT_EQ(run.controller().tournamentRound().toInt(), static_cast<int>(round));
        result = playRound(run, play, spread);
        if (result != "victory") break;
        if (round + 1 < c.rounds.size()) {
            // Each round's win is a short notice, and the map comes back over the table.
            EXPECT_NE(run.await<TournamentWinPopup>(run.endGamePopups(), 5), nullptr);
            EXPECT_EQ(journalOf(server, player, "tournament_prize"), 0) << "no prize before the final";
            if (round == 0) {
                game.run(1);
                picture("round-win");
            }
        }
    }
    ASSERT_FALSE(result.empty());
    const bool cupWon = result == "victory";
    EXPECT_EQ(cupWon, round == 3);

    // The result: the cup over its prize after the final, "Lost!" after any other end of a match.
    TournamentEndGameSequence* scene = nullptr;
    if (cupWon) {
        scene = run.await<TournamentVictorySequence>(run.endGamePopups(), 6);
        game.run(3.1);
        picture("victory-cup");
    } else if (result == "defeat") {
        scene = run.await<TournamentDefeatSequence>(run.popups(), 6);
    }
    if (result != "lobby") {
        ASSERT_NE(scene, nullptr) << "no result scene";
        ASSERT_TRUE(game.runUntil([&] { return scene->isRematchSceneReady(); }, 30));
        game.run(0.5);
        picture(cupWon ? "victory-buttons" : "defeat-buttons");
        EXPECT_EQ(journalOf(server, player, "tournament_prize"), cupWon ? stake->payout() : 0);
        const int leftBefore = run.backToLobby;
        if (c.after == After::PlayAgain) {
            ASSERT_TRUE(game.tap(*scene->playNewTournament()));
            // A new level comes first; closing it lets the join go on.
            const bool levelUp = game.runUntil([&] { return TournamentRun::shown<LevelUpPopup>(run.popups()) != nullptr; }, 3);
            EXPECT_EQ(levelUp, c.newLevel);
            if (levelUp) {
                game.run(LevelUpPopup::READY_AFTER_S);
                ASSERT_TRUE(game.tap(*TournamentRun::shown<LevelUpPopup>(run.popups())->continueBtn()));
            }
            ASSERT_TRUE(game.runUntil([&] { return run.map() != nullptr; }, 30)) << "Play Again brings no new tournament";
            EXPECT_TRUE(run.mapSettledAt(0));
            EXPECT_TRUE(game.runUntil([&] { return journalOf(server, player, "entrance_fee") == -2 * stake->fee; }, 5))
                << "the new tournament takes its fee";
            EXPECT_EQ(run.backToLobby, leftBefore);
        } else {
            ASSERT_TRUE(game.tap(*scene->backToLobby()));
            ASSERT_NE(awaitLobby<LobbyScreenView>(game), nullptr);
            EXPECT_EQ(journalOf(server, player, "entrance_fee"), -stake->fee) << "one fee for the whole tournament";
        }
    }
    EXPECT_TRUE(run.walletOnTheBooks()) << run.stats().balance() << " shown, " << coinsInBooks(server, player) << " booked";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

class TournamentScenario : public ::testing::TestWithParam<TournamentCase> {};

// A whole tournament of the real game against the development server's bracket, as the case's player plays it: the
// map at the login and after each won round, each match on the table, the tournament's result and what the player
// chooses there. The fee is taken once, when the player is seated; the prize only for a won final; and the wallet
// the game shows ends as the books hold it.
TEST_P(TournamentScenario, RunsToItsEndWithTheWalletOnTheBooks) { runTournament(GetParam(), Screen{"", 1280, 720, 160}); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tournaments, TournamentScenario, ::testing::Values(
    // A match that plays no card earns nothing: no new level.
    TournamentCase{"loses_the_quarter_final_and_plays_again", Before::Nothing, {Play::Lose}, After::PlayAgain},
    // One experience point short of level 5, which changes no location: the won round's experience brings it, and
    // it shows before the new join.
    TournamentCase{"loses_the_semi_final_and_plays_again_after_a_new_level", Before::Nothing, {Play::Win, Play::Lose},
                   After::PlayAgain, 699, true},
    // At the start of level 8, whose 700 points two won rounds do not fill.
    TournamentCase{"loses_the_final_and_plays_again", Before::Nothing, {Play::Win, Play::Win, Play::Lose}, After::PlayAgain,
                   2200},
    TournamentCase{"resigns", Before::Nothing, {Play::Resign}},
    TournamentCase{"loses_the_connection_in_a_match", Before::Nothing, {Play::Drop}},
    TournamentCase{"loses_the_connection_on_the_map", Before::DropOnTheMap, {}},
    TournamentCase{"cannot_join", Before::JoinFails, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class TournamentRoadScenario : public ::testing::TestWithParam<Screen> {};

// The two ends of a tournament on each screen shape, pictured for the tour: the map at each round as the rooms play
// on, the round's win, and the cup, or "Lost!" after the semi-final.
TEST_P(TournamentRoadScenario, WinsTheCup) {
    runTournament(TournamentCase{"wins_the_cup", Before::Nothing, {Play::Win, Play::Win, Play::Win}}, GetParam(),
                  "60-tournament-cup");
}
TEST_P(TournamentRoadScenario, LosesTheSemiFinal) {
    runTournament(TournamentCase{"loses_the_semi_final", Before::Nothing, {Play::Win, Play::Lose}}, GetParam(),
                  "61-tournament-lost");
}

INSTANTIATE_TEST_SUITE_P(Screens, TournamentRoadScenario,
                         ::testing::Values(Screen{"", 1920, 1080, 160}, Screen{"-4x3", 1024, 768, 132},
                                           Screen{"-phone", 1136, 640, 326}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace rez::test

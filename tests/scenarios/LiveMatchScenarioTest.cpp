#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <mutex>

#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

/// What the player does once the match has started.
enum class Play { WinningWay, Nothing, DrawThenPlayToStuck, Resign };
/// Whom the server's "match.end" names the winner.
enum class Winner { Player, Bot, Nobody };

struct OutcomeCase {
    const char* name;
    Play player;
    Bot bot;
    bool won;
    bool tie;
    int mer;
    Winner winner;
    /// What the game server books besides the fee: the prize less the tip, or the fee back.
    bool prizePaid;
    bool feeBack;
};

class LiveMatchOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// A guest plays a live match against the server's bot to its end. The server's one "match.end" decides it, the game
// raises that outcome on the table, and the books move as the match says: the fee at the start, then the prize less
// the tip to the winner, and nothing on a tie. Back in the lobby the wallet shows what the books hold.
TEST_P(LiveMatchOutcome, EndsAsTheServerDecidesWithTheWalletAsTheBooks) {
    const OutcomeCase& c = GetParam();
    DevServer server;
    const std::string layout = plainSpread(server);
    ASSERT_FALSE(layout.empty());
    const rules::Spread spread = poolSpread(server, layout);
    server.setBotStyle(quickBot(c.bot, spread));
    ASSERT_NO_FATAL_FAILURE(dealNext(server, layout));

    Device device;
    GameRun game(server, device);
    const auto lobby = logInAsNewGuest(game);
    ASSERT_NE(lobby, nullptr);
    const std::int64_t player = playerOf(game);
    const std::int64_t before = coinsInBooks(server, player);
    const std::optional<devserver::GameDesign::Stake> stake = server.backend().design().stake(lobby->location()->id());
    ASSERT_TRUE(stake);

    LiveTable live(game);
    ASSERT_TRUE(live.pressPlay(*lobby));
    ASSERT_TRUE(live.started());
    // The fee goes at the start, from the books and from what the table shows alike.
    EXPECT_TRUE(game.runUntil([&] { return coinsInBooks(server, player) == before - stake->fee; }, 2));
    EXPECT_EQ(live.table().coins(), before - stake->fee);
    const std::string botId = live.model().opponentId().value_or("");
    ASSERT_FALSE(botId.empty());

    switch (c.player) {
        case Play::WinningWay: ASSERT_TRUE(live.play(rules::solve(spread).steps)); break;
        case Play::DrawThenPlayToStuck: ASSERT_TRUE(live.play(*drawThenPlayToStuck(spread))); break;
        case Play::Nothing: break;
        case Play::Resign:
            game.run(2);
            ASSERT_TRUE(live.table().tapButton(live.table().view()->settingsBtn().get()));
            game.run(0.3);
            ASSERT_TRUE(game.tap("Resign"));
            ASSERT_TRUE(game.runUntil([&] { return live.table().popupIs(ResignConfirmationPopup::CLASS); }, 3));
            game.run(0.5);
            ASSERT_TRUE(game.tap("Resign"));
            break;
    }
    // Two stuck players wait for the end-game timer before the end is proposed.
    ASSERT_TRUE(live.awaitOutcome(90));
    // The table as it stands once the last gold cards have flown, before the results take it away.
    game.run(2.5);
    game.picture(std::string("live-table-") + c.name);
    // A second decision would have come by now.
    game.run(2.5);

    // One decision, which the game took as it came.
    nlohmann::json decided = {{"mer", c.mer}, {"wt", c.tie ? 0 : 1}};
    if (c.winner != Winner::Nobody) decided["wuid"] = c.winner == Winner::Player ? std::to_string(player) : botId;
    EXPECT_EQ(live.serverEnds(), std::vector<nlohmann::json>{decided});
    ASSERT_EQ(live.outcomes().size(), 1u);
    const LiveTable::Outcome& outcome = live.outcomes().front();
    EXPECT_EQ(outcome.won, c.won);
    ASSERT_NE(outcome.options, nullptr);
    EXPECT_EQ(outcome.options->isWin, c.won);
    EXPECT_EQ(outcome.options->isTie, c.tie);
    EXPECT_EQ(outcome.options->type, c.tie ? 0 : 1);
    EXPECT_EQ(outcome.options->reason, c.mer);
    EXPECT_FALSE(live.model().isPlaying());
    EXPECT_TRUE(live.model().isMatchEnded());
    // The table still shows both sides' gold as they stood at the end.
    EXPECT_EQ(live.table().view()->userProfileDisplay()->activatedCount(), live.model().goldenCardsNum());
    EXPECT_EQ(live.table().view()->opponentProfileDisplay()->activatedCount(), live.model().oppGoldenCardsNum());
    // A normal end's winner holds every gold card.
    if (c.mer == 1 && c.winner == Winner::Player) {
        EXPECT_EQ(live.model().goldenCardsNum(), live.model().goldenCardsTotal());
    } else if (c.mer == 1 && c.winner == Winner::Bot) {
        EXPECT_EQ(live.model().oppGoldenCardsNum(), live.model().goldenCardsTotal());
    }

    // The books hold the fee, and the prize less the tip or the fee back as the decision says; the coins that the
    // match's game actions earned on the way are booked besides.
    const LiveBookings booked{-stake->fee, c.prizePaid ? stake->payout() : 0, c.feeBack ? stake->fee : 0};
    EXPECT_TRUE(game.runUntil([&] { return liveBookings(server, player) == booked; }, 5));

    // Home, as the result scenes lead: "back to lobby".
    game.root().events().dispatch(PlatformEvent::BACK_TO_LOBBY);
    ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(game), nullptr);
    EXPECT_TRUE(game.runUntil([&] { return live.table().coins() == coinsInBooks(server, player); }, 10))
        << live.table().coins() << " shown, " << coinsInBooks(server, player) << " booked";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    LiveMatchScenario, LiveMatchOutcome,
    ::testing::Values(
        OutcomeCase{"win", Play::WinningWay, Bot::DrawsOnce, true, false, 1, Winner::Player, true, false},
        OutcomeCase{"loss", Play::Nothing, Bot::WinningWay, false, false, 1, Winner::Bot, false, false},
        OutcomeCase{"tie", Play::DrawThenPlayToStuck, Bot::DrawThenPlayToStuck, false, true, 1, Winner::Nobody, false, false},
        OutcomeCase{"player_resigns", Play::Resign, Bot::DrawsOnce, false, false, 2, Winner::Bot, false, false},
        OutcomeCase{"bot_resigns", Play::Nothing, Bot::ResignsAfterTwoSteps, true, false, 2, Winner::Player, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

/// Gives up the search with the live countdown's close button, as soon as it shows, and comes back to the lobby.
void giveUp(GameRun& game, LiveTable& live, double maxSeconds) {
    ASSERT_TRUE(game.runUntil([&] { return live.countdown() != nullptr && live.countdown()->isCloseButtonShown(); }, maxSeconds));
    game.run(0.5);
    ASSERT_TRUE(game.tap(*live.countdown()->closeButton()));
    ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(game), nullptr);
}

// The close button of the live countdown comes while the opponent is searched for, and leads back to the lobby. The
// search has ended: no bot comes for the player later, and nothing is booked.
TEST(LiveMatchScenario, GivingUpTheSearchLeavesForTheLobbyWithNothingBooked) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    const auto lobby = logInAsNewGuest(game);
    ASSERT_NE(lobby, nullptr);
    const std::int64_t player = playerOf(game);
    const std::int64_t before = coinsInBooks(server, player);

    LiveTable live(game);
    ASSERT_TRUE(live.pressPlay(*lobby));
    ASSERT_TRUE(live.countdown()->isSearching());
    ASSERT_NO_FATAL_FAILURE(giveUp(game, live, server.backend().design().matching().botAfterMs / 1000.0));
    game.run(server.backend().design().matching().botAfterMs / 1000.0 + 10);
    EXPECT_NE(currentScreenAs<LobbyOneVsOneScreenView>(game), nullptr);
    {
        // The matching that was given up waits for no bot: none is paired with the player, however long it waits.
        std::lock_guard lock(server.backend().mutex());
        server.backend().matchmaking().tick();
        EXPECT_EQ(server.backend().matchmaking().pairing(1), nullptr) << "a bot came for a search given up";
    }
    EXPECT_FALSE(game.root().container().get<MatchManager>("MatchManager").matchingId().has_value());
    EXPECT_EQ(coinsInBooks(server, player), before);
    EXPECT_EQ(live.table().coins(), before);
    EXPECT_TRUE(live.serverEnds().empty());
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// Once an opponent is found the close button goes; when that opponent never comes to the room, the pairing falls
// through and the close button comes back, and the player can give up then.
TEST(LiveMatchScenario, AnOpponentWhoNeverComesCanBeGivenUpOnceTheMatchingFinished) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    const auto lobby = logInAsNewGuest(game);
    ASSERT_NE(lobby, nullptr);
    const std::int64_t player = playerOf(game);
    const std::int64_t before = coinsInBooks(server, player);
    // Another player asks for a match at the same place and never connects to the game server.
    {
        std::lock_guard lock(server.backend().mutex());
        const std::int64_t absent = server.books().createPlayer("absent-player", 1000, 0);
        ASSERT_EQ(server.backend().matchmaking().start(absent, {{"loc", lobby->location()->id()}}).status, 200);
    }

    LiveTable live(game);
    ASSERT_TRUE(live.pressPlay(*lobby));
    auto& match = game.root().container().get<MatchManager>("MatchManager");
    ASSERT_TRUE(game.runUntil([&] { return match.opponentId().has_value(); }, 5));
    game.run(5);
    ASSERT_NE(live.countdown(), nullptr);
    EXPECT_FALSE(live.countdown()->isCloseButtonShown()) << "the close button stays while an opponent is coming";
    // The news rides on the next reply, which comes at the usual pace once the opponent was found.
    const double fallsThrough =
        static_cast<double>(server.backend().design().matching().partnerWaitMs + ServerApiService::USUAL_POLLING_FREQUENCY) /
        1000;
    ASSERT_NO_FATAL_FAILURE(giveUp(game, live, fallsThrough));
    EXPECT_EQ(coinsInBooks(server, player), before);
    EXPECT_EQ(live.table().coins(), before);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// The opponent leaves the room while the live countdown stands, before the match has started: the player is told so,
// the game looks for a new opponent on its own, and the match is played against the next one. Nothing is booked for
// the match that never began.
TEST(LiveMatchScenario, AnOpponentWhoLeavesDuringTheCountdownIsToldAndReplacedByANewOne) {
    DevServer server;
    const devserver::BotStyle staying = server.botStyle();
    devserver::BotStyle leaving = staying;
    leaving.leaveBeforeReady = true;
    server.setBotStyle(leaving);
    Device device;
    GameRun game(server, device);
    const auto lobby = logInAsNewGuest(game);
    ASSERT_NE(lobby, nullptr);
    const std::int64_t player = playerOf(game);
    const std::optional<devserver::GameDesign::Stake> stake = server.backend().design().stake(lobby->location()->id());
    ASSERT_TRUE(stake);

    LiveTable live(game);
    Owner ear;
    bool left = false;
    game.root().events().listen(ear, PlatformEvent::OPPONENT_LEFT_ROOM, [&] { left = true; });
    ASSERT_TRUE(live.pressPlay(*lobby));
    ASSERT_TRUE(game.runUntil([&] { return left; }, 60)) << "the bot never left";
    auto& match = game.root().container().get<MatchManager>("MatchManager");
    const std::string firstBot = live.model().opponentId().value_or("");
    // The next bot stays for the match.
    server.setBotStyle(staying);

    const auto told = [&] {
        const auto* notice = dynamic_cast<const GenericPopup*>(live.table().popups().popup());
        return notice != nullptr && notice->title() == "Opponent\nDisconnected";
    };
    ASSERT_TRUE(game.runUntil(told, 2)) << "the departure was not told";
    game.run(0.5);
    game.picture("live-opponent-left-in-the-countdown");
    EXPECT_FALSE(match.matchingId().has_value()) << "the matching with the opponent who left is over";

    ASSERT_TRUE(live.started(60)) << "no new match";
    EXPECT_NE(live.model().opponentId().value_or(""), firstBot);
    EXPECT_TRUE(game.runUntil([&] { return liveBookings(server, player).fees == -stake->fee; }, 2))
        << "one fee, for the match played";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controllers/AppController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/endgame/GameResultWidget.hpp"
#include "app/views/common/endgame/LiveDefeatSequence.hpp"
#include "app/views/common/endgame/LiveVictorySequence.hpp"
#include "app/views/common/endgame/ResultBar.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/display/Image.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/Stats.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

/// How the player goes through the result.
enum class Through { Watching, TappingEveryScreen };

struct ResultCase {
    const char* name;
    Bot bot;
    Through through;
    bool won;
    bool tie;
    /// The screen the match is played on.
    int width;
    int height;
};

EndGameSequence* shownScene(GameRun& game) {
    auto& popups = game.root().container().get<MobilePopupManager>("PopupManager");
    IPopup* shown = popups.popup();
    return shown != nullptr ? dynamic_cast<EndGameSequence*>(&shown->view()) : nullptr;
}

/// The lower edge of the top bar's plank on the screen.
float topBarBottom(GameRun& game) {
    const auto overlay = game.root().container().get<AppController>("AppController").topBarAndStreams();
    const auto bar = overlay ? overlay->topBar() : nullptr;
    return bar ? bar->localToGlobal({0, 0}).y + bar->barHeight() : 0;
}

float rightOf(const DisplayObject& object) {
    const Rect rect = object.bounds(nullptr);
    return rect.x + rect.width;
}

float bottomOf(const DisplayObject& object) {
    const Rect rect = object.bounds(nullptr);
    return rect.y + rect.height;
}

class MatchResult : public ::testing::TestWithParam<ResultCase> {};

// A live match ends, and three seconds later its result scene plays: the banner over both shelves, the purple bar
// counting the match's XP and coins, the refill of the top bar, and the rematch screen with its buttons, laid out
// so that nothing hides the header on a desktop's, a laptop's or a phone's screen. Watched, or hurried by a tap on
// every screen, it ends with the coins and XP that the top bar shows equal to the server's books.
TEST_P(MatchResult, ShowsTheResultAndEndsWithTheBooksOnTheTopBar) {
    const ResultCase& c = GetParam();
    DevServer server;
    const std::string layout = plainSpread(server);
    ASSERT_FALSE(layout.empty());
    const rules::Spread spread = poolSpread(server, layout);
    server.setBotStyle(quickBot(c.bot, spread));
    ASSERT_NO_FATAL_FAILURE(dealNext(server, layout));

    Device device;
    device.width = c.width;
    device.height = c.height;
    GameRun game(server, device);
    const auto lobby = logInAsNewGuest(game);
    ASSERT_NE(lobby, nullptr);
    const std::int64_t player = playerOf(game);

    LiveTable live(game);
    ASSERT_TRUE(live.pressPlay(*lobby));
    ASSERT_TRUE(live.started());
    if (c.bot == Bot::DrawThenPlayToStuck) {
        ASSERT_TRUE(live.play(*drawThenPlayToStuck(spread)));
    }
    ASSERT_TRUE(live.awaitOutcome(90));
    ASSERT_EQ(live.outcomes().size(), 1u);
    ASSERT_EQ(live.outcomes().front().won, c.won);

    // Three seconds after the end the scene of the outcome is up.
    ASSERT_TRUE(game.runUntil([&] { return shownScene(game) != nullptr; }, 4));
    EndGameSequence* scene = shownScene(game);
    EXPECT_EQ(scene->classDescriptor(), c.won ? &LiveVictorySequence::CLASS : &LiveDefeatSequence::CLASS);
    ASSERT_NE(scene->matchEndOptions(), nullptr);
    EXPECT_EQ(scene->matchEndOptions()->isTie, c.tie);
    const MatchAward award = scene->award();
    const bool interrupted = scene->matchEndOptions()->needInterruptEgs;
    EXPECT_FALSE(scene->isRematchSceneReady());
    game.run(1.5);
    game.picture(std::string("result-congrats-") + c.name);
    // The Back key does nothing while the scene animates.
    game.pressBack();
    game.run(0.1);
    EXPECT_EQ(shownScene(game), scene);

    if (c.through == Through::TappingEveryScreen) {
        // Each tap skips to the next screen; the refill's claims are made on the way.
        for (int tap = 0; tap < 3 && shownScene(game) == scene; ++tap) {
            game.tapAt({10, 10});
            game.run(0.3);
        }
    } else {
        game.run(4.5);
        game.picture(std::string("result-bar-") + c.name);
        // The header stands clear of the bar.
        const auto& name = scene->resultWidget()->playerName();
        ASSERT_NE(name, nullptr);
        EXPECT_LE(bottomOf(*name), scene->resultBar()->bounds(nullptr).y);
        game.run(1.5);
    }
    if (interrupted) {
        // Popups follow: the scene makes way after its refill without an answer.
        ASSERT_TRUE(game.runUntil([&] { return shownScene(game) == nullptr; }, 20));
    } else {
        ASSERT_TRUE(game.runUntil([&] { return scene->isRematchSceneReady(); }, 20));
        game.run(1);
        game.picture(std::string("result-rematch-") + c.name);
        ASSERT_NE(scene->homeBtn(), nullptr);
        EXPECT_TRUE(scene->homeBtn()->visible());
        EXPECT_EQ(scene->xp(), award.xpTotal());
        // The titles are not hidden under the top bar, and the two buttons stand apart.
        const auto& title = scene->resultWidget()->playerTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->bounds(nullptr).y, topBarBottom(game) - 0.5f);
        EXPECT_GE(scene->playNewBtn()->bounds(nullptr).x - rightOf(*scene->playAgainBtn()), 10.0f);
    }

    // What the top bar shows is what the books hold, before the lobby puts the real values back.
    auto& stats = game.root().container().get<UserStatsModel>("StatsModel");
    EXPECT_TRUE(game.runUntil([&] { return stats.balance() == coinsInBooks(server, player); }, 5))
        << stats.balance() << " shown, " << coinsInBooks(server, player) << " booked";
    EXPECT_TRUE(game.runUntil([&] { return stats.userStats()->xp == xpInBooks(server, player); }, 5))
        << stats.userStats()->xp << " shown, " << xpInBooks(server, player) << " booked";

    if (!interrupted) {
        game.pressBack();
        ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(game), nullptr);
        EXPECT_EQ(stats.balance(), coinsInBooks(server, player));
    }
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    MatchResultScenario, MatchResult,
    ::testing::Values(ResultCase{"win", Bot::ResignsAfterTwoSteps, Through::Watching, true, false, 1280, 720},
                      ResultCase{"loss_tapped", Bot::WinningWay, Through::TappingEveryScreen, false, false, 1920, 1080},
                      ResultCase{"tie", Bot::DrawThenPlayToStuck, Through::Watching, false, true, 1136, 640}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rez::test

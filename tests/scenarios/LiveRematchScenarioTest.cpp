#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "devserver/BotStyle.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

/// How long the scripted bot waits after the end before its rematch move: well inside the results' first seconds.
constexpr std::int64_t BOT_PAUSE_MS = 1'500;
/// Long enough after the end for the bot's move to have reached the game.
constexpr double AFTER_THE_END_SECONDS = 4;

struct RematchCase {
    const char* name;
    devserver::BotStyle::Rematch way;
    std::vector<std::string> heard;
};

class LiveRematchWay : public ::testing::TestWithParam<RematchCase> {};

// The bot's rematch is scripted for the next match; the bot resigns that match at once. After the end the game still
// sits in the room with the bot and hears what the bot does without waiting for the player: its offer, its leaving,
// or nothing.
TEST_P(LiveRematchWay, TheGameHearsTheBotsScriptedRematchAfterTheEnd) {
    const RematchCase& c = GetParam();
    DevServer server;
    devserver::BotStyle quick = server.botStyle();
    quick.resignAfterSteps = 0;
    quick.think = {500, 500};
    server.setBotStyle(quick);
    scriptBotRematch(server, c.way, BOT_PAUSE_MS);

    Device device;
    GameRun game(server, device);
    const auto lobby = logInAsNewGuest(game);
    ASSERT_NE(lobby, nullptr);
    LiveTable live(game);
    ASSERT_TRUE(live.pressPlay(*lobby));
    ASSERT_TRUE(live.started());
    ASSERT_TRUE(live.awaitOutcome(10));
    EXPECT_TRUE(live.afterTheEnd().empty()) << "nothing is due at the end itself";
    game.run(AFTER_THE_END_SECONDS);
    EXPECT_EQ(live.afterTheEnd(), c.heard);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    LiveRematchScenario, LiveRematchWay,
    ::testing::Values(RematchCase{"offers_first", devserver::BotStyle::Rematch::OfferFirst, {"match offer is recieved"}},
                      RematchCase{"leaves", devserver::BotStyle::Rematch::Leave, {"opponent has left the room"}},
                      RematchCase{"never_offers", devserver::BotStyle::Rematch::Never, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rez::test

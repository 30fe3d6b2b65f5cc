#include <gtest/gtest.h>

#include "app/views/AppView.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "scenarios/GameRun.hpp"

namespace rez::test {
namespace {

TEST(StartUpScenario, EveryComponentIsWiredAndStarted) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    game.start();
    EXPECT_TRUE(game.root().container().started());
    game.run(1);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test

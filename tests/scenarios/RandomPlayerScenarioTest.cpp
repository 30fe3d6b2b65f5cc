#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/AppController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "scenarios/RandomPlayer.hpp"

namespace rez::test {
namespace {

/// Virtual seconds a fixed seed plays in the ordinary test run.
constexpr double SHORT_PLAY_SECONDS = 60;
/// Virtual seconds the settling player has to reach a quiet lobby after the faults are off.
constexpr double SETTLE_SECONDS = 240;

std::int64_t booksCoins(DevServer& server, std::int64_t player) {
    std::lock_guard lock(server.backend().mutex());
    return server.books().coins(player);
}

/// Plays `seconds` with `seed`, then holds the run to what must be true after any play: no ERROR line that the
/// faults do not explain, a lobby that can be reached, and a wallet, as the client holds it and as the top bar
/// shows it, equal to the server's books.
void playAndSettle(std::uint32_t seed, double seconds) {
    DevServer server;
    Device device;
    RandomPlayer player(server, device, seed);
    player.play(seconds);
    player.calmDown();
    const bool lobby = player.reachLobby(SETTLE_SECONDS);
    ASSERT_TRUE(lobby) << "no quiet lobby after the faults went off\n" << player.story();

    GameRun& game = player.game();
    const std::int64_t id = playerOf(game);
    ASSERT_GT(id, 0) << player.story();
    auto& stats = game.root().container().get<UserStatsModel>("StatsModel");
    const auto topBar = game.root().container().get<AppController>("AppController").topBarAndStreams();
    ASSERT_NE(topBar, nullptr);
    const BalanceWidget& wallet = *topBar->topBar()->balanceWidget();
    const bool settled = game.runUntil(
        [&] {
            const std::int64_t booked = booksCoins(server, id);
            return stats.balance() == booked && wallet.balance() == booked;
        },
        30);
    EXPECT_TRUE(settled) << "the client holds " << stats.balance() << ", the top bar shows " << wallet.balance()
                         << ", the books hold " << booksCoins(server, id) << "\n"
                         << player.story();
    EXPECT_EQ(player.unexplainedErrors(), std::vector<std::string>{}) << player.story();
}

std::optional<std::uint32_t> seedFromTheEnvironment() {
    const char* seed = std::getenv("REZ_RANDOM_SEED");
    if (seed == nullptr || *seed == '\0') return std::nullopt;
    return static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
}

class RandomPlayerScenario : public ::testing::TestWithParam<std::uint32_t> {};

// A few seeds that every run plays for a minute of virtual time.
TEST_P(RandomPlayerScenario, CannotBreakTheGame) { playAndSettle(GetParam(), SHORT_PLAY_SECONDS); }

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomPlayerScenario, ::testing::Values(1U, 2U, 3U, 4U));

// One seed named by REZ_RANDOM_SEED, for REZ_RANDOM_MINUTES of virtual time (ten by default): what `./dev random`
// runs for many seeds at once.
TEST(RandomPlayerSeed, CannotBreakTheGame) {
    const std::optional<std::uint32_t> seed = seedFromTheEnvironment();
    if (!seed) GTEST_SKIP() << "REZ_RANDOM_SEED names no seed";
    const char* minutes = std::getenv("REZ_RANDOM_MINUTES");
    playAndSettle(*seed, 60 * (minutes != nullptr && *minutes != '\0' ? std::strtod(minutes, nullptr) : 10.0));
}

}  // namespace
}  // namespace rez::test

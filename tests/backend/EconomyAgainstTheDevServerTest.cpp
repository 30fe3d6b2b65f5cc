#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/DevBackEndFixture.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/support/PlayerRun.hpp"

namespace rez {
namespace {

/// The player's wallet against the development server's books, through everything a network does to a game.
class EconomyAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void SetUp() override {
        DevBackEndFixture::SetUp();
        _folder = std::filesystem::temp_directory_path() / ("rez-economy-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        run.reset();
        std::filesystem::remove_all(_folder);
        DevBackEndFixture::TearDown();
    }

    void startRun() {
        run.reset();
        run = std::make_unique<test::PlayerRun<>>(_clock, ServerApiSettings{"1.0.0", "1.37.335", SIGNING_CONSTANT, TRACKING_KEY},
                                                  _folder / "state.bin");
        run->start();
    }
    void login(const std::string& token) {
        run->api.guestLogin(token);
        ASSERT_TRUE(run->pumpUntil([this] { return run->api.sessionID().has_value(); }));
        run->settle();
    }
    /// Claims one end-of-match action and sends it, as the match rules do.
    void claim(const std::string& match, const std::string& action, int count) {
        run->progress.claimReward(match, {{action, count}}, TS, 0);
        run->progress.sendProgress();
        run->settle();
    }
    std::int64_t coinsOf(const std::string& action) const { return _backend.design().action(action)->coins; }

    static constexpr std::int32_t TS = 1'798'416'000;
    std::unique_ptr<test::PlayerRun<>> run;
    Owner caller;

private:
    std::filesystem::path _folder;
};

TEST_F(EconomyAgainstTheDevServerTest, CoinsAreNeitherLostNorDoubledWhateverTheNetworkDoes) {
    startRun();
    ASSERT_NO_FATAL_FAILURE(login(""));
    const std::string uid = run->api.loginInfo()->userId();
    const std::string token = run->api.loginInfo()->accessToken();
    const std::int64_t start = booksCoins(uid);
    ASSERT_EQ(run->stats.balance(), start);

    // Offline: the record waits, and goes when the network is back.
    run->network.setConnected(false);
    claim("m1", "deck_cards", 5);
    EXPECT_EQ(booksCoins(uid), start);
    run->network.setConnected(true);
    run->settle();
    EXPECT_EQ(booksCoins(uid), start + 5 * coinsOf("deck_cards"));

    // Unavailable: nothing was booked, and the same batch goes again once the back end answers.
    ASSERT_EQ(admin({{"status", 503}, {"method", "sud"}}), 200);
    claim("m2", "gc_advantage", 2);
    EXPECT_EQ(run->progress.unansweredCount(), 1U);
    run->stats.updateWallet();
    run->settle();
    EXPECT_EQ(run->progress.unansweredCount(), 0U);

    // A session that ran out: the client logs in again and signs the batch anew.
    ASSERT_EQ(admin({{"expire_sessions", true}}), 200);
    claim("m3", "s10", 1);
    EXPECT_EQ(run->progress.unansweredCount(), 0U);

    // A reply lost on the way, and the game ends before it knows: the back end booked the batch, and the next run
    // sends it again, which the back end recognises.
    ASSERT_EQ(admin({{"stall", true}, {"method", "sud"}}), 200);
    run->progress.rateUs(5);
    ASSERT_TRUE(run->pumpUntil(
        [&] { return booksCoins(uid) > start + 5 * coinsOf("deck_cards") + 2 * coinsOf("gc_advantage") + coinsOf("s10"); }));
    EXPECT_EQ(run->progress.unansweredCount(), 1U);
    run->network.setConnected(false);
    run->progress.claimReward("m4", {{"deck_cards", 3}}, TS, 0);  // waits offline when the game ends
    run->progress.sendProgress();
    run->progress.saveUserState();

    startRun();
    ASSERT_NO_FATAL_FAILURE(login(token));
    EXPECT_EQ(run->api.loginInfo()->userId(), uid);
    EXPECT_EQ(run->progress.unansweredCount(), 0U);
    run->stats.updateWallet();
    run->settle();

    const std::int64_t expected =
        start + 8 * coinsOf("deck_cards") + 2 * coinsOf("gc_advantage") + coinsOf("s10") + _backend.design().ratePrize();
    EXPECT_EQ(booksCoins(uid), expected);
    EXPECT_EQ(run->stats.balance(), booksCoins(uid));
}

TEST_F(EconomyAgainstTheDevServerTest, TimedBonusesThatLookAlikePayEachTimeAndInMatchBuysStaySpent) {
    startRun();
    ASSERT_NO_FATAL_FAILURE(login(""));
    const std::string uid = run->api.loginInfo()->userId();
    const std::int64_t start = booksCoins(uid);
    const std::int64_t bonus = _backend.design().coinsBonusCoins();

    // A collection of the timed bonus carries no time stamp: two of them, a bonus interval apart, are the same
    // records, and both pay.
    std::vector<std::optional<CoinsBounsVO>> heard;
    auto collect = [&] {
        run->progress.collectCoinsBonus(caller, [&](const std::optional<CoinsBounsVO>& next) { heard.push_back(next); });
        run->settle();
    };
    collect();
    _serverClock.advance(_backend.design().coinsBonusIntervalMs());
    collect();
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_TRUE(heard[0] && heard[1]);
    EXPECT_EQ(booksCoins(uid), start + 2 * bonus);

    // The in-match store charges the wallet; the next wallet reply shows the coins spent.
    run->progress.buyItem("m1", TS, "in_game_joker", 10, "in_game_store", "in_game", "in_game", 1);
    run->settle();
    run->stats.updateWallet();
    run->settle();
    EXPECT_EQ(booksCoins(uid), start + 2 * bonus - 10);
    EXPECT_EQ(run->stats.balance(), booksCoins(uid));
}

}  // namespace
}  // namespace rez

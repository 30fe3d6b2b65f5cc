/*
 * Runs the game's API client against the development server to check how sessions begin, lapse and
 * are renewed, and how signed progress reaches the player's coins. Both tests log in through
 * loginWith, then look at two sides: what the client reports through its events and callbacks, and
 * what the server's books say. The forged batch goes out through post, beside the client, so that
 * its hash can be chosen freely and its HTTP status read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backend/DevBackEndFixture.hpp"
#include "engine/codec/Base64.hpp"
#include "engine/codec/Deflate.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"

namespace rez {
namespace {

class SessionsAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    // A failed ASSERT leaves just this helper, not the test that called it, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop there too.
    void loginWith(const std::string& token) {
        api.guestLogin(token);
        ASSERT_TRUE(pumpUntil([this] { return api.sessionID().has_value(); }));
        settle();
    }

    Owner listener;
};

TEST_F(SessionsAgainstTheDevServerTest, AGuestComesBackAsTheSamePlayerAndAnExpiredSessionIsRenewedSilently) {
    ASSERT_NO_FATAL_FAILURE(loginWith(""));
    const std::string uid = api.loginInfo()->userId();
    const std::string token = api.loginInfo()->accessToken();
    const std::string firstSession = *api.sessionID();
    ASSERT_FALSE(token.empty());

    // A later run logs in with the token the first one was given.
    ASSERT_NO_FATAL_FAILURE(loginWith(token));
    EXPECT_EQ(api.loginInfo()->userId(), uid);
    EXPECT_NE(*api.sessionID(), firstSession);

    int relogins = 0;
    int stats = 0;
    int statsFailed = 0;
    events.listen(listener, PlatformEvent::GUEST_RELOGIN_SUCCESS, [&] { ++relogins; });
    events.listen(listener, PlatformEvent::USER_STATS_SUCCESS, [&] { ++stats; });
    events.listen(listener, PlatformEvent::USER_STATS_FAILED, [&] { ++statsFailed; });
    ASSERT_EQ(admin({{"expire_sessions", true}}), 200);
    api.getUserStats();
    // The wait also ends on a failure event, so a refused renewal shows up in the counts below
    // instead of as a bare timeout.
    ASSERT_TRUE(pumpUntil([&] { return stats == 1 || statsFailed > 0; }));
    // Settling before counting gives a second relogin or a repeated stats reply the chance to
    // arrive and break the exact counts.
    settle();
    EXPECT_EQ(relogins, 1);
    EXPECT_EQ(stats, 1);
    EXPECT_EQ(statsFailed, 0);
    EXPECT_EQ(api.loginInfo()->userId(), uid);
}

TEST_F(SessionsAgainstTheDevServerTest, SignedProgressIsBookedOnceAndAForgedBatchIsRefused) {
    ASSERT_NO_FATAL_FAILURE(loginWith(""));
    const std::string uid = api.loginInfo()->userId();
    const std::int64_t before = booksCoins(uid);

    int saved = 0;
    const nlohmann::json bonus = {
        {"ts", 1'798'416'000},          {"type", "use"}, {"online", true}, {"value", {{"item", "welcome_bonus"}}},
        {"matchID", "use_daily_bonus"}, {"locID", 0}};
    api.saveProgress(nlohmann::json::array({bonus}), ApiCallbacks::of(listener, [&](const ServerReply&) { ++saved; }));
    ASSERT_TRUE(pumpUntil([&] { return saved == 1; }));
    const std::int64_t afterBonus = booksCoins(uid);
    EXPECT_GT(afterBonus, before);

    // The same batch made by someone who does not hold the secret.
    const std::string text = nlohmann::json{{"actions", nlohmann::json::array({bonus})}}.dump();
    // Text is packed as deflated JSON in Base64, while the hash is 32 fixed characters not
    // computed from it, so the hash is what should get the batch refused.
    const std::string value =
        Base64::encode(Deflate::compress({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    int status = 0;
    post({{"m", "sud"}, {"v", "1.0.0"}, {"s", *api.sessionID()}, {"d", {{"value", value}, {"hash", std::string(32, '0')}}}},
         &status);
    EXPECT_NE(status, 200);
    // The refusal has to leave the books untouched as well: the balance is compared with the one
    // after the bonus, not with the one from the start.
    EXPECT_EQ(booksCoins(uid), afterBonus);
}

}  // namespace
}  // namespace rez

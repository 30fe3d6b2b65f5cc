#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

using FaultSwitchesTest = BackendFixture;

TEST_F(FaultSwitchesTest, ErrorStatusesComeBeforeTheCallRuns) {
    const Login player = login();
    const nlohmann::json batch = signedBatch(player, pack({record("game_action", {{"action", "s10"}})}));
    for (const int status : {500, 503}) {
        backend.faults().answerStatus(status, 2);
        EXPECT_EQ(call("sud", player.session, batch).status, status);
        EXPECT_EQ(call("sud", player.session, batch).status, status);
        EXPECT_EQ(coins(player), 1000) << status;
    }
    EXPECT_EQ(call("sud", player.session, batch).status, 200);
    EXPECT_EQ(coins(player), 1005);
}

TEST_F(FaultSwitchesTest, StallAndGarbageComeAfterTheCallRan) {
    const Login player = login();
    backend.faults().stall();
    const devserver::ApiReply stalled =
        call("sud", player.session, signedBatch(player, pack({record("use", {{"item", "welcome_bonus"}})})));
    EXPECT_TRUE(stalled.stall);
    EXPECT_EQ(coins(player), 1500);

    backend.faults().sendGarbage();
    const devserver::ApiReply garbage = call("guw", player.session);
    EXPECT_TRUE(nlohmann::json::parse(garbage.rawBody, nullptr, false).is_discarded());
    const devserver::ApiReply clean = call("guw", player.session);
    EXPECT_FALSE(clean.stall);
    EXPECT_TRUE(clean.rawBody.empty());
}

TEST_F(FaultSwitchesTest, AdminRequests) {
    const Login player = login();
    struct Case {
        nlohmann::json request;
        int status;
    };
    const Case refused[] = {
        {nlohmann::json::array(), 400},         {{{"status", 200}}, 400}, {{{"status", "503"}}, 400},
        {{{"stall", true}, {"calls", 0}}, 400}, {{{"melt", true}}, 400},  {{{"push", {{"t", "upd_ui"}}}}, 400},
    };
    for (const Case& scenario : refused) {
        EXPECT_EQ(backend.admin(scenario.request).status, scenario.status) << scenario.request.dump();
    }
    EXPECT_EQ(call("gse", player.session).status, 200);

    EXPECT_EQ(backend.admin({{"status", 503}, {"calls", 1}}).status, 200);
    EXPECT_EQ(call("gse", player.session).status, 503);
    EXPECT_EQ(backend.admin({{"push", {{"uid", player.uid}, {"t", "rate_us"}}}}).status, 200);
    EXPECT_EQ(call("gse", player.session).body["e"][0]["t"], "rate_us");
    EXPECT_EQ(backend.admin({{"expire_sessions", true}}).status, 200);
    EXPECT_EQ(call("gse", player.session).status, 401);
}

}  // namespace
}  // namespace rez::test

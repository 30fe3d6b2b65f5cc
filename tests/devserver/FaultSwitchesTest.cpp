/*
 * Arms faults, directly or through admin requests, and checks what the next calls return and
 * whether they still took effect. The order matters: an error status is answered before the call
 * runs, so nothing changes, while a stall comes after it, so the change stands although the client
 * gets no proper answer. A fault is used up by the calls it hits, and one aimed at a method waits
 * for that method.
 */
#include <functional>

#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

using FaultSwitchesTest = BackendFixture;

TEST_F(FaultSwitchesTest, ErrorStatusesComeBeforeTheCallRuns) {
    const Login player = login();
    // The same signed batch is sent five times. Four sends meet an armed status and leave the 1000
    // coins alone; the fifth is accepted and pays 5, which shows that a refused batch can be sent
    // again.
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
    // The bonus of 500 was added to the starting 1000 even though the reply is marked as stalled.
    EXPECT_EQ(coins(player), 1500);

    backend.faults().sendGarbage();
    const devserver::ApiReply garbage = call("guw", player.session);
    // With exceptions off, parse returns a discarded value for broken text. The "{}" stands in for
    // an absent raw body and parses well, so a reply without garbage fails here.
    EXPECT_TRUE(nlohmann::json::parse(garbage.rawBody.value_or("{}"), nullptr, false).is_discarded());
    const devserver::ApiReply clean = call("guw", player.session);
    EXPECT_FALSE(clean.stall);
    EXPECT_FALSE(clean.rawBody);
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
    // None of the refused requests may have armed a fault on the way. This call also takes the
    // news of the login, which is why the pushed event below is the first in the list.
    EXPECT_EQ(call("gse", player.session).status, 200);

    EXPECT_EQ(backend.admin({{"status", 503}, {"calls", 1}}).status, 200);
    EXPECT_EQ(call("gse", player.session).status, 503);
    EXPECT_EQ(backend.admin({{"push", {{"uid", player.uid}, {"t", "rate_us"}}}}).status, 200);
    EXPECT_EQ(call("gse", player.session).body["e"][0]["t"], "rate_us");
    EXPECT_EQ(backend.admin({{"expire_sessions", true}}).status, 200);
    EXPECT_EQ(call("gse", player.session).status, 401);
}

TEST_F(FaultSwitchesTest, AFaultMayAimAtOneMethod) {
    const Login player = login();
    const nlohmann::json batch = signedBatch(player, pack({record("game_action", {{"action", "s10"}})}));
    backend.faults().answerStatus(503, 1, "sud");
    // Polls and other calls pass untouched and leave the switch armed for the call it aims at.
    EXPECT_EQ(call("gse", player.session).status, 200);
    EXPECT_EQ(rest("/user/items", player.session).status, 200);
    EXPECT_EQ(call("sud", player.session, batch).status, 503);
    // The aimed fault was set for one call and is spent, so the same batch now goes through.
    EXPECT_EQ(call("sud", player.session, batch).status, 200);

    // A REST call is aimed at by its path, so "gus" passes untouched and the garbage waits for the
    // path.
    ASSERT_EQ(backend.admin({{"garbage", "empty"}, {"method", "/user/items"}}).status, 200);
    EXPECT_FALSE(call("gus", player.session).rawBody);
    EXPECT_EQ(rest("/user/items", player.session).rawBody, std::string());
}

TEST_F(FaultSwitchesTest, GarbageComesInEveryShape) {
    const Login player = login();
    struct Case {
        nlohmann::json request;
        std::function<void(const devserver::ApiReply&)> check;
    };
    const Case cases[] = {
        {{{"garbage", true}},
         [](const devserver::ApiReply& reply) {
             EXPECT_TRUE(nlohmann::json::parse(reply.rawBody.value_or("{}"), nullptr, false).is_discarded());
         }},
        {{{"garbage", "empty"}}, [](const devserver::ApiReply& reply) { EXPECT_EQ(reply.rawBody, std::string()); }},
        {{{"garbage", "wrong_shape"}},
         [](const devserver::ApiReply& reply) {
             EXPECT_FALSE(reply.rawBody);
             EXPECT_TRUE(reply.body["d"].is_string());
             EXPECT_FALSE(reply.body["e"].is_array());
         }},
    };
    // Each request arms a fault for the one call that follows it, so no shape carries over into
    // the next row. The status stays 200: only the body is spoiled.
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.request.dump());
        ASSERT_EQ(backend.admin(scenario.request).status, 200);
        const devserver::ApiReply reply = call("guw", player.session);
        EXPECT_EQ(reply.status, 200);
        scenario.check(reply);
    }
    EXPECT_EQ(backend.admin({{"garbage", "noise"}}).status, 400);
}

TEST_F(FaultSwitchesTest, AdminExpiresOnePlayerAndPushesEventsWithOrWithoutData) {
    const Login first = login();
    const Login second = login();
    call("gse", first.session);  // takes the news of the login
    ASSERT_EQ(backend.admin({{"expire_sessions", true}, {"uid", second.uid}}).status, 200);
    // Only the named player loses the session; the other one's call below still works.
    EXPECT_EQ(call("gse", second.session).status, 401);
    EXPECT_EQ(call("gse", first.session).status, 200);

    ASSERT_EQ(backend.admin({{"push", {{"uid", first.uid}, {"t", "upd_xp"}}}}).status, 200);
    const devserver::ApiReply bare = call("gse", first.session);
    ASSERT_EQ(eventTypes(bare), (std::vector<std::string>{"upd_xp"}));
    EXPECT_FALSE(bare.body["e"][0].contains("d")) << "an event pushed without data comes without data";

    // A uid must be text, a number to its very end, and known: a valid one with an "x" behind it
    // is refused, though a parse that stops at the first non-digit would take it.
    for (const nlohmann::json& refused :
         {nlohmann::json{{"expire_sessions", true}, {"uid", "999"}}, nlohmann::json{{"push", {{"uid", "abc"}, {"t", "upd_wt"}}}},
          nlohmann::json{{"push", {{"uid", first.uid + "x"}, {"t", "upd_wt"}}}},
          nlohmann::json{{"push", {{"uid", 1}, {"t", "upd_wt"}}}}}) {
        EXPECT_EQ(backend.admin(refused).status, 400) << refused.dump();
    }
}

}  // namespace
}  // namespace rez::test

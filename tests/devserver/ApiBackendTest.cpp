/*
 * Exercises the development server's API in process, with a clock the tests move by hand, so
 * session lifetimes pass at once. Most calls go through the fixture's login and call helpers; a
 * request is built by hand where the envelope needs a hash or the REST form. The tests cover the
 * life of players and sessions, the shape of the login reply, the hash exchange for unchanged
 * data, the queue of events and the refusals. Events are handed out by session calls, so the order
 * and number of calls in a test decide what the next reply contains.
 */
#include <functional>
#include <set>

#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

using ApiBackendTest = BackendFixture;

TEST_F(ApiBackendTest, GuestLoginKeepsThePlayerOfAToken) {
    const Login first = login();
    // Without a token this login makes a further player beside the first; the raw reply is needed
    // to see is_new.
    const nlohmann::json firstReply = call("gstl", {}, {{"cid", "c"}}).body["d"];
    EXPECT_TRUE(firstReply["is_new"].get<bool>());

    const Login again = login(first.token);
    EXPECT_EQ(again.uid, first.uid);
    EXPECT_EQ(again.token, first.token);
    // The account and its token outlast a login, while the session and its secret are made anew;
    // reusing either would tie two runs of the game together.
    EXPECT_NE(again.session, first.session);
    EXPECT_NE(again.secret, first.secret);
    EXPECT_FALSE(call("gstl", {}, {{"cid", "c"}, {"t", first.token}}).body["d"]["is_new"].get<bool>());

    // A token the server never gave out is no way into an account: it makes a new player with a token of its own.
    const Login stranger = login("made-up-token");
    EXPECT_NE(stranger.uid, first.uid);
    EXPECT_NE(stranger.token, "made-up-token");
}

TEST_F(ApiBackendTest, LoginReplyCarriesTheWholeConfiguration) {
    const nlohmann::json d = call("gstl", {}, {{"cid", "c"}}).body["d"];
    EXPECT_TRUE(d["uid"].is_string());
    const nlohmann::json& config = d["config"];
    std::set<std::string> features;
    for (const auto& feature : config["features"]) {
        features.insert(feature["id"].get<std::string>());
        // The rating popup shows the prize from a record.
        if (feature["id"] == "rate_us") {
            EXPECT_TRUE(feature["settings"]["prize"]["value"].is_number_integer());
        }
    }
    // Comparing whole sets catches a surplus feature as well as a missing one, so a feature added
    // to the design has to be added here.
    EXPECT_EQ(features, (std::set<std::string>{"general", "tutorial", "tournaments", "daily_bonus", "betting", "getMoreCoins",
                                               "sharing", "help_and_support", "rate_us", "invite_friends", "out_of_coins",
                                               "game_timers", "out_of_cards", "messaging"}));
    EXPECT_EQ(config["game_actions"].size(), 14U);
    EXPECT_FALSE(config["locations"].empty());
    EXPECT_EQ(config["coins_bonus"]["time_left"], 0);
    EXPECT_TRUE(config["energy"].is_object());
}

TEST_F(ApiBackendTest, SessionCallsNeedALiveSession) {
    const Login player = login();
    // The live session is tried first, so that the 401s below can be put down to the session and
    // not to the calls.
    ASSERT_EQ(call("guw", player.session).status, 200);

    struct Case {
        const char* name;
        // A function rather than a string, because a scenario logs in, moves the clock or closes
        // the session, and that has to happen just before its own calls.
        std::function<std::string()> session;
    };
    const Case cases[] = {
        {"no session", [] { return std::string(); }},
        {"unknown session", [] { return std::string("0123456789abcdef"); }},
        {"run out",
         [this] {
             const Login player = login();
             // Advancing by exactly the lifetime is already too long; the next test shows that one
             // millisecond less is still in time.
             clock.advance(backend.design().sessionLifetimeMs());
             return player.session;
         }},
        {"expired by the switch",
         [this] {
             const Login player = login();
             backend.expireAllSessions();
             return player.session;
         }},
        {"closed",
         [this] {
             const Login player = login();
             EXPECT_EQ(call("cls", player.session).status, 200);
             return player.session;
         }},
    };
    for (const Case& scenario : cases) {
        const std::string session = scenario.session();
        for (const char* method : {"gus", "guw", "sud", "gse"}) {
            EXPECT_EQ(call(method, session).status, 401) << scenario.name << ", " << method;
        }
    }
}

TEST_F(ApiBackendTest, ASessionInUseDoesNotRunOut) {
    const Login player = login();
    const std::int64_t lifetime = backend.design().sessionLifetimeMs();
    clock.advance(lifetime - 1);
    ASSERT_EQ(call("gse", player.session).status, 200);
    // A call starts the lifetime afresh. With a lifetime of 1000 ms the calls come at 999 and
    // 1998, and the second passes because just 999 ms went by since the first.
    clock.advance(lifetime - 1);
    EXPECT_EQ(call("gse", player.session).status, 200);
}

TEST_F(ApiBackendTest, StatsAndWallet) {
    const Login player = login();
    const devserver::ApiReply stats = call("gus", player.session);
    EXPECT_EQ(stats.body["d"], (nlohmann::json{{"xp", 0}, {"lvl", 1}, {"lvl_limit", 80}, {"lvl_prev_limit", 0}}));
    // The game sends back the hash it holds; an unchanged state is answered by a bare "c".
    devserver::ApiRequest again;
    // Built by hand because the hash belongs in the envelope beside "m" and "s", not in the call's
    // data.
    again.method = "gus";
    again.envelope = {{"m", "gus"}, {"s", player.session}, {"h", stats.body["h"]}};
    EXPECT_EQ(backend.handle(again).body, (nlohmann::json{{"c", 1}}));

    EXPECT_EQ(call("guw", player.session).body["d"], (nlohmann::json::array({{{"cur", "coins"}, {"val", 1000}}})));
}

TEST_F(ApiBackendTest, EventsRideOnSessionRepliesOnly) {
    const Login player = login();
    backend.pushEvent(std::stoll(player.uid), {{"t", "upd_ui"}, {"d", nlohmann::json::object()}});

    // Start records and error reports are sent without a session and their replies are never read.
    const devserver::ApiReply start = call("tue", {}, {{"p", "report"}, {"st", "ERROR"}, {"ignore_error", true}});
    EXPECT_EQ(start.status, 200);
    EXPECT_FALSE(start.body.contains("e"));

    const devserver::ApiReply events = call("gse", player.session);
    ASSERT_TRUE(events.body.contains("e"));
    // The login's own news was queued earlier, and a reply lists the latest first, so the pushed
    // event stands at index 0.
    EXPECT_EQ(events.body["e"][0]["t"], "upd_ui");
    // Delivery empties the queue: the same event does not come a second time.
    EXPECT_FALSE(call("gse", player.session).body.contains("e"));
}

TEST_F(ApiBackendTest, OneEventOfATypeAReplyListedInReverse) {
    const Login player = login();
    call("gse", player.session);  // takes the news that every login brings
    const std::int64_t id = std::stoll(player.uid);
    backend.pushEvent(id, {{"t", "upd_lvl"}, {"d", {{"v", 2}}}});
    backend.pushEvent(id, {{"t", "upd_lvl"}, {"d", {{"v", 3}}}});
    backend.pushEvent(id, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});

    // The game reads from the end: the first queued must be last.
    const nlohmann::json first = call("gse", player.session).body["e"];
    ASSERT_EQ(first.size(), 2U);
    EXPECT_EQ(first[0]["t"], "upd_wt");
    EXPECT_EQ(first[1]["d"]["v"], 2);
    const nlohmann::json second = call("gse", player.session).body["e"];
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0]["d"]["v"], 3);
}

TEST_F(ApiBackendTest, UnknownOrMalformedCallsAreRefusedClearly) {
    const Login player = login();
    const devserver::ApiReply unknown = call("xyz", player.session);
    EXPECT_EQ(unknown.status, 400);
    EXPECT_NE(unknown.body["error"].get<std::string>().find("xyz"), std::string::npos);
    // The method is known here but its data is an array where an object is expected, which has to
    // end in a 400 and not in an exception.
    EXPECT_EQ(call("gstl", {}, nlohmann::json::array()).status, 400);

    devserver::ApiRequest rest;
    // A REST path is refused as not found, whereas an unknown method in the envelope form is a bad
    // request.
    rest.method = "/user/unknown";
    rest.rest = true;
    EXPECT_EQ(backend.handle(rest).status, 404);
}

}  // namespace
}  // namespace rez::test

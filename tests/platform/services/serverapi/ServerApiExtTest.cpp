/*
 * Runs the path-based client against a scripted back end and checks what it sends, the typed
 * records it gives back, and what becomes of failed, refused and backgrounded calls. The fixture
 * gathers events from the shared dispatcher into plain vectors, so a case scripts replies, makes
 * calls, settles and compares. Replies scripted under one name are used up in order, and a call
 * that finds none left gets a successful default reply. The calls need a session, so the cases log
 * in first: the first login gives "s1" and the next successful one "s2".
 */
#include "platform/services/serverapi/ServerApiExt.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/JsonReader.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/serverapi/responsesvo/facebook/RespBenefitsFacebookVO.hpp"
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespVO.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsVO.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using nlohmann::json;
using test::ScriptedReply;

class ServerApiExtTest : public test::ApiServiceFixture {
protected:
    // The container is handed the client together with what the fixture wires, so the client is
    // built up the way the container does it; the first case checks this with isConstructed().
    void addComponents(WiringContainer& container) override { container.add("ApiServiceExt", ext); }

    // The base set-up runs first and the listeners are added after it, so anything raised during
    // the base set-up is absent from the vectors below.
    void SetUp() override {
        ApiServiceFixture::SetUp();
        // The record and its name are stored separately: items serves the checks of fields, heard
        // the checks of order among different events.
        events.listen(listener, PlatformEvent::USER_ITEMS_SUCCESS, [this](const UserItemsReply& reply) {
            items.push_back(reply.items);
            heard.emplace_back("items");
        });
        events.listen(listener, PlatformEvent::USER_ITEMS_FAILED, [this] { heard.emplace_back("items failed"); });
        // The payload becomes part of the entry, so two events of one type can be told apart:
        // {"v":120} is kept as `xp {"v":120}`, and an event without data as "xp none".
        events.listen(listener, PlatformEvent::XP_CHANGE, [this](const ServerEventData& data) {
            heard.push_back("xp " + (data.d ? data.d->dump() : std::string("none")));
        });
        events.listen(listener, PlatformEvent::NETWORK_CHANGE,
                      [this](const NetworkChange& change) { connected.push_back(change.connected); });
        // Steps of this client are named by path and begin with a slash. The filter keeps out
        // other loading steps on the same event, such as "sud_start" from the session calls.
        events.listen(listener, AppEvent::TRACE_LOADING, [this](const LoadingTraceStep& step) {
            if (step.step.starts_with("/")) traces.push_back(step.step);
        });
    }

    static ScriptedReply reply(const json& body, int status = 200) { return {status, body.dump()}; }

    // The name to ask for has neither the "/api" prefix nor the query: a call to
    // "/api/user/items/?h=h-41" is found under "/user/items/". The trailing slash does count, so
    // calls with and without a hash are listed apart.
    std::vector<json> restCalls(const std::string& path) const { return backEnd.received(path); }

    /// Moves virtual time on and lets every request out and in.
    void advance(WallClock::Milliseconds ms) {
        // The clock moves before the settle, so a resend that falls due in this step is also sent
        // and answered in it.
        _clock.advance(ms);
        settle();
    }

    ServerApiExt ext;
    Owner listener;
    std::vector<std::string> heard;
    // Holding the shared records keeps them alive after the dispatch, so a case can look into them
    // later.
    std::vector<std::shared_ptr<const RespUserItemsVO>> items;
    std::vector<bool> connected;
    std::vector<std::string> traces;
};

TEST_F(ServerApiExtTest, PostsToThePathUnderTheSessionWithBothHeadersAndTheHashAsAQuery) {
    EXPECT_TRUE(ext.isConstructed());
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // No hash and an empty hash must both give the plain path. The last of the four calls has a
    // hash full of characters that mean something in an address.
    ext.getUserItems();
    ext.getUserItems(std::string());
    ext.getUserItems(std::string("h-41"));
    ext.getUserItems(std::string("a&b=c#d"));
    settle();
    std::vector<json> sent = restCalls("/user/items");
    const std::vector<json> hashed = restCalls("/user/items/");
    ASSERT_EQ(sent.size(), 2U) << "an empty hash is no hash";
    ASSERT_EQ(hashed.size(), 2U);
    // A set is compared because the two hashed calls are under way together and their order does
    // not matter here.
    std::set<std::string> targets;
    for (const json& call : hashed) targets.insert(call["target"].get<std::string>());
    // "&", "=" and "#" arrive as %26, %3D and %23. Left as they are, "&" would begin a second
    // parameter and "#" would cut off the rest as a fragment.
    EXPECT_EQ(targets, (std::set<std::string>{"/api/user/items/?h=h-41", "/api/user/items/?h=a%26b%3Dc%23d"}))
        << "a hash cannot add to the address";
    // The hashed calls are put behind the plain ones, so one loop checks all four and sent[0] is
    // still a plain call.
    sent.insert(sent.end(), hashed.begin(), hashed.end());
    for (const json& call : sent) {
        EXPECT_EQ(call["authorization"], "SID s1");
        EXPECT_EQ(call["version"], "1.0.0");
        // The body is an empty object for the hashed calls too: the hash travels in the query
        // alone.
        EXPECT_EQ(call["body"], "{}");
    }
    EXPECT_EQ(sent[0]["target"], "/api/user/items");
    EXPECT_EQ(heard, (std::vector<std::string>{"items", "items", "items", "items"}));
    // Both forms of the call are traced under the same name, without slash or hash, hence four
    // starts and four ends.
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "/user/items_start"), 4);
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "/user/items_end"), 4);
}

TEST_F(ServerApiExtTest, TypesTheItemsReplyAndGivesItBeforeTheReplysServerEvents) {
    test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // Four items cover a known class, the same class written with a blank, an unknown class and a
    // known class with few fields. The second server event carries a token that the log must not
    // show.
    backEnd.script("/user/items", reply({
                                      {"h", "h-7"},
                                      {"d",
                                       {{"collection_items", {"egypt-1", "egypt-4"}},
                                        {"items",
                                         {{{"id", "daily_bonus"},
                                           {"qty", 1},
                                           {"attrs", {{{"name", "bonus"}, {"value", 150}, {"type", "int"}, {"dataType", "n"}}}},
                                           {"item", {{"classId", "daily_bonus"}, {"attributes", {{"image", "daily"}}}}}},
                                          {{"id", "daily bonus"}, {"qty", 0}},
                                          {{"id", "mystery_box"}, {"qty", 2}},
                                          {{"id", "location"}, {"qty", 1}, {"item", {{"classId", "location"}, {"value", 3}}}}}}}},
                                      {"e",
                                       {{{"t", "upd_xp"}, {"d", {{"v", 120}}}},
                                        {{"t", "matching_found"}, {"d", {{"host", {{"token", "gs-secret-token"}}}}}}}},
                                  }));
    // Answers the call with a hash: it has a code but no data and no hash of its own, so the
    // record's other fields must keep their empty defaults.
    backEnd.script("/user/items/", reply({{"c", 1}}));
    ext.getUserItems();
    // Settling between the two calls fixes the order of the replies, so items[0] is the full
    // record and items[1] the short one.
    settle();
    ext.getUserItems(std::string("h-7"));
    settle();

    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(heard[0], "items") << "the record comes before the reply's server events";
    EXPECT_EQ(heard[1], R"(xp {"v":120})");
    const RespUserItemsVO& full = *items[0];
    EXPECT_EQ(full.h, "h-7");
    // The scripted reply has no "c"; an absent code reads as 0.
    EXPECT_EQ(full.c, 0);
    EXPECT_EQ(full.e->size(), 2U);
    EXPECT_EQ(full.d.collection_items, (std::vector<std::string>{"egypt-1", "egypt-4"}));
    ASSERT_EQ(full.d.items.size(), 4U);
    const RespUserItemVO& daily = full.d.items[0];
    // Classes are compared by address: a recognised id points at the one shared constant, and an
    // unrecognised one is null, so code that uses id must check it first.
    EXPECT_EQ(daily.id, &EUserItemClass::daily_bonus);
    EXPECT_EQ(daily.qty, 1);
    ASSERT_EQ(daily.attrs.size(), 1U);
    EXPECT_EQ(daily.attrs[0].name, "bonus");
    EXPECT_EQ(*daily.attrs[0].value, 150);
    EXPECT_EQ(JsonReader(*daily.item, "item").object("attributes")->get<std::string>("image"), "daily");
    EXPECT_EQ(full.d.items[1].id, &EUserItemClass::daily_bonus) << "a blank stands for the underscore";
    EXPECT_EQ(full.d.items[2].id, nullptr) << "an unknown class matches none";
    EXPECT_EQ(full.d.items[2].qty, 2) << "and the rest of the item is read as usual";
    EXPECT_EQ(full.d.items[3].id, &EUserItemClass::location);
    EXPECT_TRUE(log.contains("wrong value: \"mystery_box\"")) << log.all();
    EXPECT_FALSE(log.contains("gs-secret-token")) << "replies are logged with their secrets hidden\n" << log.all();
    // A call without data is logged with null, although the body it sends is "{}".
    EXPECT_TRUE(log.contains("/user/items\t> null\n\t\t< {")) << log.all();

    const RespUserItemsVO& unchanged = *items[1];
    EXPECT_EQ(unchanged.c, 1);
    EXPECT_TRUE(unchanged.d.items.empty());
    EXPECT_TRUE(unchanged.h.empty());
}

TEST_F(ServerApiExtTest, BenefitRepliesAreTypedAndTheirFailuresGoWhereEachCallSays) {
    test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    backEnd.script("/facebook/benefits", reply({{"d",
                                                 {{"filter", "guest"},
                                                  {"popup_title", "Connect"},
                                                  {"popup_content", "Play with friends"},
                                                  {"bonus", 500},
                                                  {"show_popup", true},
                                                  {"show_popup_after", 3},
                                                  {"button_text", "Connect"}}}}));
    backEnd.script("/videoads/benefits", reply({{"d",
                                                 {{"enabled", true},
                                                  {"time_to_next_video", 600},
                                                  {"bonus", 25},
                                                  {"popup_title", "Free coins"},
                                                  {"popup_content", "Watch"},
                                                  {"button_text", "Collect"},
                                                  {"image", "video-coins"},
                                                  {"id", "offer-9"}}}}));
    std::vector<std::string> calls;
    // The callbacks hold the local vector by reference, so the case must settle before it ends.
    ext.getFacebookBenefits(listener, [&](const RespBenefitsFacebookVO& record) {
        calls.push_back("facebook " + record.d.popup_title + " " + std::to_string(record.d.bonus) +
                        (record.d.show_popup ? " shown after " + std::to_string(record.d.show_popup_after) : ""));
    });
    ext.getVideoadsBenefits(listener, [&](const VideoadsBenefitsRespVO& record) {
        calls.push_back("video " + record.d.id + " " + record.d.image + " " + std::to_string(record.d.time_to_next_video));
    });
    settle();
    // The two requests are out at the same time and may be answered in either order; sorting makes
    // the comparison independent of it.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"facebook Connect 500 shown after 3", "video offer-9 video-coins 600"}));

    // Failures: an error status, or a success whose body is no reply at all.
    calls.clear();
    backEnd.script("/facebook/benefits", {500, "{}"});
    // The status is a success but the body is not JSON, so the call takes the failure path and its
    // onFail runs.
    backEnd.script("/videoads/benefits", {200, "<html>down</html>"});
    ext.getFacebookBenefits(listener, [&](const RespBenefitsFacebookVO&) { calls.emplace_back("facebook"); });
    ext.getVideoadsBenefits(
        listener, [&](const VideoadsBenefitsRespVO&) { calls.emplace_back("video"); },
        [&] { calls.emplace_back("video failed"); });
    // Two video calls are now out with two failing replies. Whichever reply meets whichever call,
    // both fail, and only the one given an onFail adds an entry.
    backEnd.script("/videoads/benefits", {404, "{}"});
    ext.getVideoadsBenefits(listener, [&](const VideoadsBenefitsRespVO&) { calls.emplace_back("video"); });
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"video failed"})) << "no resends, and no onFail means nothing";
    EXPECT_TRUE(log.contains("Error: status 500")) << log.all();
    // One success and two failures make three requests for three calls, which shows that a failed
    // benefits call is not sent again, unlike the items call.
    EXPECT_EQ(restCalls("/videoads/benefits").size(), 3U);
}

TEST_F(ServerApiExtTest, ItemsAreTriedThreeTimesTwoSecondsApartAndASuccessResetsTheCount) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // Exactly enough failures for three tries. A fourth try would get the default success and show
    // up as "items".
    for (int i = 0; i < 3; ++i) backEnd.script("/user/items", {500, "{}"});
    ext.getUserItems();
    settle();
    EXPECT_EQ(restCalls("/user/items").size(), 1U);
    // One millisecond short of the delay nothing may go out; the next millisecond sends the second
    // try.
    advance(ServerApiExt::RESEND_DELAY_MS - 1);
    EXPECT_EQ(restCalls("/user/items").size(), 1U);
    advance(1);
    EXPECT_EQ(restCalls("/user/items").size(), 2U);
    EXPECT_TRUE(heard.empty()) << "a resent call reports nothing yet";
    advance(ServerApiExt::RESEND_DELAY_MS);
    EXPECT_EQ(restCalls("/user/items").size(), 3U);
    EXPECT_EQ(heard, (std::vector<std::string>{"items failed"}));

    heard.clear();
    // Two failures leave the third try to the default success. The run of failures before this one
    // has ended, so the count begins at one again.
    backEnd.script("/user/items", {503, "{}"});
    backEnd.script("/user/items", {503, "{}"});
    ext.getUserItems();
    settle();
    advance(ServerApiExt::RESEND_DELAY_MS);
    advance(ServerApiExt::RESEND_DELAY_MS);
    EXPECT_EQ(heard, (std::vector<std::string>{"items"})) << "the third try succeeded";
    // If the two failures before the success still counted, this one would be the third and "items
    // failed" would be heard at once.
    backEnd.script("/user/items", {500, "{}"});
    ext.getUserItems();
    settle();
    advance(ServerApiExt::RESEND_DELAY_MS);
    EXPECT_EQ(heard, (std::vector<std::string>{"items", "items"})) << "the success started the count again";
}

TEST_F(ServerApiExtTest, ARefusedSessionStartsOneReloginAndTheRefusedCallsFollowInOrderUnderTheNewSession) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    backEnd.script("/user/items", {401, "{}"});
    backEnd.script("/user/items", {401, "{}"});
    backEnd.script("/videoads/benefits", {401, "{}"});
    std::vector<std::string> calls;
    ext.getUserItems();
    ext.getUserItems();
    ext.getVideoadsBenefits(listener, [&](const VideoadsBenefitsRespVO&) { calls.emplace_back("video"); });
    settle();
    // One of the two logins is the case's own, the other the relogin shared by all three refusals.
    EXPECT_EQ(backEnd.received("gstl").size(), 2U) << "one relogin for one refused session";
    EXPECT_EQ(api.sessionID(), std::optional<std::string>("s2"));
    const std::vector<json> items = restCalls("/user/items");
    // Two calls refused under "s1" and the same two sent again under "s2".
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[2]["authorization"], "SID s2");
    EXPECT_EQ(items[3]["authorization"], "SID s2");
    EXPECT_EQ(restCalls("/videoads/benefits").back()["authorization"], "SID s2");
    EXPECT_EQ(heard, (std::vector<std::string>{"items", "items"})) << "no failure reached the callers";
    EXPECT_EQ(calls, (std::vector<std::string>{"video"}));
}

TEST_F(ServerApiExtTest, RefusedCallsWaitThroughAFailedReloginForTheNextLoginOfAnyKind) {
    test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    backEnd.script("/user/items", {401, "{}"});
    // The relogin fails too. The refused call is neither reported as failed nor dropped, while the
    // session client fails its waiting calls in the same situation.
    backEnd.script("gstl", {500, "{}"});
    ext.getUserItems();
    settle();
    EXPECT_TRUE(heard.empty());
    // Meanwhile there is no session to send with: a new call fails at once and sends nothing.
    ext.getUserItems();
    // There is no settle before this check: without a session the failure is raised inside the
    // call itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"items failed"}));
    EXPECT_TRUE(log.contains("API session not found! REQUEST.method=/user/items data=null")) << log.all();
    EXPECT_EQ(restCalls("/user/items").size(), 1U);
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces.back(), "/user/items_start") << "a call that never went out has no end";

    heard.clear();
    api.guestLogin("guest-token");
    settle();
    // A single entry: the refused call was kept and sent, whereas the call made without a session
    // had failed for good and is not repeated.
    EXPECT_EQ(heard, (std::vector<std::string>{"items"})) << "a first login, not only a relogin, lets the refused call go";
    EXPECT_EQ(restCalls("/user/items").back()["authorization"], "SID s2");
}

TEST_F(ServerApiExtTest, ACallRefusedAfterANewerLoginIsSentAgainAtOnceWithoutAnotherRelogin) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // The third value holds the reply back until release(), so the refusal can be made to arrive
    // after the next login.
    backEnd.script("/user/items", ScriptedReply{401, "{}", true});
    ext.getUserItems();
    api.guestLogin("guest-token");
    // The newer session must be in place before the refusal is released; otherwise the refusal
    // would concern the current session and start a relogin.
    ASSERT_TRUE(pumpUntil([&] { return api.sessionID() == std::optional<std::string>("s2"); }));
    backEnd.release();
    ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
    settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"items"}));
    const std::vector<json> items = restCalls("/user/items");
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0]["authorization"], "SID s1");
    EXPECT_EQ(items[1]["authorization"], "SID s2");
    EXPECT_EQ(backEnd.received("gstl").size(), 2U) << "the newer login needs no relogin";
}

TEST_F(ServerApiExtTest, RepliesInTheBackgroundWaitAndThenGiveAllRecordsBeforeAnyServerEvent) {
    test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    goBackground(true);
    backEnd.script("/user/items", reply({{"e", {{{"t", "upd_xp"}, {"d", {{"v", 1}}}}}}}));
    backEnd.script("/user/items", reply({{"e", {{{"t", "upd_xp"}, {"d", {{"v", 2}}}}}}}));
    // Each call is settled before the next, so the replies are queued in a known order, v 1 before
    // v 2.
    ext.getUserItems();
    settle();
    ext.getUserItems();
    settle();
    EXPECT_TRUE(heard.empty());
    goBackground(false);
    // No settle is needed: the return to the foreground works off the queue at once. All records
    // come first, then the server events in the order of their replies.
    EXPECT_EQ(heard, (std::vector<std::string>{"items", "items", R"(xp {"v":1})", R"(xp {"v":2})"}));
    EXPECT_TRUE(log.contains("Execute queued responce handler")) << log.all();
}

TEST_F(ServerApiExtTest, TellsTheNetworkStateOfEachChangeOfItsOwnStatus) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // Logging in has already raised network changes on the same event, and they would spoil the
    // count.
    connected.clear();
    // Despite its name it asks for the benefits, which are not sent again after a failure, so each
    // status gives exactly one reply.
    const auto itemsWith = [&](int status) {
        backEnd.script("/facebook/benefits", {status, "{}"});
        ext.getFacebookBenefits(listener, [](const RespBenefitsFacebookVO&) {});
        settle();
    };
    itemsWith(200);
    EXPECT_EQ(connected, (std::vector<bool>{true})) << "the first reply always tells";
    itemsWith(200);
    EXPECT_EQ(connected, (std::vector<bool>{true}));
    itemsWith(503);
    itemsWith(500);
    // 503 counts as not connected, but 500 as connected: the back end did answer. The second 200
    // added nothing because the state had not changed.
    EXPECT_EQ(connected, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace rez

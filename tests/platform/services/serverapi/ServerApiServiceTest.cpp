/*
 * Runs the session client against a scripted back end: logins, renewal of refused sessions,
 * resends, polling, tracking, and the order in which callers and listeners hear of results.
 * EventLog notes the events raised, while the fixture supplies the client, the back end, the
 * transport and a clock that moves only when told. Session calls need a login first, which gives
 * "s1" with "secret1"; the next successful login gives "s2" with "secret2". Where the order of
 * answers matters, a case holds a reply back, pumps until the wanted state is reached and then
 * releases it.
 */
#include "platform/services/serverapi/ServerApiService.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/Digest.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/serverapi/GuestLoginInfo.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/http/HttpClient.hpp"

namespace rez {
namespace {

/// Writes down, in order, the game events the client raises.
class EventLog : public Owner {
public:
    // An event outside this list leaves nothing in heard, and count() then gives 0 whether or not
    // it was raised. Add an event here before checking that it is absent.
    void hear(EventDispatcher& events) {
        // The events carry different payloads, so each is reduced to its name and one handler
        // without a payload serves them all.
        for (const EventName& event :
             {EventName(PlatformEvent::GUEST_LOGIN_SUCCESS), EventName(PlatformEvent::GUEST_RELOGIN_SUCCESS),
              EventName(PlatformEvent::GUEST_LOGIN_FAILED), EventName(PlatformEvent::USER_STATS_SUCCESS),
              EventName(PlatformEvent::USER_STATS_FAILED), EventName(PlatformEvent::USER_WALLET_SUCCESS),
              EventName(PlatformEvent::START_MATCHING_FAILED), EventName(PlatformEvent::WALLET_CHANGE),
              EventName(PlatformEvent::XP_CHANGE), EventName(PlatformEvent::SUITABLE_MATCHING_FOUND),
              EventName(PlatformEvent::PROGRESS_SAVING_SUCCESS), EventName(AppEvent::LOGIN_INFO_READY)}) {
            // The handler owns a copy of the name, as it runs long after the loop variable is
            // gone.
            events.listenName(*this, event.name, [this, name = std::string(event.name)] { heard.push_back(name); });
        }
        // XP changes are heard twice on purpose: the loop above notes their place among the
        // events, this listener their data.
        events.listen(*this, PlatformEvent::XP_CHANGE,
                      [this](const ServerEventData& data) { xp.push_back(data.d ? data.d->dump() : ""); });
        events.listen(*this, PlatformEvent::NETWORK_CHANGE,
                      [this](const NetworkChange& change) { connected.push_back(change.connected); });
        // Unlike the path-based client's fixture, this keeps each loading step, so a case that
        // compares the whole vector also proves that no other step was traced.
        events.listen(*this, AppEvent::TRACE_LOADING, [this](const LoadingTraceStep& step) { traces.push_back(step.step); });
    }
    std::size_t count(const std::string& name) const {
        return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), name));
    }

    std::vector<std::string> heard;
    std::vector<std::string> xp;
    std::vector<bool> connected;
    std::vector<std::string> traces;
};

class ServerApiServiceTest : public test::ApiServiceFixture {
protected:
    // The log starts listening after the base set-up, so what that set-up raises is not part of
    // it.
    void SetUp() override {
        ApiServiceFixture::SetUp();
        log.hear(events);
    }

    // Works out the expected signature independently of the client: for "s1", value V and
    // "secret1" it is the MD5 of "s1:" + V + SIGNING_CONSTANT + "secret1". A colon stands after
    // the session only. Because the session and its secret go in, a signature is worthless under
    // another session.
    std::string hashOf(const std::string& session, const std::string& value, const std::string& secret) const {
        return Digest::md5Hex(session + ":" + value + SIGNING_CONSTANT + secret);
    }

    EventLog log;
    // The owner under which the cases register their callbacks and extra listeners.
    Owner caller;
};

TEST_F(ServerApiServiceTest, StartsWithATrackingRecordAndLogsInAsAGuestThenAsksForThePlayersData) {
    // The tracking record goes out by itself at the start, before any login, which is why it
    // carries no session.
    settle();
    const std::vector<nlohmann::json> start = backEnd.received("tue");
    ASSERT_EQ(start.size(), 1U);
    EXPECT_FALSE(start[0].contains("s"));
    EXPECT_EQ(start[0]["d"]["k"], TRACKING_KEY);
    EXPECT_EQ(start[0]["d"]["cid"], ServerApiService::cid());
    EXPECT_EQ(start[0]["d"]["e"][0]["t"], "application");
    EXPECT_FALSE(start[0]["d"]["e"][0].contains("ts"));

    std::int32_t requestsAtSuccess = 0;
    events.listen(caller, PlatformEvent::GUEST_LOGIN_SUCCESS, [&](const ServerReply& reply) {
        // The request counter is read inside the listener, so it shows how many requests had been
        // made when the success was heard, not after settling.
        requestsAtSuccess = platform::HttpClient::requestId();
        EXPECT_EQ((*reply.reply)["d"]["s"], "s1");
        EXPECT_TRUE(reply.reply->contains("request_id"));
    });
    // Taken just before the login, so the difference is the login itself plus five data calls: 6.
    const std::int32_t before = platform::HttpClient::requestId();
    api.guestLogin("");
    settle();

    const nlohmann::json login = backEnd.received("gstl").at(0);
    EXPECT_FALSE(login["d"].contains("t")) << "no stored token, no t";
    EXPECT_FALSE(login.contains("s"));
    EXPECT_EQ(login["d"]["cid"], ServerApiService::cid());
    for (const char* field : {"device_os_type", "device_type", "device_model"}) EXPECT_TRUE(login["d"].contains(field)) << field;
    EXPECT_EQ(login["d"]["device_type"], "tablet") << "the device class, not the model";
    ASSERT_TRUE(api.loginInfo());
    EXPECT_EQ(api.loginInfo()->accessToken(), "guest-token") << "the token the reply carries is kept for relogins";
    EXPECT_EQ(requestsAtSuccess, before + 6) << "the five data calls go out before the login's success is heard";
    // The login info is announced before the login's success, so a listener to the success can
    // already rely on it.
    EXPECT_EQ(log.heard.front(), "login_info_ready");
    for (const char* method : {"gua", "guw", "gm", "gia", "gust"}) {
        const std::vector<nlohmann::json> sent = backEnd.received(method);
        ASSERT_EQ(sent.size(), 1U) << method;
        EXPECT_EQ(sent[0]["s"], "s1") << method;
        // No hash has been given for these first data calls, so the field is left out and not sent
        // empty.
        EXPECT_FALSE(sent[0].contains("h")) << method;
    }
    EXPECT_EQ(backEnd.received("gua")[0]["d"]["u"], nlohmann::json::array({"42"}));
}

TEST_F(ServerApiServiceTest, ASessionCallBeforeAnyLoginSendsNothingAndTellsOnlyItsCaller) {
    settle();
    // The start-up record has already been counted, so an unchanged count means that the refused
    // call sent nothing.
    const std::size_t sent = backEnd.count();
    std::vector<ApiFailure> failures;
    test::LogRecorder recorder;
    api.saveProgress(nlohmann::json::array(),
                     ApiCallbacks::of(caller, {}, [&](const ApiFailure& failure) { failures.push_back(failure); }));
    settle();
    EXPECT_EQ(backEnd.count(), sent);
    ASSERT_EQ(failures.size(), 1U);
    // No failure event is named, so nothing is raised for listeners and the callback is the one
    // place where the failure is told.
    EXPECT_FALSE(failures[0].failureEvent.has_value());
    EXPECT_TRUE(failures[0].unanswered());
    EXPECT_TRUE(recorder.contains("API session not found! REQUEST.method=sud")) << recorder.all();
    // A start without an end: the call was traced before the check for a session stopped it.
    EXPECT_EQ(log.traces, (std::vector<std::string>{"sud_start"}));
}

TEST_F(ServerApiServiceTest, RefusedSessionsAreRenewedOnceAndEveryWaitingCallGoesOutSignedUnderTheNewOne) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // Both calls are refused under the same session, which must lead to one renewal and not two.
    backEnd.script("gus", {401, R"({"e":"expired"})"});
    backEnd.script("sud", {401, R"({"e":"expired"})"});
    int saved = 0;
    api.getUserStats("hash-1");
    api.saveProgress(nlohmann::json::array({{{"type", "use"}, {"value", {{"item", "daily_bonus"}}}, {"ts", 1}}}),
                     ApiCallbacks::of(caller, [&](const ServerReply&) { ++saved; }));
    // Wait for both refusals; the relogin goes out with the first.
    ASSERT_TRUE(pumpUntil([&] { return backEnd.received("gstl").size() == 2; }));
    api.getUserWallet();  // made while the relogin is out: it waits for the new session
    settle();

    const std::vector<nlohmann::json> logins = backEnd.received("gstl");
    ASSERT_EQ(logins.size(), 2U) << "two refusals under one session renew it once";
    EXPECT_EQ(logins[1]["d"]["t"], "guest-token");
    EXPECT_EQ(log.count("guest relogin success"), 1U);
    EXPECT_EQ(log.count("user stats failed"), 0U);
    EXPECT_EQ(api.sessionID(), std::optional<std::string>("s2"));

    const std::vector<nlohmann::json> stats = backEnd.received("gus");
    ASSERT_EQ(stats.size(), 2U);
    EXPECT_EQ(stats[1]["s"], "s2");
    EXPECT_EQ(stats[1]["h"], "hash-1") << "resent with all it was first made with";

    const std::vector<nlohmann::json> progress = backEnd.received("sud");
    ASSERT_EQ(progress.size(), 2U);
    // The payload travels as text and is signed as text. It has to be the same text in both
    // requests, as the signature is computed over it.
    const std::string value = progress[1]["d"]["value"];
    EXPECT_EQ(progress[0]["d"]["value"], value) << "the payload itself does not change";
    EXPECT_EQ(progress[0]["d"]["hash"], hashOf("s1", value, "secret1"));
    // Sending the first request again unchanged would carry the hash made with "s1" and "secret1",
    // which does not fit the new session.
    EXPECT_EQ(progress[1]["d"]["hash"], hashOf("s2", value, "secret2")) << "signed again under the session it goes with";
    EXPECT_EQ(saved, 1);

    const std::vector<nlohmann::json> wallets = backEnd.received("guw");
    EXPECT_EQ(wallets.back()["s"], "s2");
    // A wallet is also asked for after the first login, so successes are compared with requests.
    // Equal numbers show that none was refused on the way: the call made during the relogin was
    // held back, not sent under the old session.
    EXPECT_EQ(log.count("user wallet success"), wallets.size());
}

TEST_F(ServerApiServiceTest, ARefusedReloginFailsEveryCallThatWaitedForIt) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    backEnd.script("gus", {401, "{}"});
    backEnd.script("sud", {401, "{}"});
    // The relogin's answer waits until both refusals are in, so that both calls wait for it whatever their order.
    backEnd.script("gstl", {401, "{}", true});
    std::vector<ApiFailure> failures;
    // Counts are taken before the calls, so the wait below looks for one more of each and does not
    // depend on what the login sent.
    const std::size_t stats = backEnd.received("gus").size();
    const std::size_t progress = backEnd.received("sud").size();
    const std::size_t logins = backEnd.received("gstl").size();
    api.getUserStats();
    api.saveProgress(nlohmann::json::array(),
                     ApiCallbacks::of(caller, {}, [&](const ApiFailure& failure) { failures.push_back(failure); }));
    ASSERT_TRUE(pumpUntil([&] {
        return backEnd.received("gus").size() == stats + 1 && backEnd.received("sud").size() == progress + 1 &&
               backEnd.received("gstl").size() == logins + 1;
    }));
    // That the back end has received the calls does not mean the client has handled their
    // refusals. These extra rounds give both refusals time to come in before the relogin's answer
    // is released.
    for (int i = 0; i < 10; ++i) {
        transport->waitForActivity(20);
        transport->poll();
    }
    backEnd.release();
    settle();
    EXPECT_EQ(log.count("user stats failed"), 1U);
    EXPECT_EQ(log.count("guest login failed"), 1U);
    ASSERT_EQ(failures.size(), 1U);
    // The call names its own failure event, although what really failed was the relogin it waited
    // for.
    EXPECT_EQ(failures[0].failureEvent, std::optional<std::string_view>("progress saving failed"));
    EXPECT_TRUE(failures[0].unanswered()) << "the back end never answered the call itself";
    EXPECT_FALSE(api.sessionID());
    // With the session gone and no relogin pending, a later call fails at once and does not wait.
    EXPECT_FALSE(api.reloginPending());
}

TEST_F(ServerApiServiceTest, AReloginThatCannotReachTheBackEndFailsTheCallsThatWaited) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    backEnd.script("gus", {401, "{}"});
    // The relogin is not refused here but meets an unavailable back end; the waiting call has to
    // be failed in this case as well.
    backEnd.script("gstl", {503, "{}"});
    api.getUserStats();
    settle();
    EXPECT_EQ(log.count("user stats failed"), 1U) << "nobody is left waiting for a session that is not coming";
    EXPECT_EQ(log.count("guest login failed"), 1U);
    EXPECT_FALSE(api.reloginPending());
}

TEST_F(ServerApiServiceTest, ARefusalOfACallSentUnderAnOlderLoginIsSentAgainAtOnce) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // The refusal is held back so that a newer login can finish first.
    backEnd.script("gus", {401, "{}", true});
    api.getUserStats();
    // The call must have left under "s1" before the next login starts, or there would be no older
    // session to be refused.
    ASSERT_TRUE(pumpUntil([&] { return backEnd.received("gus").size() == 1; }));
    api.guestLogin("guest-token");  // a newer login overtakes the refused call
    ASSERT_TRUE(pumpUntil([&] { return api.sessionID() == std::optional<std::string>("s2"); }));
    backEnd.release();
    settle();
    // Both logins are the case's own. The client sees that the refused session is no longer the
    // current one and just sends the call again.
    EXPECT_EQ(backEnd.received("gstl").size(), 2U) << "no relogin of its own";
    const std::vector<nlohmann::json> stats = backEnd.received("gus");
    ASSERT_EQ(stats.size(), 2U);
    EXPECT_EQ(stats[1]["s"], "s2");
    EXPECT_EQ(log.count("user stats success"), 1U);
}

TEST_F(ServerApiServiceTest, ASocialLoginIsRenewedWithTheSocialTokenAlone) {
    settle();
    api.facebookLogin("social-token");
    settle();
    const nlohmann::json first = backEnd.received("fbl").at(0);
    EXPECT_EQ(first["d"]["t"], "social-token");
    // No guest token goes with the social login, neither the first time nor when it is renewed
    // below.
    EXPECT_TRUE(first["d"]["gt"].is_null());
    ASSERT_TRUE(api.loginInfo());
    EXPECT_EQ(api.loginInfo()->accessToken(), "social-token");

    backEnd.script("gus", {401, "{}"});
    int relogins = 0;
    // A renewed social login has an event of its own that EventLog does not listen to, so it is
    // counted here.
    events.listen(caller, PlatformEvent::SERVICE_RELOGIN_SUCCESS, [&] { ++relogins; });
    api.getUserStats();
    settle();
    const std::vector<nlohmann::json> logins = backEnd.received("fbl");
    ASSERT_EQ(logins.size(), 2U);
    EXPECT_EQ(logins[1]["d"]["t"], "social-token");
    EXPECT_TRUE(logins[1]["d"]["gt"].is_null());
    EXPECT_EQ(relogins, 1);
    EXPECT_EQ(log.count("user stats success"), 1U);
}

TEST_F(ServerApiServiceTest, StartOfMatchingIsTriedThreeTimesTwoSecondsApart) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // Three failures for the tries of the first start and a fourth for the first try of the
    // second.
    for (int i = 0; i < 4; ++i) backEnd.script("stm", {503, "{}"});
    api.startMatching(3);
    settle();
    EXPECT_EQ(backEnd.received("stm").size(), 1U);
    for (int attempt = 2; attempt <= 3; ++attempt) {
        // With the second try due at 2000 ms, one request has been sent at 1999 and two at 2000.
        // The third try is checked in the same way, counted from the second.
        _clock.advance(1999);
        settle();
        EXPECT_EQ(backEnd.received("stm").size(), static_cast<std::size_t>(attempt - 1));
        _clock.advance(1);
        settle();
        EXPECT_EQ(backEnd.received("stm").size(), static_cast<std::size_t>(attempt));
    }
    EXPECT_EQ(log.count("start matching failed"), 1U);
    EXPECT_EQ(backEnd.received("stm")[0]["d"]["loc"], 3);
    // A later attempt counts from the start again.
    api.startMatching(3);
    settle();
    // The fourth failure raises nothing: had the count gone on after the third, this start would
    // have failed without being tried again.
    EXPECT_EQ(log.count("start matching failed"), 1U);
}

// The player leaves the countdown while a failed start waits to be sent again: the matching is over, with or
// without an id, and no start goes out behind their back.
TEST_F(ServerApiServiceTest, AFinishedMatchingDropsTheStartWaitingToBeSentAgain) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    backEnd.script("stm", {503, "{}"});
    api.startMatching(3);
    settle();
    ASSERT_EQ(backEnd.received("stm").size(), 1U);
    // An empty id must cancel the waiting start too, since a start that failed never received one.
    api.finishMatching("");
    // Well beyond the delay of a single resend, so a start still waiting would have gone out by
    // now.
    _clock.advance(3 * ServerApiService::RESEND_DELAY_MS);
    settle();
    EXPECT_EQ(backEnd.received("stm").size(), 1U);
    EXPECT_EQ(log.count("start matching failed"), 0U) << "nobody waits for it any more";

    // The next start is tried as often as any.
    for (int i = 0; i < 3; ++i) backEnd.script("stm", {503, "{}"});
    api.startMatching(3);
    settle();
    // The first try went out with the call, so two delays bring the second and third. Together
    // with the dropped start that makes four requests.
    for (int attempt = 0; attempt < 2; ++attempt) {
        _clock.advance(ServerApiService::RESEND_DELAY_MS);
        settle();
    }
    EXPECT_EQ(backEnd.received("stm").size(), 4U);
    EXPECT_EQ(log.count("start matching failed"), 1U);
}

TEST_F(ServerApiServiceTest, InTheBackgroundCallbacksRunAndEventsWaitForTheReturn) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    goBackground(true);
    backEnd.script("gus", {200, R"({"d":{"xp":5},"e":[{"t":"upd_xp","d":{"v":5}}]})"});
    int called = 0;
    // This call reports through a callback, the next through an event; together they show that
    // only events are held back.
    api.getUsersAvatarsWithCallBack({"7"}, ApiCallbacks::of(caller, [&](const ServerReply&) { ++called; }));
    api.getUserStats();
    settle();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log.count("user stats success"), 0U);
    EXPECT_TRUE(log.xp.empty());

    goBackground(false);
    // The held event is delivered inside goBackground(false), without another settle.
    EXPECT_EQ(log.count("user stats success"), 1U);
    ASSERT_EQ(log.xp.size(), 1U);
    const auto stats = std::find(log.heard.begin(), log.heard.end(), "user stats success");
    EXPECT_EQ(*(stats + 1), "xp has changed") << "each event is followed by its own reply's server events";
}

// A bracket seat waits for its player's profile: a failed request is told to the caller as well as raised.
TEST_F(ServerApiServiceTest, TheTournamentsProfileRequestTellsItsCallerOfAFailure) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    Owner listener;
    int failedEvents = 0;
    events.listen(listener, ServerApiService::USER_AVATAR_TOURNAMENT_FAIL, [&] { ++failedEvents; });
    // Scripted after the login, because the login sends a "gua" of its own that would otherwise
    // use up this reply.
    backEnd.script("gua", {500, "{}"});
    int answered = 0;
    int failed = 0;
    api.getUsersAvatarsForTournament({"7"},
                                     ApiCallbacks::of(
                                         caller, [&](const ServerReply&) { ++answered; }, [&](const ApiFailure&) { ++failed; }));
    settle();
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(failedEvents, 1);
    ASSERT_FALSE(backEnd.received("gua").empty());
    // The last "gua" is the tournament's; an earlier one belongs to the login. The ids go out as
    // an array even when there is one.
    EXPECT_EQ(backEnd.received("gua").back()["d"], nlohmann::json({{"u", {"7"}}}));
}

TEST_F(ServerApiServiceTest, ServerEventsRunLastFirstOncePerTypeAndAnUnknownTypeCostsNoOther) {
    test::LogRecorder recorder;
    const nlohmann::json reply = {{"e",
                                   {{{"t", "upd_xp"}, {"d", {{"v", 1}}}},
                                    {{"t", "matching_found"}, {"d", {{"opp", "9"}, {"host", {{"token", "game-token-1"}}}}}},
                                    {{"t", "upd_xp"}, {"d", {{"v", 2}}}},
                                    {{"t", "brand_new"}},
                                    {{"t", "upd_wt"}}}}};
    // Passed straight to the client, without a login. Read from the end: "upd_wt" raises the
    // wallet change, "brand_new" is logged and skipped, the "upd_xp" with v 2 is raised, then
    // "matching_found"; the first "upd_xp" is left out because its type has already been handled.
    api.handleEvents(reply);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"wallet has changed", "xp has changed", "suitable match found"}));
    EXPECT_EQ(log.xp, (std::vector<std::string>{R"({"v":2})"}));
    EXPECT_TRUE(recorder.contains("There is no event with: brand_new"));
    EXPECT_FALSE(recorder.contains("game-token-1")) << "the game server's login token stays out of the log";
}

TEST_F(ServerApiServiceTest, RepliesThatAreNotRepliesTakeTheFailureRoad) {
    settle();
    backEnd.script("gstl", {200, ""});
    api.guestLogin("");
    settle();
    EXPECT_EQ(log.count("guest login failed"), 1U) << "an empty body";
    // Valid JSON, yet a login reply without "d" gives no session to work with and counts as a
    // failure.
    backEnd.script("gstl", {200, R"({"e":[]})"});
    api.guestLogin("");
    settle();
    EXPECT_EQ(log.count("guest login failed"), 2U) << "a login without its user data";
    // Both scripted login replies are used up, so this login gets the default one and succeeds.
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    backEnd.script("gus", {200, "<html>oops</html>"});
    // This body parses, but it is an array where a reply has to be an object, so parsing alone is
    // not enough.
    backEnd.script("guw", {200, "[1,2]"});
    api.getUserStats();
    api.getUserWallet();
    settle();
    EXPECT_EQ(log.count("user stats failed"), 1U);
    EXPECT_EQ(log.count("user wallet success"), 1U) << "only the wallet asked for after the login";
}

TEST_F(ServerApiServiceTest, EveryAnswerOfTheBackEndCountsAsConnected) {
    settle();
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // Drops what the login's own answers reported, so the vector holds just the three calls that
    // follow.
    log.connected.clear();
    backEnd.script("gus", {503, "{}"});
    api.getUserStats();
    settle();
    EXPECT_EQ(log.connected, (std::vector<bool>{false}));
    api.getUserStats();
    settle();
    api.getUserStats();
    settle();
    // The repeated true matters: this client reports each answer, whereas the path-based one
    // reports only a change.
    EXPECT_EQ(log.connected, (std::vector<bool>{false, true, true}));
}

TEST_F(ServerApiServiceTest, PollsForServerEventsWhenIdleFasterWhileMatching) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    // The period has to be exceeded, not just reached: there is no poll at 15000 ms, and one at
    // 16000.
    _clock.advance(15000);
    settle();
    EXPECT_TRUE(backEnd.received("gse").empty()) << "not before more than the period has passed";
    _clock.advance(1000);
    settle();
    ASSERT_EQ(backEnd.received("gse").size(), 1U);
    EXPECT_EQ(backEnd.received("gse")[0]["s"], "s1");

    // Raised by hand, which is enough to switch to fast polling; no start has to go through the
    // back end.
    events.dispatch(PlatformEvent::START_MATCHING_SUCCESS, ServerReply{});
    _clock.advance(2000);
    settle();
    EXPECT_EQ(backEnd.received("gse").size(), 2U);
    events.dispatch(PlatformEvent::OPPONENT_JOINED_ROOM);
    // Two seconds were enough for a poll during the matching. After the opponent has joined, five
    // bring none, as the long period applies again.
    _clock.advance(5000);
    settle();
    EXPECT_EQ(backEnd.received("gse").size(), 2U);

    goBackground(true);
    // Twice the usual period, so a poll would have been due in the foreground.
    _clock.advance(30000);
    settle();
    EXPECT_EQ(backEnd.received("gse").size(), 2U) << "no polling in the background";
}

TEST_F(ServerApiServiceTest, OnlyTheEndOfTheMatchingUnderWayEndsTheFastPolling) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    _matchStub.setMatchingId("77");
    events.dispatch(PlatformEvent::START_MATCHING_SUCCESS, ServerReply{});
    // Gives the number of polls sent in one step of the clock. Since the clock jumps in a single
    // step, a long step is not expected to show several polls.
    const auto pollsAfter = [this](WallClock::Milliseconds ms) {
        const std::size_t before = backEnd.received("gse").size();
        _clock.advance(ms);
        settle();
        return backEnd.received("gse").size() - before;
    };
    ASSERT_EQ(pollsAfter(2000), 1U);

    events.dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{});
    EXPECT_EQ(pollsAfter(2000), 1U) << "an end without data changes nothing";
    // The id differs from the current "77", so this end belongs to another matching and fast
    // polling goes on.
    events.dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{std::string("76"), nullptr});
    EXPECT_EQ(pollsAfter(2000), 1U) << "the end of an earlier matching changes nothing";

    // The back end names the matching by number; the match context holds its text.
    backEnd.script("gse", {200, R"({"d":{},"e":[{"t":"matching_finished","d":{"mid":77}}]})"});
    // This poll is itself still a fast one; its reply brings the end of matching 77, and the
    // slower period applies from then on.
    EXPECT_EQ(pollsAfter(2000), 1U);
    EXPECT_EQ(pollsAfter(5000), 0U);
    // 5000 and 11000 ms make 16000 since the last poll, just past the usual 15000.
    EXPECT_EQ(pollsAfter(11000), 1U) << "back to the usual period";
}

TEST_F(ServerApiServiceTest, ClosingTheSessionSendsItAndForgetsItAtOnce) {
    settle();
    // Without a session there is nothing to close, so no request is made.
    api.closeSession();
    settle();
    EXPECT_TRUE(backEnd.received("cls").empty());
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    api.closeSession();
    // Checked before settling: the session is dropped inside the call, without waiting for an
    // answer, yet the request below still carries "s1".
    EXPECT_FALSE(api.sessionID());
    settle();
    ASSERT_EQ(backEnd.received("cls").size(), 1U);
    EXPECT_EQ(backEnd.received("cls")[0]["s"], "s1");
}

TEST_F(ServerApiServiceTest, TrackingCarriesTheSessionTwiceAndAssetsConfigSkipsNothingOnADevice) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    api.trackUserEvents({});
    api.trackUserEvents({UserTrackingEvent{12, "page_view", "lobby", nullptr}});
    api.getAssetsConfig();
    settle();
    const std::vector<nlohmann::json> tracking = backEnd.received("tue");
    // The latest record is taken because one went out at the start, before there was a session.
    const nlohmann::json& last = tracking.back();
    EXPECT_EQ(last["s"], "s1");
    EXPECT_EQ(last["d"]["sid"], "s1");
    // The null fourth member of the event leaves no field behind; the other three become "ts", "t"
    // and "st".
    EXPECT_EQ(last["d"]["e"], nlohmann::json::parse(R"([{"ts":12,"t":"page_view","st":"lobby"}])"));
    const nlohmann::json assets = backEnd.received("gas").at(0)["d"];
    EXPECT_EQ(assets["assets_version"], "1.37.335");
    EXPECT_EQ(assets["device_type"], "tablet");
    EXPECT_EQ(assets["density_type"], "xhdpi");
}

}  // namespace
}  // namespace rez

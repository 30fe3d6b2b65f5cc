/*
 * Follows a player from asking for an opponent to the end of a match. startMatching opens a wait
 * under a matching id, a later poll brings "matching_found", and the host part of that event holds
 * the token for entering the game server. A wait ends with another player at the same location or,
 * after the design's botAfterMs, with a bot. The tests move the fixture's clock to reach that
 * limit, so the order of asking, advancing and polling matters. The last test seats a scripted
 * player as the bot and compares the frames it hears.
 */
#include <gtest/gtest.h>

#include "devserver/GameServerFixture.hpp"

namespace rez::test {
namespace {

using MatchmakingTest = GameServerFixture;

TEST_F(MatchmakingTest, PairsTwoPlayersWaitingAtOneLocationAndNoOthers) {
    const Login a = login(), b = login(), c = login();
    const std::string midA = startMatching(a);
    EXPECT_FALSE(midA.empty());
    // Asking again replaces the wait: nobody is paired with himself.
    const std::string midA2 = startMatching(a);
    EXPECT_NE(midA2, midA);
    EXPECT_TRUE(eventOf(poll(a), "matching_found").is_null());
    // This player waits elsewhere before the second one arrives, so a pairing that ignored the
    // location would show up below.
    startMatching(c, 2);
    EXPECT_EQ(call("stm", b.session, {{"loc", 8}}).status, 400) << "practice has no opponents";
    // The location has to be a number: 1 is accepted, the text "1" is not.
    EXPECT_EQ(call("stm", b.session, {{"loc", "1"}}).status, 400);
    EXPECT_EQ(call("stm", {}, {{"loc", 1}}).status, 401);

    // Completes the pair. Both sides learn of it at their own next poll, each under its own
    // matching id, and for the first player that is the id of the second request.
    const std::string midB = startMatching(b);
    const nlohmann::json foundA = eventOf(poll(a), "matching_found");
    const nlohmann::json foundB = eventOf(poll(b), "matching_found");
    ASSERT_FALSE(foundA.is_null());
    ASSERT_FALSE(foundB.is_null());
    EXPECT_EQ(foundA["d"]["opp"], b.uid);
    EXPECT_EQ(foundB["d"]["opp"], a.uid);
    EXPECT_EQ(foundA["d"]["mid"], midA2);
    EXPECT_EQ(foundB["d"]["mid"], midB);
    EXPECT_EQ(foundA["d"]["host"]["host_id"], "1");
    EXPECT_EQ(foundA["d"]["host"]["zone"], "Rezavovov");
    // Each seat gets a token of its own, although both lead to the same host.
    EXPECT_NE(foundA["d"]["host"]["token"], foundB["d"]["host"]["token"]);
    EXPECT_TRUE(eventOf(poll(c), "matching_found").is_null()) << "another location";

    // Ending a matching is accepted however often, and for ids nobody knows.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(call("fnm", a.session, {{"mid", midA2}}).status, 200);
    EXPECT_EQ(call("fnm", a.session, {{"mid", "nothing"}}).status, 200);
    // An id that is not a text is a malformed request, unlike an unknown one, which is accepted.
    EXPECT_EQ(call("fnm", a.session, {{"mid", 5}}).status, 400);
}

TEST_F(MatchmakingTest, APlayerWhoWaitsTooLongGetsABotWithANameAndAFace) {
    const Login a = login();
    startMatching(a);
    // One millisecond short of the limit brings nothing and the next one brings the bot. The poll
    // in between must not start the wait anew.
    clock.advance(backend.design().matching().botAfterMs - 1);
    EXPECT_TRUE(eventOf(poll(a), "matching_found").is_null());
    clock.advance(1);
    nlohmann::json found = eventOf(poll(a), "matching_found");
    ASSERT_FALSE(found.is_null());
    const std::string bot = found["d"]["opp"];

    // A bot is looked up by its uid with the same call as a person, so it needs a full user
    // record.
    const devserver::ApiReply users = call("gua", a.session, {{"u", {bot}}});
    ASSERT_EQ(users.body["d"]["u"].size(), 1u);
    const nlohmann::json record = users.body["d"]["u"][0];
    const auto& bots = backend.design().matching().bots;
    // Finds the design's entry by name first and then compares the picture of that same entry, so
    // a bot with another bot's face fails.
    const auto named = std::find_if(bots.begin(), bots.end(), [&](const auto& entry) { return entry.name == record["name"]; });
    ASSERT_NE(named, bots.end()) << record.dump();
    EXPECT_TRUE(record.value("avatar", "").ends_with("/fl/pictures/" + named->picture));

    const devserver::ApiReply random = call("grb", a.session);
    ASSERT_EQ(random.status, 200);
    // The id handed out at random has to belong to a user that the lookup knows.
    EXPECT_EQ(call("gua", a.session, {{"u", {random.body["d"]}}}).body["d"]["u"].size(), 1u);
}

TEST_F(MatchmakingTest, APlayerWhoAsksAgainMeetsAnotherBotThanTheLastOne) {
    const Login a = login();
    std::string last;
    // Only neighbouring matches are compared: a bot may return after another one, so A, B, A
    // passes and A, A fails.
    for (int match = 0; match < 12; ++match) {
        startMatching(a);
        clock.advance(backend.design().matching().botAfterMs);
        const nlohmann::json found = eventOf(poll(a), "matching_found");
        ASSERT_FALSE(found.is_null());
        const std::string bot = found["d"]["opp"];
        EXPECT_NE(bot, last) << "match " << match;
        last = bot;
    }
}

TEST_F(MatchmakingTest, NamesTheGameServerAndTheLayoutFiles) {
    const Login a = login();
    const devserver::ApiReply host = call("ggs", a.session, {{"h", 1}});
    ASSERT_EQ(host.status, 200);
    EXPECT_EQ(host.body["d"]["h"], "127.0.0.1");
    EXPECT_EQ(host.body["d"]["p"]["tcp"], port);
    // Only the tcp port is compared with the fixture's; the other three just have to be whole
    // numbers.
    for (const char* key : {"http", "https", "udp"}) EXPECT_TRUE(host.body["d"]["p"][key].is_number_integer());
    EXPECT_EQ(call("ggs", a.session, {{"h", 2}}).status, 404);

    const std::string layout = backend.design().spreadPool().front();
    const devserver::ApiReply reply = call("gls", {}, {{"l", layout}});
    ASSERT_EQ(reply.status, 200);
    const std::string url = reply.body["d"]["urls"][0]["url"];
    EXPECT_TRUE(url.ends_with("/spread_" + layout + ".json")) << url;
    // The asset host serves that very file.
    const std::string name = url.substr(url.rfind('/') + 1);
    const auto served = backend.assets().file("hdpi", name);
    EXPECT_EQ(served.status, 200);
    EXPECT_TRUE(rules::readSpread(served.body));
    // A name that is no layout gets the same 404 as a request without any name.
    EXPECT_EQ(call("gls", {}, {{"l", "../secret"}}).status, 404);
    EXPECT_EQ(call("gls", {}, nlohmann::json::object()).status, 404);
}

/// A seat of the server's own that offers and gets ready as a game does, and keeps what it hears.
class ScriptedSeat final : public devserver::ServerPlayer {
public:
    // Keeps references only, so link and list have to outlive the seat. The list belongs to the
    // test, because the seat itself is handed over to the server.
    ScriptedSeat(devserver::ServerPlayerLink& link, std::vector<nlohmann::json>& heard) : _link(link), _heard(heard) {}
    void receive(const nlohmann::json& frame) override {
        _heard.push_back(frame);
        if (frame.value("t", "") == "user_entered") _link.send({{"t", "ext"}, {"cmd", "match.offer"}});
        // Only notes that an answer is due; the next tick sends it.
        if (frame.value("cmd", "") == "match.ready") _readyDue = true;
    }
    void tick(std::int64_t) override {
        // Reads and clears the flag in one go, so one "match.ready" frame gets one answer however
        // many ticks follow.
        if (!std::exchange(_readyDue, false)) return;
        _link.send({{"t", "ext"}, {"cmd", "match.ready"}});
    }

private:
    devserver::ServerPlayerLink& _link;
    std::vector<nlohmann::json>& _heard;
    bool _readyDue = false;
};

TEST_F(MatchmakingTest, ABotTakesItsSeatBeforeItsOpponentAndPlaysThroughItsLink) {
    std::vector<nlohmann::json> heard;
    std::string botName;
    // The server calls this when it seats the bot. Frames and name go into locals of the test,
    // where they can be read after the match.
    server.setBotFactory([&](const devserver::BotSeatInfo& seat) {
        botName = seat.name;
        EXPECT_EQ(seat.locationId, EGYPT);
        return std::make_unique<ScriptedSeat>(seat.link, heard);
    });
    Player a{login(), nullptr, {}, {}, {}};
    a.matchingId = startMatching(a.login);
    clock.advance(backend.design().matching().botAfterMs);
    nlohmann::json found = eventOf(poll(a.login), "matching_found");
    ASSERT_FALSE(found.is_null());
    a.token = found["d"]["host"]["token"];

    const nlohmann::json room = enter(a);
    // The bot sits at index 0, before the player, so its "user_entered" frame is about the player
    // and sets off its offer.
    ASSERT_EQ(room["room"]["users"].size(), 2u) << "the room is full when the player comes in";
    EXPECT_EQ(room["room"]["users"][0]["vars"]["uid"], found["d"]["opp"]);
    EXPECT_FALSE(botName.empty());
    a.client->ext("match.offer");
    ASSERT_FALSE(await(*a.client, "ext", "match.ready").is_null());
    a.client->ext("match.ready");
    // Lets the server take in the player's ready before the clock moves. The waiting time and the
    // countdown are then passed in two separate steps.
    settle();
    advance(devserver::GameServer::READY_MIN_MS);
    advance(devserver::GameServer::COUNTDOWN_MS);
    EXPECT_FALSE(await(*a.client, "ext", "match.start").is_null());
    a.client->ext("match.step", {{"stuck", true}});
    settle();
    std::vector<std::string> kinds;
    // Names a frame by its cmd, or by its t when it has none: an "ext" frame counts as
    // "match.step", a plain one as "user_entered".
    for (const auto& frame : heard) kinds.push_back(frame.value("cmd", frame.value("t", "")));
    // The whole list is compared, so order and number count. The player's "match.offer" is not in
    // it: the seat does not hear of the offer itself.
    EXPECT_EQ(kinds, (std::vector<std::string>{"room_joined", "user_entered", "match.ready", "match.countdown", "match.start",
                                               "match.step"}));
    a.client->ext("match.resign");
    EXPECT_EQ(await(*a.client, "ext", "match.end")["params"]["wuid"], found["d"]["opp"]);
    // Resigning makes the bot the winner, and the entry fee is not given back.
    EXPECT_EQ(coins(a.login), 1000 - FEE);
}

}  // namespace
}  // namespace rez::test

/*
 * Plays two scripted games against the development game server over loopback and checks the frames
 * they get, the coins booked and what happens when a connection fails. Nearly every test begins
 * with pairTwo, which matches two players and fetches their tokens, and then goes on through
 * enter, meet or startMatch as far as it needs. The server runs inside the test's own thread
 * except in the last test, so time limits pass only when advance moves the virtual clock. Frames
 * sent must be handled before the clock moves, which is why settle comes before advance. await
 * removes frames from a client's inbox up to the one it finds, while receives only looks, so the
 * order of these checks matters.
 */
#include <gtest/gtest.h>

#include "devserver/GameServerFixture.hpp"
#include "support/LogCapture.hpp"

namespace rez::test {
namespace {

using GameServerTest = GameServerFixture;

TEST_F(GameServerTest, SeatsBothPlayersOfAPairingInOneRoomAndGivesThemOneMatch) {
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    EXPECT_EQ(a.opponent, b.login.uid);
    const nlohmann::json roomOfA = enter(a);
    ASSERT_EQ(roomOfA["room"]["users"].size(), 1u);
    EXPECT_EQ(roomOfA["room"]["users"][0]["name"], "user-" + a.login.uid);
    EXPECT_EQ(roomOfA["room"]["users"][0]["vars"]["uid"], a.login.uid);
    const nlohmann::json roomOfB = enter(b);
    EXPECT_EQ(roomOfB["room"]["users"].size(), 2u);
    EXPECT_EQ(roomOfB["room"]["id"], roomOfA["room"]["id"]);
    // enter(a) read a's inbox only as far as "room_joined", so the notice of b's arrival is still
    // to come or waiting there.
    nlohmann::json entered = await(*a.client, "user_entered");
    EXPECT_EQ(entered["user"]["vars"]["uid"], b.login.uid);

    // One offer is not enough; the second brings the same layout and match id to both.
    a.client->ext("match.offer");
    // The check leaves the inbox as it is, so a "match.ready" that came too early would make this
    // fail and not be lost.
    EXPECT_FALSE(receives(*a.client, "ext", "match.ready"));
    b.client->ext("match.offer");
    nlohmann::json readyA = await(*a.client, "ext", "match.ready");
    nlohmann::json readyB = await(*b.client, "ext", "match.ready");
    EXPECT_EQ(readyA["params"], readyB["params"]);
    EXPECT_FALSE(readyA["params"].value("id", "").empty());
    EXPECT_EQ(readyA["room"], roomOfA["room"]["id"]);

    // The countdown waits for both and for 3.5 s after "match.ready"; the start follows 4.1 s later with the fee.
    a.client->ext("match.ready");
    // The ready has to reach the server before the clock jumps. Otherwise the jump would prove
    // nothing about a player who is ready alone.
    settle();
    advance(devserver::GameServer::READY_MIN_MS);
    EXPECT_FALSE(receives(*a.client, "ext", "match.countdown"));
    // The minimum wait is already over here, so b's ready brings the countdown without another
    // move of the clock.
    b.client->ext("match.ready");
    settle();
    EXPECT_FALSE(await(*a.client, "ext", "match.countdown").is_null()) << "both ready long after the first ready";
    EXPECT_FALSE(await(*b.client, "ext", "match.countdown").is_null());
    // The limit is tried from both sides: one millisecond short of it a's wallet still holds 1000,
    // and one millisecond later both wallets hold 900.
    advance(devserver::GameServer::COUNTDOWN_MS - 1);
    EXPECT_FALSE(receives(*a.client, "ext", "match.start"));
    EXPECT_EQ(coins(a.login), 1000);
    advance(1);
    EXPECT_FALSE(await(*a.client, "ext", "match.start").is_null());
    EXPECT_EQ(coins(a.login), 1000 - FEE);
    EXPECT_EQ(coins(b.login), 1000 - FEE);

    // A step goes to the other player only; a ping changes nothing.
    a.client->ext("match.step", {{"num", 0}, {"cardId", -1}, {"streakNum", 0}, {"goldenCardsNum", 0}});
    a.client->ext("match.step", {{"stuck", true}});
    a.client->ext("match.ping");
    // The two steps are awaited in the order they were sent, so this also checks that the server
    // keeps that order.
    nlohmann::json step = await(*b.client, "ext", "match.step");
    EXPECT_EQ(step["params"]["cardId"], -1);
    EXPECT_EQ(await(*b.client, "ext", "match.step")["params"], (nlohmann::json{{"stuck", true}}));
    // a's inbox was emptied up to "match.start" before the steps went out, so any step found here
    // would be its own, sent back.
    EXPECT_FALSE(receives(*a.client, "ext", "match.step"));
}

TEST_F(GameServerTest, TheCountdownComesNoSoonerThanThreeAndAHalfSecondsAfterTheReady) {
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    // meet returns once both have "match.ready" and leaves the clock where it is, so the wait is
    // measured from that moment.
    meet(a, b);
    a.client->ext("match.ready");
    b.client->ext("match.ready");
    settle();
    // One millisecond short of the limit with both players ready: only the time can be holding the
    // countdown back.
    advance(devserver::GameServer::READY_MIN_MS - 1);
    EXPECT_FALSE(receives(*a.client, "ext", "match.countdown"));
    advance(1);
    EXPECT_FALSE(await(*a.client, "ext", "match.countdown").is_null());
}

/// How a match ends, from the start on, and what each side is told and booked.
struct EndCase {
    // Shown in failure messages and turned into the test's name, so two cases must still differ
    // once their spaces have become underscores.
    const char* name;
    /// Steps of a winning order that each player plays before the end: a whole order reaches four gold cards.
    std::size_t stepsA;
    std::size_t stepsB;
    /// What ends it: "gold" (the steps alone), "end_a", "end_b" (a game's "match.end"), "resign_a", "resign_b",
    /// "drop_a", "drop_b", "garbage_a" (a's game sends a frame that is no JSON).
    const char* ending;
    // Compared with "mer" in the end frame. The cases below expect 1 where the gold count decides,
    // 2 after a resignation and 3 when a connection is lost or closed for a fault.
    int reason;
    /// 'a', 'b' or 0 for a tie.
    char winner;
};

/// Steps of a winning order: all of them, none, or as many as the first gold card takes.
constexpr std::size_t ALL = 10'000;
// ALL is simply more than an order has steps: play stops at the end of the list, so the surplus
// does no harm.
constexpr std::size_t NONE = 0;
// A marker and not a number of steps. It must differ from ALL and be replaced by stepsToFirstGold
// before it reaches play, which would otherwise send the whole order.
constexpr std::size_t ONE_GOLD = 9'999;

// WithParamInterface adds only GetParam. TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class GameServerEndTest : public GameServerFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameServerEndTest, EndsOnceByTheServersOwnCountAndBooksTheResult) {
    const EndCase& c = GetParam();
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    // The first gold card must come alone. If it came together with others, ONE_GOLD could finish
    // the match before the ending under test is sent.
    const std::string chosen = spreadWithALoneFirstGold();
    // The layout has to be set before startMatch, because "match.ready" already names the spread
    // of the match.
    backend.admin({{"game_server", {{"layout", chosen}}}});
    const std::string layout = startMatch(a, b);
    // The steps below are worked out for this layout, so with any other one the rest of the test
    // would mean nothing.
    ASSERT_EQ(layout, chosen);
    const auto steps = winningSteps(layout);
    const auto count = [&](std::size_t wanted) { return wanted == ONE_GOLD ? stepsToFirstGold(layout) : wanted; };
    // play sends "goldenCardsNum" as 0 with each step, so a lead can only come from the server
    // following the cards itself.
    play(a, steps, count(c.stepsA));
    play(b, steps, count(c.stepsB));
    const std::string ending = c.ending;
    // The games claim the win for themselves: the server does not take their word.
    if (ending == "end_a") a.client->ext("match.end", {{"mer", 1}, {"wt", 1}, {"wuid", a.login.uid}});
    // In this case b has played nothing and a holds one gold card, so the claim still has to end
    // with a as the winner.
    if (ending == "end_b") b.client->ext("match.end", {{"mer", 1}, {"wt", 1}, {"wuid", b.login.uid}});
    if (ending == "resign_a") a.client->ext("match.resign");
    if (ending == "resign_b") b.client->ext("match.resign");
    // dropFor also moves the clock past the time the seat is kept. Without that the server would
    // still be waiting for the player to return.
    if (ending == "drop_a") dropFor(a);
    if (ending == "drop_b") dropFor(b);
    // The capture has to be in place before the garbage goes out, as the line it looks for is
    // logged in answer to it.
    test::LogCapture log;
    // The length prefix, 5, is right and five bytes follow, so the frame is complete and only its
    // body is at fault.
    if (ending == "garbage_a") a.client->sendBytes({0x00, 0x00, 0x00, 0x05, 'h', 'e', 'l', 'l', 'o'});
    // A game that goes, or that the server closes out, is not told the end.
    const bool aGone = ending == "drop_a" || ending == "garbage_a";
    const bool oneGone = aGone || ending == "drop_b";

    // The frame is awaited from someone who is still connected: b when a has gone, and a in every
    // other case, b's drop included.
    Player& stayer = aGone ? b : a;
    // After garbage the clock has not moved, so the end must come at once, with no time allowed
    // for a to return.
    nlohmann::json end = await(*stayer.client, "ext", "match.end");
    ASSERT_FALSE(end.is_null()) << c.name;
    EXPECT_EQ(end["params"]["mer"], c.reason) << c.name;
    EXPECT_EQ(end["params"]["wt"], c.winner == 0 ? 0 : 1) << c.name;
    // A tie has "wt" 0 and leaves "wuid" out altogether; it does not send an empty one.
    if (c.winner == 0) {
        EXPECT_FALSE(end["params"].contains("wuid")) << c.name;
    } else {
        EXPECT_EQ(end["params"]["wuid"], (c.winner == 'a' ? a : b).login.uid) << c.name;
    }
    if (!oneGone) {
        EXPECT_EQ(await(*b.client, "ext", "match.end")["params"], end["params"]) << c.name;
    }
    if (ending == "garbage_a") {
        EXPECT_TRUE(pumpUntil([&] { return a.client->ended; }, {a.client.get()})) << "the faulty connection is closed";
        EXPECT_TRUE(log.contains("closing connection")) << "with a line that says why";
        EXPECT_FALSE(b.client->ended);
    }

    // A tie pays nobody: both fees stay with the table.
    const std::int64_t tie = 1000 - FEE, won = 1000 - FEE + PAYOUT, lost = 1000 - FEE;
    // With a fee of 100 and a payout of 162 the winner holds 1000 - 100 + 162 = 1062, and a loser
    // or a tied player 900.
    EXPECT_EQ(coins(a.login), c.winner == 0 ? tie : c.winner == 'a' ? won : lost) << c.name;
    EXPECT_EQ(coins(b.login), c.winner == 0 ? tie : c.winner == 'b' ? won : lost) << c.name;
    EXPECT_FALSE(eventOf(poll(stayer.login), "upd_wt").is_null()) << c.name << ": the wallet is to be read again";
    for (const Player* player : {&a, &b}) {
        // The 1000 coins a player starts with are not part of the journal's total, so it comes to
        // 62 for a winner and -100 for a loser.
        EXPECT_EQ(books.journalCoinsTotal(player->id()), coins(player->login) - 1000)
            << c.name << ": the journal holds every coin";
    }

    // Exactly one end: later ends, resignations and steps are dropped.
    a.client->ext("match.end", {{"mer", 1}, {"wt", 0}});
    a.client->ext("match.resign");
    a.client->ext("match.step", {{"num", 99}, {"cardId", -1}, {"streakNum", 0}, {"goldenCardsNum", 0}});
    // The first end was taken out of the inbox by await above, so any "match.end" found now would
    // be a second one.
    EXPECT_FALSE(receives(*stayer.client, "ext", "match.end")) << c.name;
    if (!oneGone) {
        EXPECT_FALSE(receives(*b.client, "ext", "match.step")) << c.name;
    }
    // The late end and resignation must not move coins either: the wallet is the same as before
    // they were sent.
    EXPECT_EQ(coins(a.login), c.winner == 0 ? tie : c.winner == 'a' ? won : lost) << c.name;
}

// Where a resigns, drops or sends garbage it is one gold card ahead, so b's win shows that leaving
// outweighs the count. With "b claims a win it does not have" the claim and the count disagree,
// and the count decides.
INSTANTIATE_TEST_SUITE_P(Endings, GameServerEndTest,
                         ::testing::Values(EndCase{"a collects every gold card", ALL, NONE, "gold", 1, 'a'},
                                           EndCase{"b collects every gold card", NONE, ALL, "gold", 1, 'b'},
                                           EndCase{"a ends while ahead", ONE_GOLD, NONE, "end_a", 1, 'a'},
                                           EndCase{"b claims a win it does not have", ONE_GOLD, NONE, "end_b", 1, 'a'},
                                           EndCase{"equal counts are a tie", NONE, NONE, "end_a", 1, 0},
                                           EndCase{"a resigns", ONE_GOLD, NONE, "resign_a", 2, 'b'},
                                           EndCase{"b resigns", NONE, NONE, "resign_b", 2, 'a'},
                                           EndCase{"a drops while ahead", ONE_GOLD, NONE, "drop_a", 3, 'b'},
                                           EndCase{"b drops", NONE, NONE, "drop_b", 3, 'a'},
                                           EndCase{"a sends garbage while ahead", ONE_GOLD, NONE, "garbage_a", 3, 'b'}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores: "b
                                 // drops" becomes "b_drops". The cast is needed because isalnum is
                                 // undefined for negative char values.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

/// A drop before the start books nothing; the one who stays hears that the other left, and before the first match
/// also that the pairing fell through.
struct DropCase {
    // Used unchanged as the test's name, so it has to be free of spaces and signs.
    const char* name;
    /// "seated", "offered", "ready", "countdown" or "ended".
    const char* phase;
    // Whether the player who stays is sent "matching_finished" for its own matching. Once a match
    // has been played, as in "ended", it is not.
    bool freed;
};

// A location's upgrades raise its fee and prize from a level on, and each player's game shows them at its own level:
// the server takes from each the fee of his level and pays the winner the prize of his.
TEST_F(GameServerTest, EachPlayerPaysAndWinsTheStakeOfHisOwnLevel) {
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    const devserver::GameDesign::Level* upgraded = backend.design().level(4);
    ASSERT_NE(upgraded, nullptr);
    // The experience comes after the pairing and before the start, so the stake has to follow the
    // level a holds by then and not the one it was paired at.
    ASSERT_EQ(backend.admin({{"grant_xp", {{"uid", a.login.uid}, {"xp", upgraded->xpFrom}}}}).status, 200);
    const std::optional<devserver::GameDesign::Stake> base = backend.design().stake(EGYPT, 1);
    const std::optional<devserver::GameDesign::Stake> raised = backend.design().stake(EGYPT, 4);
    ASSERT_TRUE(base && raised);
    // If both levels had the same fee, the checks below would pass without telling the two stakes
    // apart.
    ASSERT_GT(raised->fee, base->fee) << "Egypt Live is upgraded at level 4";
    // Ties the design's stake at level 1 to the constant that the other tests reckon with.
    EXPECT_EQ(base->fee, FEE);

    const std::string chosen = spreadWithALoneFirstGold();
    backend.admin({{"game_server", {{"layout", chosen}}}});
    // The levels a's experience passed brought their own coins.
    const std::int64_t walletA = coins(a.login);
    const std::string layout = startMatch(a, b);
    EXPECT_EQ(coins(a.login), walletA - raised->fee);
    EXPECT_EQ(coins(b.login), 1000 - base->fee);
    play(a, winningSteps(layout), ALL);
    ASSERT_FALSE(await(*b.client, "ext", "match.end").is_null());
    // The winner's prize is taken from the level 4 stake, although the loser paid only the fee of
    // level 1.
    EXPECT_EQ(coins(a.login), walletA - raised->fee + raised->payout());
    EXPECT_EQ(coins(b.login), 1000 - base->fee);
}

class GameServerDropTest : public GameServerFixture, public ::testing::WithParamInterface<DropCase> {};

// Brings the pair to the phase wanted, drops b for good and then gives the server ample time to
// start or end something by mistake. Only a's connection is read after the drop.
TEST_P(GameServerDropTest, ADropOutsidePlayBooksNothing) {
    const DropCase& c = GetParam();
    const std::string phase = c.phase;
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    // Only the tied match that ended took the fees, and a tie pays nobody.
    const std::int64_t expected = phase == "ended" ? 1000 - FEE : 1000;
    if (phase == "seated") {
        enter(a);
        enter(b);
    } else if (phase == "offered" || phase == "ready") {
        meet(a, b);
        if (phase == "ready") {
            a.client->ext("match.ready");
            b.client->ext("match.ready");
            // The clock stays put here, so both are ready but the countdown has not yet been sent
            // when b drops.
            settle();
        }
    } else if (phase == "countdown") {
        meet(a, b);
        a.client->ext("match.ready");
        b.client->ext("match.ready");
        settle();
        // Far enough for the countdown and no further: the start would need another COUNTDOWN_MS.
        advance(devserver::GameServer::READY_MIN_MS);
        ASSERT_FALSE(await(*a.client, "ext", "match.countdown").is_null());
    } else {
        startMatch(a, b);
        // Neither side has played a step, so the counts are equal and this end is a tie.
        a.client->ext("match.end", {{"mer", 1}, {"wt", 0}});
        ASSERT_FALSE(await(*a.client, "ext", "match.end").is_null());
    }
    dropFor(b);
    // The notice is due only when the kept seat runs out. dropFor has gone one millisecond past
    // that time, so no further advance is needed.
    nlohmann::json left = await(*a.client, "user_left");
    ASSERT_FALSE(left.is_null()) << c.name;
    EXPECT_EQ(left["user"]["vars"]["uid"], b.login.uid);
    EXPECT_EQ(left["room"]["users"].size(), 1u);
    // Twice the countdown, so that a start still pending from before the drop would have come due.
    advance(devserver::GameServer::COUNTDOWN_MS * 2);
    EXPECT_FALSE(receives(*a.client, "ext", "match.start")) << c.name;
    EXPECT_FALSE(receives(*a.client, "ext", "match.end")) << c.name;
    EXPECT_EQ(coins(a.login), expected) << c.name;
    EXPECT_EQ(coins(b.login), expected) << c.name;
    nlohmann::json finished = eventOf(poll(a.login), "matching_finished");
    // Compared in both directions: the event has to be missing after "ended" just as it has to
    // come in the earlier phases.
    EXPECT_EQ(!finished.is_null(), c.freed) << c.name;
    if (c.freed) {
        EXPECT_EQ(finished["d"]["mid"], a.matchingId);
    }

    // Nobody is left to play: an offer goes nowhere.
    a.client->ext("match.offer");
    EXPECT_FALSE(receives(*a.client, "ext", "match.ready")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Phases, GameServerDropTest,
                         ::testing::Values(DropCase{"seated", "seated", true}, DropCase{"offered", "offered", true},
                                           DropCase{"ready", "ready", true}, DropCase{"countdown", "countdown", true},
                                           DropCase{"ended", "ended", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameServerTest, ARematchNeedsBothOffersAndBringsANewMatchInTheSameRoom) {
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    startMatch(a, b);
    a.client->ext("match.resign");
    nlohmann::json end = await(*b.client, "ext", "match.end");
    ASSERT_FALSE(end.is_null());
    EXPECT_EQ(coins(b.login), 1000 - FEE + PAYOUT);

    b.client->ext("match.offer");
    EXPECT_FALSE(await(*a.client, "ext", "match.offer").is_null()) << "the rematch offer is passed on";
    // Looks for the frame without taking anything, so the "match.ready" awaited from b further
    // down is not lost.
    EXPECT_FALSE(receives(*b.client, "ext", "match.offer")) << "not back to the one who made it";
    EXPECT_FALSE(receives(*b.client, "ext", "match.ready"));
    a.client->ext("match.offer");
    nlohmann::json readyA = await(*a.client, "ext", "match.ready");
    nlohmann::json readyB = await(*b.client, "ext", "match.ready");
    ASSERT_FALSE(readyA.is_null());
    EXPECT_EQ(readyA["params"], readyB["params"]);
    // The room id in the new "match.ready" equals the one in the last "match.end": the rematch did
    // not move the players.
    EXPECT_EQ(readyA["room"], end["room"]);

    a.client->ext("match.ready");
    b.client->ext("match.ready");
    settle();
    // Two jumps, so that one server pass begins the countdown and a later one ends it.
    advance(devserver::GameServer::READY_MIN_MS);
    advance(devserver::GameServer::COUNTDOWN_MS);
    EXPECT_FALSE(await(*a.client, "ext", "match.start").is_null());
    // a lost the first match, so two fees have gone and nothing has come in: 800.
    EXPECT_EQ(coins(a.login), 1000 - 2 * FEE);
    b.client->ext("match.resign");
    EXPECT_FALSE(await(*a.client, "ext", "match.end").is_null());
    // Each has now paid two fees and won once: 1000 - 200 + 162 = 962.
    EXPECT_EQ(coins(a.login), 1000 - 2 * FEE + PAYOUT);
    EXPECT_EQ(coins(b.login), 1000 - 2 * FEE + PAYOUT);
}

TEST_F(GameServerTest, ALoginNeedsTheTokenMatchingIssuedForThatPlayerAndOnlyOnce) {
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    // Each attempt gets a connection of its own, so no refusal can depend on the one before. It
    // counts as refused only if the error carries a message.
    const auto refused = [&](const nlohmann::json& frame) {
        auto client = connect();
        client->sendFrame(frame);
        nlohmann::json answer = await(*client, "login_error");
        EXPECT_FALSE(client->ended) << "a refused login keeps the connection";
        return !answer.is_null() && !answer.value("message", "").empty();
    };
    EXPECT_TRUE(refused(loginFrame(a.login.uid, "not-a-token")));
    EXPECT_TRUE(refused(loginFrame(a.login.uid, b.token))) << "another player's token";
    EXPECT_TRUE(refused(loginFrame(a.login.uid, a.token, "Elsewhere"))) << "another zone";
    EXPECT_TRUE(refused(loginFrame("x" + a.login.uid, a.token)));
    nlohmann::json tournament = loginFrame(a.login.uid, a.token);
    // Replaces all the parameters, so the matching token is no longer in the frame.
    tournament["params"] = {{"type", "tournament"}, {"tid", "1"}, {"uid", a.login.uid}};
    EXPECT_TRUE(refused(tournament));

    // The refusals did not use the token up; the login does.
    enter(a);
    // This connection is already logged in and the token is spent. The next check tries the spent
    // token on a fresh connection.
    a.client->sendFrame(loginFrame(a.login.uid, a.token));
    EXPECT_FALSE(await(*a.client, "login_error").is_null()) << "a second login on the connection";
    EXPECT_TRUE(refused(loginFrame(a.login.uid, a.token))) << "a token is good once";

    // A matching ended before the login takes its token along.
    call("fnm", b.login.session, {{"mid", b.matchingId}});
    // b never logged in, so its token was still unused: it is the end of the matching that made it
    // worthless.
    EXPECT_TRUE(refused(loginFrame(b.login.uid, b.token)));
}

/// Faults of a peer's frames close that connection alone.
struct FrameFault {
    const char* name;
    // Sent exactly as they stand, so the four bytes of the length prefix belong to them.
    std::vector<std::uint8_t> bytes;
    // True where the test itself hangs up in the middle of a frame. There is then no closing by
    // the server to wait for.
    bool endsInside;
};

class GameServerFrameTest : public GameServerFixture, public ::testing::WithParamInterface<FrameFault> {};

TEST_P(GameServerFrameTest, AFaultyFrameClosesItsConnectionAndHarmsNothingElse) {
    const FrameFault& c = GetParam();
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    // A match in play runs beside the faulty connection, as something that could be harmed.
    startMatch(a, b);
    // The stranger never logs in, so the faults have to be dealt with on a connection that belongs
    // to no player.
    auto stranger = connect();
    stranger->sendBytes(c.bytes);
    // The bytes must have arrived before the connection is closed or the clock moves, or the
    // server would never see a frame begun.
    settle();
    if (c.endsInside) stranger->close();
    if (std::string(c.name) == "stalled") {
        // Exactly at the limit an unfinished frame is still put up with; one millisecond more
        // closes the connection.
        advance(devserver::GameServer::FRAME_LIMIT_MS);
        settleFor(*stranger);
        EXPECT_FALSE(stranger->ended) << "the limit is not over yet";
        advance(1);
    }
    if (!c.endsInside) {
        EXPECT_TRUE(pumpUntil([&] { return stranger->ended; }, {stranger.get()})) << c.name;
    }
    // The match goes on as before.
    a.client->ext("match.step", {{"stuck", false}});
    // A step from a that reaches b shows that both connections and the match between them still
    // work.
    EXPECT_FALSE(await(*b.client, "ext", "match.step").is_null()) << c.name;
    EXPECT_FALSE(b.client->ended);
}

// Puts the length in front of a body, four bytes with the highest first: "[1,2]" has five
// characters and becomes 0, 0, 0, 5 and the text. Each cast keeps the lowest eight bits of the
// shifted value.
std::vector<std::uint8_t> framed(const std::string& body) {
    const auto size = static_cast<std::uint32_t>(body.size());
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                                    static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// "oversized" announces 0x00010001 = 65537 bytes and sends one, so it has to be refused on its
// length alone. "truncated" and "stalled" both announce 40 and send fewer; they differ in whether
// the game hangs up or falls silent. The test body compares the name "stalled", so renaming it
// would skip the clock step.
INSTANTIATE_TEST_SUITE_P(
    Faults, GameServerFrameTest,
    ::testing::Values(FrameFault{"oversized", {0x00, 0x01, 0x00, 0x01, '{'}, false},
                      FrameFault{"too_short", {0, 0, 0, 1, '{'}, false}, FrameFault{"garbage", framed("<html>no</html>"), false},
                      FrameFault{"no_type", framed(R"({"x":1})"), false}, FrameFault{"not_an_object", framed("[1,2]"), false},
                      FrameFault{"truncated", {0, 0, 0, 40, '{', '"'}, true}, FrameFault{"stalled", {0, 0, 0, 40, '{'}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameServerTest, TestSwitchesDropPlayersAndHoldBackTheMatch) {
    // A drop with a reason says "bye" first, and in play it loses the match.
    for (const char* reason : {"idle", "kick", "ban", "manual"}) {
        // Each reason needs a new pair, since the drop ends the match of the one before.
        auto players = pairTwo();
        Player& a = players.first;
        Player& b = players.second;
        startMatch(a, b);
        EXPECT_EQ(backend.admin({{"game_server", {{"drop", reason}, {"uid", a.login.uid}}}}).status, 200);
        nlohmann::json bye = await(*a.client, "bye");
        EXPECT_EQ(bye.value("reason", ""), reason);
        EXPECT_TRUE(pumpUntil([&] { return a.client->ended; }, {a.client.get()})) << reason;
        // The clock has not moved since the drop, so the win comes at once: a player dropped this
        // way has no seat kept.
        nlohmann::json end = await(*b.client, "ext", "match.end");
        EXPECT_EQ(end["params"]["mer"], 3) << reason;
        EXPECT_EQ(end["params"]["wuid"], b.login.uid) << reason;
    }
    // A plain drop says nothing.
    {
        auto players = pairTwo();
        Player& a = players.first;
        enter(a);
        // No uid is given, and a is the only player of this pair that is connected.
        backend.admin({{"game_server", {{"drop", "plain"}}}});
        EXPECT_TRUE(pumpUntil([&] { return a.client->ended; }, {a.client.get()}));
        // pumpUntil takes nothing out of the inbox, so a "bye" sent before the closing would still
        // be there.
        EXPECT_FALSE(std::any_of(a.client->inbox.begin(), a.client->inbox.end(),
                                 [](const nlohmann::json& frame) { return frame.value("t", "") == "bye"; }));
    }
    // A frame at fault goes to the player, which is the game's to close.
    {
        auto players = pairTwo();
        Player& a = players.first;
        enter(a);
        backend.admin({{"game_server", {{"drop", "garbage"}, {"uid", a.login.uid}}}});
        EXPECT_TRUE(pumpUntil([&] { return a.client->faulty; }, {a.client.get()}));
        EXPECT_FALSE(a.client->ended) << "the server leaves the closing to the game";
    }
    // An unknown reason and an unknown switch are both turned down with 400 and not passed over in
    // silence.
    EXPECT_EQ(backend.admin({{"game_server", {{"drop", "politely"}}}}).status, 400);
    EXPECT_EQ(backend.admin({{"game_server", {{"explode", true}}}}).status, 400);

    // Login and join errors come once each.
    {
        auto players = pairTwo();
        Player& a = players.first;
        backend.admin({{"game_server", {{"login_error", true}}}});
        a.client = connect();
        a.client->sendFrame(loginFrame(a.login.uid, a.token));
        EXPECT_FALSE(await(*a.client, "login_error").is_null());
        backend.admin({{"game_server", {{"join_error", true}}}});
        // The same token on the same connection now gets in, so the forced error neither used it
        // up nor closed the connection.
        a.client->sendFrame(loginFrame(a.login.uid, a.token));
        EXPECT_FALSE(await(*a.client, "login").is_null());
        EXPECT_FALSE(await(*a.client, "room_join_error").is_null());
    }
    // A server that never starts sends the countdown and no start; one that never ends sends no end.
    {
        auto players = pairTwo();
        Player& a = players.first;
        Player& b = players.second;
        backend.admin({{"game_server", {{"never_start", true}}}});
        meet(a, b);
        a.client->ext("match.ready");
        b.client->ext("match.ready");
        settle();
        advance(devserver::GameServer::READY_MIN_MS);
        EXPECT_FALSE(await(*a.client, "ext", "match.countdown").is_null());
        // A minute is far beyond the 4.1 seconds of the countdown, so a start that was merely late
        // would show.
        advance(60'000);
        EXPECT_FALSE(receives(*a.client, "ext", "match.start"));
        // The fee goes with the start, so a match that never starts costs nothing.
        EXPECT_EQ(coins(a.login), 1000);
    }
    {
        auto players = pairTwo();
        Player& a = players.first;
        Player& b = players.second;
        backend.admin({{"game_server", {{"never_end", true}}}});
        // The start that this waits for also shows that "never_start" from the block above no
        // longer holds.
        startMatch(a, b);
        a.client->ext("match.resign");
        b.client->ext("match.end", {{"mer", 1}, {"wt", 0}});
        EXPECT_FALSE(receives(*a.client, "ext", "match.end"));
        EXPECT_FALSE(receives(*b.client, "ext", "match.end"));
    }
    // A bad layout names a spread that the back end does not know.
    {
        auto players = pairTwo();
        Player& a = players.first;
        Player& b = players.second;
        backend.admin({{"game_server", {{"bad_layout", true}}}});
        auto [readyA, readyB] = meet(a, b);
        const std::string layout = readyA["params"].value("lid", "");
        // Asks the back end for the spread by the id from the frame, as proof that it is really
        // unknown there.
        EXPECT_EQ(call("gls", {}, {{"l", layout}}).status, 404);
    }
}

TEST_F(GameServerTest, ASeatIsKeptForAMomentAfterADropAndTakenUpWithItsKey) {
    auto players = pairTwo();
    Player& a = players.first;
    Player& b = players.second;
    enter(a);
    // Done by hand because enter throws the "login" answer away, and that answer carries the key
    // needed later.
    b.client = connect();
    b.client->sendFrame(loginFrame(b.login.uid, b.token));
    nlohmann::json answer = await(*b.client, "login");
    const std::string key = answer["resume"].value("key", "");
    EXPECT_FALSE(key.empty());
    // The clock works in milliseconds and the frame tells whole seconds, hence the division.
    EXPECT_EQ(answer["resume"]["seconds"], backend.design().matching().resumeMs / 1000);
    ASSERT_FALSE(await(*b.client, "room_joined").is_null());
    a.client->ext("match.offer");
    b.client->ext("match.offer");
    ASSERT_FALSE(await(*b.client, "ext", "match.ready").is_null());
    a.client->ext("match.ready");
    b.client->ext("match.ready");
    settle();
    advance(devserver::GameServer::READY_MIN_MS);
    advance(devserver::GameServer::COUNTDOWN_MS);
    ASSERT_FALSE(await(*a.client, "ext", "match.start").is_null());

    // b's game loses its connection; what a sends meanwhile waits for b's return.
    b.client->close();
    settle();
    // Sent while b has no connection at all, so it can reach b only if the server stores it.
    a.client->ext("match.step", {{"stuck", true}});
    settle();
    // Exactly the time the seat is kept, which still counts as inside it; dropFor goes one
    // millisecond further to lose the seat.
    advance(backend.design().matching().resumeMs);
    EXPECT_FALSE(receives(*a.client, "user_left")) << "the seat is still kept";

    auto stranger = connect();
    stranger->sendFrame({{"t", "resume"}, {"key", "not-the-key"}});
    EXPECT_FALSE(await(*stranger, "resume_failed").is_null());
    // Unlike a refused login, a failed resume closes the connection.
    EXPECT_TRUE(pumpUntil([&] { return stranger->ended; }, {stranger.get()}));

    // A new connection that sends "resume" in place of a login: b's token was used up by the first
    // one.
    b.client = connect();
    b.client->sendFrame({{"t", "resume"}, {"key", key}});
    EXPECT_FALSE(await(*b.client, "resumed").is_null());
    // The stored step follows "resumed", so b misses nothing of what a did in the meantime.
    EXPECT_EQ(await(*b.client, "ext", "match.step")["params"], (nlohmann::json{{"stuck", true}}));
    // The resignation counts for b's seat although it comes over another connection than the one
    // that logged in.
    b.client->ext("match.resign");
    EXPECT_EQ(await(*a.client, "ext", "match.end")["params"]["wuid"], a.login.uid);
    EXPECT_FALSE(await(*b.client, "ext", "match.end").is_null());

    // Past the window the seat is gone: the match of a player who does not come back is lost.
    b.client->close();
    settle();
    advance(backend.design().matching().resumeMs + 1);
    EXPECT_FALSE(await(*a.client, "user_left").is_null());
    b.client = connect();
    b.client->sendFrame({{"t", "resume"}, {"key", key}});
    // The key that worked a moment ago is refused now, because it lasts no longer than the seat.
    EXPECT_FALSE(await(*b.client, "resume_failed").is_null());
}

TEST_F(GameServerTest, ServesOnAThreadOfItsOwnUntilStopped) {
    // The pairing is finished before the thread starts, so the test does not call into the back
    // end while the server is running there.
    auto players = pairTwo();
    Player& a = players.first;
    // From here to the join nothing may leave the test early, as an ASSERT would: destroying a
    // std::thread that is still joinable ends the program.
    std::thread serving([this] { server.serve(); });
    // Made directly and not with connect(), which would run server passes on this thread while
    // serve() runs them on the other.
    TableClient client(port);
    // At most 400 rounds of 5 ms, about two seconds, so a server that does not answer fails the
    // test and does not hang it.
    for (int i = 0; i < 400 && !client.connected(); ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    client.sendFrame(loginFrame(a.login.uid, a.token));
    std::vector<std::string> types;
    for (int i = 0; i < 400 && types.size() < 2; ++i) {
        client.poll();
        while (!client.inbox.empty()) {
            types.push_back(client.inbox.front().value("t", ""));
            client.inbox.pop_front();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Compares the order as well as the content: the answer to the login has to come before the
    // room.
    EXPECT_EQ(types, (std::vector<std::string>{"login", "room_joined"}));
    // stop() has to come first, since join waits until serve() returns.
    server.stop();
    serving.join();
    // The closing shows only when the client polls, so it goes on reading after the server's
    // thread has ended.
    for (int i = 0; i < 400 && !client.ended; ++i) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(client.ended) << "a stopped server closes its connections";
}

}  // namespace
}  // namespace rez::test

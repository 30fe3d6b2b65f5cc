/*
 * Plays the client's side of a live match against recorders that stand for the game server, the
 * layout download and the rest of the game. The server names a layout, the client fetches it,
 * answers that it is ready once the betting animation is over too, and then goes through
 * countdown, start, numbered steps and end. The tests send the server's messages, move a
 * hand-driven clock and compare the recorded lines, in order, with what is expected. Much of the
 * attention goes to what must not happen: a second ready message or end, a timer left over from a
 * match that is gone, or a step lost while offline.
 */
#include "app/models/liveModel/LiveModelMulti.hpp"

#include <gtest/gtest.h>

#include "app/models/liveModel/LiveModelRig.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez::test {
namespace {

using Lines = std::vector<std::string>;

// The rig's recorders collect lines until take() hands them over and empties them. A bare take()
// thus drops what the preparation produced, and each expectation covers what came since the last
// take.
class LiveModelMultiTest : public LiveModelRig {};

// The one complete walk through the start of a match. The other tests shorten it with prepare()
// and play(), so this is the place to look up which message leads to which line.
TEST_F(LiveModelMultiTest, TheServersMatchReadyPreparesTheNamedLayoutAndTheCountdownDealsIt) {
    serverSends("match.ready", {{"lid", 77}, {"id", "match-1"}});
    EXPECT_EQ(live.take(), Lines{"match ready"});
    EXPECT_EQ(api.layouts, Lines{"77"}) << "a numeric layout id is asked for as text";
    EXPECT_EQ(session.match, "match-1");

    layoutAddress("https://assets.example/spreads/spread_chain.json");
    EXPECT_EQ(downloads.urls, Lines{"https://assets.example/spreads/spread_chain.json"});
    // The spread's id is the part of the file name after "spread_" and before the extension.
    EXPECT_EQ(session.spreadId, "chain");
    layoutFile(chainSpread());
    EXPECT_EQ(live.take(), Lines{"match_layout_ready"});
    EXPECT_TRUE(gameApi.take().empty()) << "ready only once the betting animation is over too";

    // The layout is already there, so the end of the animation is the last condition and the ready
    // message goes out at once.
    events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
    EXPECT_EQ(gameApi.take(), Lines{"match.ready"});
    serverSends("match.countdown");
    EXPECT_EQ(live.take(), (Lines{"start_countdown", "match_ready"}));
    const auto spread = model().layout();
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->layoutCards.size(), 8u);
    // Starting the play resets the opponent's streak on display; the fee is taken later, when the
    // server's match.start arrives.
    model().startMatch(session.place);
    EXPECT_EQ(live.take(), Lines{"opponent streak 0"});
    serverSends("match.start");
    EXPECT_EQ(live.take(), (Lines{"finish countdown", "fee 200"}));
    EXPECT_FALSE(model().isMatchEnded());
}

// The ready message goes out once both the layout and the betting animation are there, in either order; a
// layout prepared for an attempt that was given up never counts for the next one, an ended animation does.
TEST_F(LiveModelMultiTest, TheReadyHandshakeWaitsForLayoutAndAnimationAndForgetsAnAbandonedLayout) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        Lines sent;
    };
    const std::vector<Case> cases{
        {"layout, then animation", {"ready", "layout", "anim"}, {"match.ready"}},
        {"animation, then layout", {"ready", "anim", "layout"}, {"match.ready"}},
        {"an animation left over counts", {"anim", "ready", "layout"}, {"match.ready"}},
        {"a layout left over does not", {"ready", "layout", "ready", "anim"}, {}},
        {"the new layout does", {"ready", "layout", "ready", "anim", "layout"}, {"match.ready"}},
    };
    for (const Case& c : cases) {
        for (const std::string& step : c.steps) {
            if (step == "ready") serverSends("match.ready", {{"lid", "9"}, {"id", "m"}});
            if (step == "anim") events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
            // A layout arrives in two parts, first its address and then the file downloaded from
            // it; the step counts as done when both are in.
            if (step == "layout") {
                layoutAddress("https://assets.example/spread_9.json");
                layoutFile(chainSpread());
            }
        }
        EXPECT_EQ(gameApi.take(), c.sent) << c.name;
        // The next case starts from a clean handshake.
        events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
        serverSends("match.ready", {{"lid", "9"}, {"id", "m"}});
        layoutAddress("https://assets.example/spread_9.json");
        layoutFile(chainSpread());
        // The complete handshake above sends a ready message of its own and so uses up both the
        // animation and the layout, whatever the case left half done. That message is dropped here
        // and is not counted for the next case.
        gameApi.take();
    }
}

// Each prepared attempt waits for the countdown. Were the first attempt's waiter still there,
// "match_ready" would be heard twice.
TEST_F(LiveModelMultiTest, AnAbandonedAttemptsWaiterDoesNotRaiseMatchReadyAgain) {
    prepare();
    prepare();
    live.take();
    serverSends("match.countdown");
    EXPECT_EQ(live.take(), (Lines{"start_countdown", "match_ready"}));
}

// Without an address, with one that is not on the web, or with a file that is no playable spread, the match
// cannot start: the supervision takes the player back to the lobby, and nothing tells the server "ready".
TEST_F(LiveModelMultiTest, ALayoutThatCannotBeHadIsAFailedMatchStart) {
    // The answer is the way the layout goes wrong; downloads tells how far it got: 0 when the
    // address itself was refused, 1 when a file was asked for.
    struct Case {
        const char* name;
        std::function<void()> answer;
        std::size_t downloads;
    };
    // The answers capture this spread by reference and run in the loop below, so it has to live as
    // long as they do.
    auto badSpread = chainSpread();
    badSpread.gold(30);
    const std::vector<Case> cases{
        {"no address", [&] { events.dispatch(AppEvent::LAYOUT_URL_FAILED); }, 0},
        {"an empty reply",
         [&] {
             events.dispatch(
                 AppEvent::LAYOUT_URL_LOADED,
                 ServerReply{std::make_shared<const nlohmann::json>(nlohmann::json{{"d", {{"urls", nlohmann::json::array()}}}})});
         },
         0},
        {"a file address", [&] { layoutAddress("file:///etc/passwd"); }, 0},
        {"another scheme", [&] { layoutAddress("ftp://assets.example/spread_1.json"); }, 0},
        {"a failed download",
         [&] {
             layoutAddress("https://a.example/spread_1.json");
             events.dispatch(AppEvent::LOCATION_LAYOUT_FAILED);
         },
         1},
        {"a broken spread",
         [&] {
             layoutAddress("https://a.example/spread_1.json");
             layoutFile(badSpread);
         },
         1},
    };
    for (const Case& c : cases) {
        downloads.urls.clear();
        // The log is not emptied between cases, so each case compares with the count before it:
        // one failure gives exactly one error.
        const std::size_t errors = log.count("ERROR");
        serverSends("match.ready", {{"lid", "1"}, {"id", "m"}});
        // With the animation already over, the layout is all that is missing. If a failed layout
        // were wrongly counted, the ready message would go out and be seen.
        events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
        live.take();
        c.answer();
        EXPECT_EQ(downloads.urls.size(), c.downloads) << c.name;
        EXPECT_EQ(live.take(), Lines{"match_start_failed_by_timeout"}) << c.name;
        EXPECT_EQ(log.count("ERROR"), errors + 1) << c.name << log.all();
        EXPECT_TRUE(gameApi.take().empty()) << c.name;
        // The first failure ended the wait, so a second one finds nobody waiting and does not send
        // the player to the lobby again.
        events.dispatch(AppEvent::LAYOUT_URL_FAILED);
        EXPECT_TRUE(live.take().empty()) << c.name << ": a failure is told once, and only while a layout is awaited";
    }
}

// The player left the match (the table went, the connection was lost) while its layout was on its way: whatever
// comes of it later concerns nobody, and above all it leads nobody back to the lobby from where the player is now.
TEST_F(LiveModelMultiTest, ALayoutOfAMatchLeftIsLetGo) {
    for (const bool fails : {true, false}) {
        serverSends("match.ready", {{"lid", "1"}, {"id", "m"}});
        // The animation is over before the player leaves, so a late layout that was still accepted
        // would send the ready message straight away.
        events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
        facade.disconnectFromServers(false);
        live.take();
        gameApi.take();
        if (fails) {
            events.dispatch(AppEvent::LAYOUT_URL_FAILED);
        } else {
            layoutAddress("https://assets.example/spreads/spread_chain.json");
            layoutFile(chainSpread());
        }
        EXPECT_TRUE(live.take().empty()) << (fails ? "a failure" : "a layout");
        EXPECT_TRUE(gameApi.take().empty()) << (fails ? "a failure" : "a layout");
    }
}

// A countdown starts two timers, a warning after 8 seconds and a later giving up, and the server's
// match.start ends both. Time is stepped to one millisecond before a limit and then over it, so
// that a limit moved either way shows.
TEST_F(LiveModelMultiTest, TheStartWatchWarnsAt8SecondsAndGivesUpAtTheConfiguredTime) {
    prepare();
    serverSends("match.countdown");
    live.take();
    pass(7999);
    EXPECT_TRUE(live.take().empty());
    pass(1);
    EXPECT_EQ(live.take(), Lines{"match_start_didnt_come"});
    // Brings the wait to 9000 ms. A start this late is logged but is still accepted as a normal
    // start.
    pass(1000);
    serverSends("match.start");
    EXPECT_EQ(live.take(), (Lines{"finish countdown", "fee 200"}));
    EXPECT_TRUE(log.contains("match.start income more than 9 second")) << log.all();
    pass(30000);
    EXPECT_TRUE(live.take().empty()) << "a start in time ends the failure timer";

    // A second countdown re-arms both timers from its own arrival; nothing then gives up after 21 s.
    serverSends("match.countdown");
    pass(5000);
    serverSends("match.countdown");
    live.take();
    // This is 12999 ms after the first countdown but 7999 ms after the second; the silence shows
    // that the first warning timer was replaced.
    pass(7999);
    EXPECT_TRUE(live.take().empty());
    // 7999 + 13001 = 21000 ms after the second countdown: by now both limits have passed, the
    // warning first.
    pass(13001);
    EXPECT_EQ(live.take(), (Lines{"match_start_didnt_come", "match_start_failed_by_timeout"}));

    // A match that ends in its countdown (the opponent resigned, the server aborted it) waits for no start: its
    // result is not covered by the "Connecting" notice nor taken away by a failed start.
    prepare();
    serverSends("match.countdown");
    model().startMatch(session.place);
    serverSends("match.end", {{"mer", 4}, {"wt", 0}});
    live.take();
    // Well beyond both limits, so the silence means the match's end stopped both timers.
    pass(30000);
    EXPECT_TRUE(live.take().empty());
}

// The number lets steps be told apart and ordered. It starts at 0 with an initiation, not with a
// deal, and rises with each move or draw; a draw is sent as cardId -1 and sets the streak to 0. A
// change of the stuck state is reported without a number and uses none up.
TEST_F(LiveModelMultiTest, StepsAreNumberedFromTheInitiationAndStuckChangesCarryNoNumber) {
    events.dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{"lobby", {}, std::nullopt, std::nullopt});
    play();
    model().moveCard(10);
    // The last draw card: the pile shows "s-5", nothing fits and no draw is left, so the player is stuck.
    model().doPile();
    EXPECT_EQ(gameApi.take(), (Lines{"match.step cardId=10 goldenCardsNum=0 num=0 streakNum=1", "match.step stuck=true",
                                     "match.step cardId=-1 goldenCardsNum=0 num=1 streakNum=0"}))
        << "a draw sends the stuck change before its step";
    model().doPile();
    EXPECT_EQ(gameApi.take(), Lines{"match.step cardId=-1 goldenCardsNum=0 num=2 streakNum=0"})
        << "a draw on an empty pile still sends its step";

    // Nothing is dealt again here: the same table goes on, and the initiation alone sets the
    // counter back to 0.
    events.dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{"rematch popup", {}, true, std::nullopt});
    model().doPile();
    EXPECT_EQ(gameApi.take(), Lines{"match.step cardId=-1 goldenCardsNum=0 num=0 streakNum=0"})
        << "a new initiation counts from 0";
}

// Each step keeps the number and gold count it had when it was made, so the server can follow the
// match afterwards as if there had been no break.
TEST_F(LiveModelMultiTest, StepsWaitForTheConnectionAndGoOutInOrderWhenItResumes) {
    play();
    gameApi.connected = false;
    model().moveCard(10);
    model().moveCard(11);
    model().doPile();
    EXPECT_EQ(model().stepQueue()->size(), 3u);
    gameApi.connected = true;
    // The event sends the queue, not the mere change of the connection's state above it.
    events.dispatch(PlatformEvent::GAMESERVER_CONNECTION_RESUMED);
    const Lines sent = gameApi.take();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[0].find("cardId=10 goldenCardsNum=0 num=0"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("cardId=11 goldenCardsNum=2 num=1"), std::string::npos) << sent[1];
    EXPECT_NE(sent[2].find("cardId=-1 goldenCardsNum=2 num=2"), std::string::npos) << sent[2];

    // One step is left waiting on purpose: when the match ends first, it must not reach the server
    // after the connection is back.
    gameApi.connected = false;
    model().doPile();
    // As the command for a connection dropped for idling ends the match.
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
    EXPECT_TRUE(model().isMatchEnded());
    EXPECT_FALSE(model().stepQueue()) << "the queue goes, unsent, with the match";
    gameApi.connected = true;
    events.dispatch(PlatformEvent::GAMESERVER_CONNECTION_RESUMED);
    EXPECT_TRUE(gameApi.take().empty());
}

// The ten seconds count from the last thing sent, a step or a ping, so a match in which the player
// is active needs no pings.
TEST_F(LiveModelMultiTest, AQuietMatchPingsEveryTenSecondsOnceConnected) {
    play();
    pass(9000);
    EXPECT_TRUE(gameApi.take().empty());
    pass(1000);
    EXPECT_EQ(gameApi.take(), Lines{"match.ping"});
    pass(5000);
    model().doPile();
    gameApi.take();
    pass(9000);
    EXPECT_TRUE(gameApi.take().empty()) << "a step starts the count again";
    pass(1000);
    EXPECT_EQ(gameApi.take(), Lines{"match.ping"});
    // While offline the ping falls due but is not sent, and the count is not started again. After
    // 12 seconds without a connection, the first tick with one sends it.
    gameApi.connected = false;
    pass(12000);
    gameApi.connected = true;
    pass(1000);
    EXPECT_EQ(gameApi.take(), Lines{"match.ping"}) << "at the first tick back";
}

// The opponent's total in a step only says whether gold was gained; which cards these are follows
// from the play itself in the layout. In this spread card 11 frees the gold cards 1 and 2, and
// card 12 frees 3 and 4. A card already credited is not credited again.
TEST_F(LiveModelMultiTest, TheOpponentsStepsCreditTheGoldCardsTheirPlaysFreeAndEachOnlyOnce) {
    play();
    model().moveCard(10);
    model().moveCard(11);
    ASSERT_EQ(model().goldenCardsNum(), 2);
    live.take();
    serverSends("match.step", {{"cardId", 12}, {"goldenCardsNum", 0}, {"streakNum", 1}});
    EXPECT_EQ(live.take(), Lines{"opponent streak 1"}) << "a count that does not rise credits nothing";
    serverSends("match.step", {{"cardId", 10}, {"goldenCardsNum", 0}, {"streakNum", 2}});
    serverSends("match.step", {{"cardId", 11}, {"goldenCardsNum", 2}, {"streakNum", 3}});
    EXPECT_EQ(live.take(), (Lines{"opponent streak 2", "opponent streak 3", "opponent gold 1 2"}));
    EXPECT_EQ(model().oppGoldenCardsNum(), 2);
    // The credit does not depend on who was first: the opponent's count includes cards 1 and 2,
    // although the player had collected them before.
    EXPECT_TRUE(model().isCardCollectedByUserFirst(1)) << "the player had it first";

    // An undo of the opponent and the same play again free the same chain: it is the opponent's already.
    serverSends("match.step", {{"cardId", -1}, {"goldenCardsNum", 2}, {"streakNum", 2}});
    // The reported total rises to 3, but card 11 frees a chain the opponent has already been
    // credited with. The model's count stays at 2 and the disagreement is logged.
    serverSends("match.step", {{"cardId", 11}, {"goldenCardsNum", 3}, {"streakNum", 3}});
    EXPECT_EQ(model().oppGoldenCardsNum(), 2);
    EXPECT_TRUE(log.contains("opponent have collected gold card")) << log.all();
    // The report rises by one, from 3 to 4, while the model adds both cards that 12 frees and so
    // arrives at 4 as well: the chain counts, not the difference.
    serverSends("match.step", {{"cardId", 12}, {"goldenCardsNum", 4}, {"streakNum", 4}});
    EXPECT_EQ(model().oppGoldenCardsNum(), 4);
    EXPECT_FALSE(model().isCardCollectedByUserFirst(3));
    EXPECT_FALSE(model().isCardCollectedByUserFirst(4));
}

TEST_F(LiveModelMultiTest, TheOpponentReachesAChainFirstWhenThePlayerHasNot) {
    play();
    serverSends("match.step", {{"cardId", 10}, {"goldenCardsNum", 0}, {"streakNum", 1}});
    serverSends("match.step", {{"cardId", 11}, {"goldenCardsNum", 2}, {"streakNum", 2}});
    EXPECT_FALSE(model().isCardCollectedByUserFirst(1));
    EXPECT_FALSE(model().isCardCollectedByUserFirst(2));
    // Nobody has collected card 3 yet. The answer is true until the opponent has taken a card
    // first.
    EXPECT_TRUE(facade.isCardCollectedByUserFirst(3));
    // The flag arrives as a boolean or as text. Text is compared without regard to case, and text
    // that does not say true clears the flag instead of leaving it as it was.
    serverSends("match.step", {{"stuck", "TRUE"}});
    EXPECT_TRUE(stuck.isOpponentStuck());
    serverSends("match.step", {{"stuck", "yes"}});
    EXPECT_FALSE(stuck.isOpponentStuck()) << "any other text is not stuck";
    serverSends("match.step", {{"stuck", true}});
    EXPECT_TRUE(stuck.isOpponentStuck());
}

// The end the client sees itself: "match completed" with its tag at once, the proposal 100 ms later, and
// nothing more however the opponent's progress is reported afterwards.
TEST_F(LiveModelMultiTest, TheClientProposesTheEndItSeesOnce) {
    play();
    model().moveCard(10);
    model().moveCard(11);
    live.take();
    gameApi.take();
    // Card 12 frees the last two gold cards, which makes four and ends the match. The step is sent
    // before the end is announced.
    model().moveCard(12);
    EXPECT_EQ(gameApi.take(), Lines{"match.step cardId=12 goldenCardsNum=4 num=2 streakNum=3"});
    EXPECT_EQ(live.take(), Lines{"match completed server_end_game_responce_timer"});
    EXPECT_TRUE(model().isMatchEnded());
    // The proposal waits 100 ms after the announcement, so it is absent at 99 and present at 100.
    pass(99);
    EXPECT_TRUE(gameApi.take().empty());
    pass(1);
    EXPECT_EQ(gameApi.take(), Lines{"match.end mer=1 wt=1 wuid=u-1"});

    serverSends("match.step", {{"cardId", 10}, {"goldenCardsNum", 0}, {"streakNum", 1}});
    serverSends("match.step", {{"cardId", 11}, {"goldenCardsNum", 2}, {"streakNum", 2}});
    // Twice the proposal's delay, so that a second proposal set off by the late credit would be
    // seen.
    pass(200);
    EXPECT_EQ(live.take(), (Lines{"opponent streak 1", "opponent streak 2", "opponent gold 1 2"}));
    EXPECT_TRUE(gameApi.take().empty()) << "a late credit proposes no second end";
}

// Nobody can move and both hold two gold cards. The proposal then has win type 0 and leaves out
// the winner's id altogether.
TEST_F(LiveModelMultiTest, BothPlayersStuckWithEqualGoldProposeATieWithoutWinner) {
    play();
    model().moveCard(10);
    model().moveCard(11);
    serverSends("match.step", {{"cardId", 10}, {"goldenCardsNum", 0}, {"streakNum", 1}});
    serverSends("match.step", {{"cardId", 11}, {"goldenCardsNum", 2}, {"streakNum", 2}});
    serverSends("match.step", {{"stuck", true}});
    model().doPile();
    model().doPile();
    ASSERT_TRUE(stuck.isPlayerStuck());
    gameApi.take();
    live.take();
    // Being stuck does not end the match by itself in this run; the end comes when the end-game
    // timer is hidden.
    events.dispatch(AppEvent::HIDE_END_GAME_TIMER);
    EXPECT_EQ(live.take(), Lines{"match completed server_end_game_responce_timer"});
    pass(100);
    EXPECT_EQ(gameApi.take(), Lines{"match.end mer=1 wt=0"});
}

// Sends the four kinds of end the server can report here. The win type decides between a tie and a
// winner, the winner's id decides who it is, and a message without a win type ends the match
// without a result: no wins or losses counted, no options handed on, no change of host.
TEST_F(LiveModelMultiTest, TheServersEndDecidesTheResult) {
    struct Case {
        const char* name;
        nlohmann::json params;
        Lines heard;
        std::vector<std::string> calls;
        bool isTie;
        std::array<int, 3> user;  // match wins, wins, losses
        std::array<int, 3> opponent;
    };
    // The cases depend on their order, because the session's records add up: after the win the
    // player stands at 1, 1, 0, after the loss at 1, 1, 1, and the last case leaves that as it is.
    // A tie is told as "user lost" but counts for neither side.
    const std::vector<Case> cases{
        {"a tie", {{"mer", 1}, {"wt", 0}}, {"match completed", "user lost"}, {}, true, {0, 0, 0}, {0, 0, 0}},
        {"a win, on another host",
         {{"mer", 1}, {"wt", 1}, {"wuid", "u-1"}, {"hid", 3}},
         {"match completed", "user wins"},
         {"reconnect 3"},
         false,
         {1, 1, 0},
         {0, 0, 1}},
        {"a loss by resignation",
         {{"mer", 2}, {"wt", 1}, {"wuid", "u-2"}},
         {"match completed", "user lost"},
         {},
         false,
         {1, 1, 1},
         {1, 1, 1}},
        {"no win type", {{"mer", 3}, {"hid", 4}}, {"match completed server_end_without_result"}, {}, false, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        play();
        // The calls are emptied after play(), so that calls made while the match was set up are
        // not taken for the end's own.
        gameApi.calls.clear();
        live.results.clear();
        serverSends("match.end", c.params);
        EXPECT_EQ(live.take(), c.heard) << c.name;
        EXPECT_EQ(gameApi.calls, c.calls) << c.name;
        EXPECT_TRUE(model().isMatchEnded()) << c.name << ": the server's end alone ends the match";
        EXPECT_FALSE(model().isPlaying()) << c.name;
        EXPECT_EQ((std::array<int, 3>{session.user->matchWins(), session.user->wins(), session.user->losses()}), c.user)
            << c.name;
        EXPECT_EQ((std::array<int, 3>{session.opponent->matchWins(), session.opponent->wins(), session.opponent->losses()}),
                  c.opponent)
            << c.name;
        // An end without a win type produces no result at all, so there are no options to look
        // into.
        if (!c.params.contains("wt")) {
            EXPECT_TRUE(live.results.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(live.results.size(), 1u) << c.name;
        const MatchEndOptions& options = *live.results.front();
        EXPECT_EQ(options.type, c.params["wt"].get<int>()) << c.name;
        EXPECT_EQ(options.reason, c.params["mer"].get<int>()) << c.name;
        EXPECT_EQ(options.isTie, c.isTie) << c.name;
        // No separate expectation is kept for this flag; it is read off the last line heard, which
        // also ties the announcement to the options.
        EXPECT_EQ(options.isWin, c.heard.back() == "user wins") << c.name;
        ASSERT_TRUE(options.award) << c.name;
        EXPECT_EQ(options.award->coinsTotal() > 0, options.isWin) << c.name << ": only a win pays the prize";
    }
}

// With a connection the resignation is sent and the match counts as ended at once, while the
// result is still awaited under a time-out. Without one no answer can come, so the player goes
// straight back to the lobby and nothing is sent.
TEST_F(LiveModelMultiTest, AResignationWaitsForTheServerOrLeavesAtOnceOffline) {
    play();
    model().resign();
    EXPECT_EQ(live.take(), Lines{"match completed server_end_game_responce_timer"}) << "the end time-out runs";
    EXPECT_EQ(gameApi.take(), Lines{"match.resign"});
    EXPECT_TRUE(model().isMatchEnded());

    play();
    gameApi.connected = false;
    model().resign();
    EXPECT_EQ(live.take(), (Lines{"match completed", "back to lobby", "finish countdown"}));
    EXPECT_TRUE(gameApi.take().empty());
}

// The lost-connection command ends the match of a player dropped for idling with a bare "match completed".
TEST_F(LiveModelMultiTest, AnyCompletionEndsTheMatchForTheSupervisionAndStopsThePings) {
    play();
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
    EXPECT_TRUE(model().isMatchEnded());
    EXPECT_FALSE(model().isPlaying());
    // Two ping periods, so a ping timer that was still running would have shown itself.
    pass(20000);
    EXPECT_TRUE(gameApi.take().empty());
}

// What an opponent's leaving means depends on whether play has begun. Before it, the matching is
// closed, the connection is cut and a notice leads on to a new search; during it, the player may
// go on and the result is left to the match.
TEST_F(LiveModelMultiTest, AnOpponentWhoLeavesBeforeTheStartEndsTheMatchingAndOneWhoLeavesDuringPlayDoesNot) {
    prepare();
    // The countdown is on show when the news comes, and the check below expects the notice in its
    // place.
    popups.add(&COUNTDOWN_POPUP, {});
    live.take();
    events.dispatch(PlatformEvent::OPPONENT_LEFT_ROOM);
    EXPECT_EQ(live.take(), Lines{"matching finished mid-5"});
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
    EXPECT_EQ(gameApi.calls, Lines{"disconnect"});
    EXPECT_EQ(session.clears, std::vector<bool>{false});
    advance(1.5 + 0.3);
    EXPECT_EQ(live.take(), Lines{"play again"}) << "the notice confirms itself and a new opponent is looked for";

    session.matching = "mid-6";
    gameApi.calls.clear();
    play();
    events.dispatch(PlatformEvent::OPPONENT_LEFT_ROOM);
    EXPECT_TRUE(live.take().empty());
    EXPECT_TRUE(gameApi.calls.empty());
    // Still the one clearing from the first half: leaving during play adds none.
    EXPECT_EQ(session.clears.size(), 1u);
}

// When seven seconds are over, the connection decides: without one the matching is closed, with
// one the wait goes on until the server's match.ready ends it.
TEST_F(LiveModelMultiTest, AMatchingThatBringsNoMatchIsGivenUpAfterSevenSeconds) {
    events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{});
    gameApi.connected = false;
    pass(7000);
    EXPECT_EQ(live.take(), Lines{"matching finished mid-5"});

    events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{});
    gameApi.connected = true;
    pass(7000);
    EXPECT_TRUE(live.take().empty()) << "while the game server is connected it waits on";
    serverSends("match.ready", {{"lid", "1"}, {"id", "m"}});
    live.take();
    pass(20000);
    EXPECT_TRUE(live.take().empty()) << "the server's match.ready ends the wait";
}

// The content is a winning match.end, but it arrives in a part of the message that does not hold
// extension responses. The command name alone must not end the match.
TEST_F(LiveModelMultiTest, OnlyExtensionResponsesDriveTheMatch) {
    play();
    events.dispatch(
        PlatformEvent::GAME_API_MESSAGE,
        GameApiMessage{std::nullopt,
                       std::make_shared<const nlohmann::json>(nlohmann::json{{"cmd", "match.end"}, {"wt", 1}, {"wuid", "u-1"}}),
                       std::nullopt});
    EXPECT_TRUE(live.take().empty());
    EXPECT_TRUE(model().isPlaying());
}

TEST_F(LiveModelMultiTest, TheCountdownsCloseTellsTheTutorialsOfTheLayoutsSpecialCards) {
    tutorial.on = true;
    // All three steps are switched on, so whether a tutorial is told depends on the cards in the
    // layout and on nothing else.
    tutorial.enabledSteps = {&TutorialsEnum::MATCH_TWICE_TUTORIAL, &TutorialsEnum::UNLOCK_TUTORIAL,
                             &TutorialsEnum::COLLECT_TUTORIAL};
    play();
    // Emptied after the deal, so that the counts below belong to the closing of the countdown.
    told.clear();
    events.dispatch(AppEvent::BETTING_COUNTDOWN_CLOSED);
    EXPECT_EQ(told.count("show match twice tutorial") + told.count("show unlock tutorial") + told.count("show collect tutorial"),
              0);

    auto special = chainSpread();
    // Adds one card of the match-twice type, and exactly that tutorial is then told.
    special.layout(14, "s-4", {}, rules::CardType::MatchTwice);
    play(special);
    told.clear();
    events.dispatch(AppEvent::BETTING_COUNTDOWN_CLOSED);
    EXPECT_EQ(told.count("show match twice tutorial"), 1);
    EXPECT_EQ(told.count("show unlock tutorial"), 0);
}

// Leaves two timers running when the model goes. Offline, the matching would be given up after 7
// seconds; online, a ping would be due after 10. Neither may happen once preDestroy() has run, nor
// may a new match.ready be answered.
TEST_F(LiveModelMultiTest, AReplacedModelsTimersAndHandlersEnd) {
    play();
    events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{});
    gameApi.connected = false;
    facade.preDestroy();
    pass(30000);
    gameApi.connected = true;
    pass(30000);
    serverSends("match.ready", {{"lid", "1"}, {"id", "m"}});
    EXPECT_TRUE(live.take().empty());
    EXPECT_TRUE(gameApi.take().empty());
    // The single request dates from play() at the top, so the match.ready sent after the model was
    // replaced asked for nothing.
    EXPECT_TRUE(api.layouts.size() == 1u) << "only the first match.ready asked for a layout";
}

}  // namespace
}  // namespace rez::test

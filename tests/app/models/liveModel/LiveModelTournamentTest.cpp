#include "app/models/liveModel/LiveModelTournament.hpp"

#include <gtest/gtest.h>

#include "app/enums/ETournamentRoomStatus.hpp"
#include "app/models/liveModel/TournamentRig.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {
namespace {

using Lines = std::vector<std::string>;

/// The tournament's live model, made by the facade for the game mode "tournament", with the bracket seated: the
/// player against "u-2" in room 0.
class LiveModelTournamentTest : public TournamentRig {
protected:
    void SetUp() override {
        TournamentRig::SetUp();
        nextFrame();
        join();
        seatQuarterFinals();
        gameApi.take();
        live.take();
    }

    LiveModelTournament* tournament() { return dynamic_cast<LiveModelTournament*>(facade.model().get()); }

    /// The server makes the player's match in room `pos` ready; the layout is fetched once the arrivals are over.
    void ready(int pos, const std::string& match) {
        roomSends(pos, "match.ready", {{"id", match}});
        pass(4000);
        layoutAddress(chainSpread().build().url);
        layoutFile(chainSpread());
    }
    /// A whole match in room `pos`, prepared, counted down and started as the server does it, and dealt as the
    /// table deals it; what it sent and raised is forgotten.
    void start(int pos, const std::string& match) {
        ready(pos, match);
        roomSends(pos, "match.countdown");
        events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
        ASSERT_TRUE(model().layout());
        model().startMatch(session.place);
        roomSends(pos, "match.start");
        gameApi.take();
        live.take();
    }
    /// The player collects all four gold cards and the server agrees: the player's round is won.
    MatchEndData win(int pos) {
        for (const int card : {10, 11, 12}) model().moveCard(card);
        pass(200);
        roomSends(pos, "match.end", {{"mer", 1}, {"wt", 1}, {"wuid", "u-1"}});
        return live.results.back();
    }
    /// After a won round: the map and the next round come, and the server seats the player in room `pos`.
    void advanceTo(int pos, const std::string& opponent) {
        advance(3.2);
        joinRoom(pos, "u-1", opponent);
        api.answerAll();
        live.take();
    }
};

TEST_F(LiveModelTournamentTest, AWonTournamentPlaysThreeRoundsAndPaysThePrizeOnlyWithTheFinal) {
    ASSERT_NE(tournament(), nullptr) << "the facade serves the tournament's model";
    start(0, "m-qf");
    EXPECT_EQ(session.match, "m-qf");
    EXPECT_EQ(session.opponent->name(), "Player u-2");
    const MatchEndData quarter = win(0);
    EXPECT_EQ(live.take(), (Lines{"match completed server_end_game_responce_timer", "match completed", "user wins"}));
    ASSERT_TRUE(quarter && quarter->award);
    const MatchAward one = *quarter->award;
    EXPECT_GT(one.xpTotal(), 0);

    advanceTo(4, "u-3");
    EXPECT_EQ(&controller.tournamentRound(), &ETournamentRound::SEMI_FINAL);
    start(4, "m-sf");
    EXPECT_EQ(session.opponent->name(), "Player u-3");
    const MatchEndData semi = win(4);
    ASSERT_TRUE(semi && semi->award);
    EXPECT_EQ(semi->award->xpTotal(), 2 * one.xpTotal()) << "the sum of both rounds";
    EXPECT_EQ(semi->award->coinsTotal(), 2 * one.coinsTotal()) << "no prize before the final";

    advanceTo(6, "u-5");
    EXPECT_TRUE(controller.isFinalRound());
    start(6, "m-f");
    const MatchEndData final = win(6);
    ASSERT_TRUE(final && final->award);
    EXPECT_EQ(final->award->xpTotal(), 3 * one.xpTotal());
    EXPECT_EQ(final->award->coinsTotal(), 3 * one.coinsTotal() + 400 - 40) << "the prize less its tip";
    EXPECT_TRUE(final->isWin);
    EXPECT_EQ(live.take(), (Lines{"match completed server_end_game_responce_timer", "match completed", "user wins"}))
        << "no fee, no ping and no start watch on the way";
}

TEST_F(LiveModelTournamentTest, ALossOrATieEndsTheTournamentWhereItStands) {
    struct Case {
        const char* name;
        nlohmann::json end;
        bool tie;
    };
    for (const Case& c :
         {Case{"lost", {{"mer", 1}, {"wt", 1}, {"wuid", "u-2"}}, false}, Case{"tie", {{"mer", 1}, {"wt", 0}}, true}}) {
        start(0, std::string("m-") + c.name);
        roomSends(0, "match.end", c.end);
        EXPECT_EQ(live.take(), (Lines{"match completed", "user lost"})) << c.name;
        EXPECT_EQ(live.results.back()->isTie, c.tie) << c.name;
        EXPECT_FALSE(live.results.back()->isWin) << c.name;
        advance(3.5);
        EXPECT_EQ(&controller.tournamentRound(), &ETournamentRound::QUATER_FINAL) << c.name;
    }
}

TEST_F(LiveModelTournamentTest, ADecisionWithoutAWinTypeEndsTheMatchAndFollowsTheServerToItsHost) {
    start(0, "m-1");
    gameApi.calls.clear();
    roomSends(0, "match.end", {{"mer", 4}, {"hid", 3}});
    EXPECT_EQ(live.take(), Lines{"match completed"}) << "no result, and not the way back to the lobby";
    EXPECT_EQ(gameApi.calls, Lines{"reconnect 3"});
    EXPECT_FALSE(log.contains("match end has no parameter 'wt'!"));
    EXPECT_TRUE(live.results.empty());
}

TEST_F(LiveModelTournamentTest, TheOtherRoomsFeedTheBracket) {
    roomSends(1, "match.start");
    EXPECT_EQ(&roomAt(1)->status(), &ETournamentRoomStatus::MATCH_IN_PROGRESS);
    // A step of a room that missed its start marks it running first.
    roomSends(2, "match.step", {{"uid", "u-6"}, {"goldenCardsNum", 2}});
    EXPECT_EQ(&roomAt(2)->status(), &ETournamentRoomStatus::MATCH_IN_PROGRESS);
    EXPECT_EQ(roomAt(2)->uid1GoldenCards(), 2);
    roomSends(2, "match.step", {{"uid", "u-6"}, {"stuck", "TRUE"}});
    EXPECT_TRUE(roomAt(2)->isUid1Stuck());
    EXPECT_EQ(roomAt(2)->uid1GoldenCards(), 2) << "a stuck step leaves the count";
    roomSends(2, "match.step", {{"uid", "u-5"}, {"cardId", 4}});
    EXPECT_EQ(roomAt(2)->uid0GoldenCards(), 0);
    EXPECT_TRUE(log.contains("No goldenCardsNum in step!!!!"));
    roomSends(2, "match.step", {{"goldenCardsNum", 3}});
    EXPECT_TRUE(log.contains("match.step without uid!!!"));

    roomSends(1, "match.end", {{"mer", 1}, {"wt", 1}, {"wuid", "u-4"}});
    EXPECT_TRUE(roomAt(1)->isUid1Winner());
    EXPECT_EQ(roomAt(1)->title(), "Player Player u-4 Wins");
    roomSends(3, "match.end", {{"mer", 1}, {"wt", 0}});
    EXPECT_EQ(&roomAt(3)->status(), &ETournamentRoomStatus::MATCH_FINISHED);
    EXPECT_EQ(roomAt(3)->title(), "Player -\?\?\?- Wins");
    EXPECT_TRUE(live.take().empty()) << "nothing of the player's own match";
    EXPECT_TRUE(gameApi.take().empty());

    // Messages of rooms the client does not know, or without a room, drive nothing.
    events.dispatch(PlatformEvent::GAME_API_MESSAGE,
                    GameApiMessage{std::string("match.start"), std::make_shared<const nlohmann::json>(), 999});
    events.dispatch(PlatformEvent::GAME_API_MESSAGE,
                    GameApiMessage{std::string("match.ready"), std::make_shared<const nlohmann::json>(), std::nullopt});
    EXPECT_TRUE(live.take().empty());
    EXPECT_TRUE(log.contains("Something is wrong  20160404140833"));
    EXPECT_TRUE(log.contains("Something is wrong  20160304101025"));
}

TEST_F(LiveModelTournamentTest, TheCountdownWaitsForThisMatchsLayout) {
    // The server counts down while the map still plays the arrivals: the layout is not even asked for yet.
    roomSends(0, "match.ready", {{"id", "m-1"}});
    EXPECT_EQ(live.take(), Lines{"match ready"});
    EXPECT_TRUE(api.layouts.empty());
    roomSends(0, "match.countdown");
    roomSends(0, "match.start");
    EXPECT_TRUE(live.take().empty()) << "nothing to deal yet";
    pass(1000);
    EXPECT_EQ(api.layouts, Lines{"sid-0"}) << "the room's layout, once the arrivals are over";
    layoutAddress(chainSpread().build().url);
    layoutFile(chainSpread());
    EXPECT_EQ(live.take(), (Lines{"match_layout_ready", "start_countdown", "match_ready", "finish countdown"}));
    EXPECT_EQ(&roomAt(0)->status(), &ETournamentRoomStatus::MATCH_IN_PROGRESS);
    // The countdown's animation lets the player's ready go out.
    events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
    EXPECT_EQ(gameApi.take(), Lines{"match.ready"});
}

TEST_F(LiveModelTournamentTest, TheOpponentIsTheOtherSeatAndEachRoundReachesItsGoldCardsAfresh) {
    // The opponent reaches two gold cards first in the quarter-final...
    start(0, "m-1");
    EXPECT_EQ(tournament()->opponentId(), "u-2");
    roomSends(0, "match.step", {{"num", 0}, {"cardId", 12}, {"streakNum", 1}, {"goldenCardsNum", 2}});
    EXPECT_FALSE(model().isCardCollectedByUserFirst(3));
    win(0);
    // ...which says nothing of the semi-final's.
    advanceTo(4, "u-3");
    start(4, "m-2");
    model().moveCard(12);
    EXPECT_TRUE(model().isCardCollectedByUserFirst(3));

    // Seat 0's profile has not come: a guest stands in, and the seat still names the opponent.
    joinRoom(5, "u-9", "u-1");
    roomSends(5, "match.ready", {{"id", "m-x"}});
    EXPECT_EQ(tournament()->opponentId(), "u-9");
    EXPECT_EQ(session.opponent->name().rfind("Guest-", 0), 0u) << session.opponent->name();
    // When that opponent collects every gold card first, the proposed result names them.
    pass(4000);
    layoutAddress(chainSpread().build().url);
    layoutFile(chainSpread());
    roomSends(5, "match.countdown");
    model().startMatch(session.place);
    roomSends(5, "match.start");
    gameApi.take();
    roomSends(5, "match.step", {{"num", 0}, {"cardId", 10}, {"streakNum", 1}, {"goldenCardsNum", 0}});
    roomSends(5, "match.step", {{"num", 1}, {"cardId", 11}, {"streakNum", 2}, {"goldenCardsNum", 2}});
    roomSends(5, "match.step", {{"num", 2}, {"cardId", 12}, {"streakNum", 3}, {"goldenCardsNum", 4}});
    pass(200);
    EXPECT_EQ(gameApi.take(), Lines{"match.end mer=1 wt=1 wuid=u-9"});
}

TEST_F(LiveModelTournamentTest, AResignationOutsideARunningMatchLeavesTheTournament) {
    model().resign();
    EXPECT_EQ(live.take(), Lines{"back to lobby"});
    EXPECT_EQ(gameApi.calls, Lines{"disconnect"});
    EXPECT_TRUE(gameApi.take().empty()) << "no match.resign";

    gameApi.calls.clear();
    start(0, "m-1");
    model().resign();
    EXPECT_EQ(live.take(), Lines{"match completed server_end_game_responce_timer"});
    EXPECT_EQ(gameApi.take(), Lines{"match.resign"});
    EXPECT_TRUE(gameApi.calls.empty());
}

class LiveModelFacadeModesTest : public TournamentRig {};

TEST_F(LiveModelFacadeModesTest, TheGameModeChoosesTheModelAndATournamentKeepsItsOwn) {
    session.mode = "single";
    session.setMode("single");
    nextFrame();
    const std::shared_ptr<LiveModelMulti> first = facade.model();
    EXPECT_EQ(dynamic_cast<LiveModelTournament*>(first.get()), nullptr);
    session.setMode("multi");
    nextFrame();
    EXPECT_EQ(facade.model(), first) << "one-against-one keeps its model";
    session.setMode("tournament");
    nextFrame();
    const std::shared_ptr<LiveModelMulti> tour = facade.model();
    EXPECT_NE(dynamic_cast<LiveModelTournament*>(tour.get()), nullptr);
    session.setMode("tournament");
    nextFrame();
    EXPECT_EQ(facade.model(), tour) << "the next tournament goes on with it";
    session.setMode("multi");
    nextFrame();
    EXPECT_EQ(dynamic_cast<LiveModelTournament*>(facade.model().get()), nullptr);
    EXPECT_NE(facade.model(), first);
    // The model that went hears nothing more.
    live.take();
    serverSends("match.ready", {{"lid", 77}, {"id", "m"}});
    EXPECT_EQ(live.take(), Lines{"match ready"});
}

}  // namespace
}  // namespace rez::test

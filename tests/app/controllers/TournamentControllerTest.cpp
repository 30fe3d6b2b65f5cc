#include "app/controllers/TournamentController.hpp"

#include <gtest/gtest.h>

#include "app/enums/ETournamentRoomStatus.hpp"
#include "app/models/liveModel/TournamentRig.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez::test {
namespace {

using Lines = std::vector<std::string>;

class TournamentControllerTest : public TournamentRig {};

TEST_F(TournamentControllerTest, AJoinMakesSevenFreshRoomsAndTheLoginShowsTheMap) {
    EXPECT_TRUE(controller.rooms().empty());
    join("t-7");
    EXPECT_EQ(api.joins, std::vector<int>{3});
    EXPECT_EQ(controller.tournamentId(), "t-7");
    EXPECT_EQ(current(), &EmptyPopup::CLASS) << "the map";
    const auto rooms = controller.rooms();
    ASSERT_EQ(rooms.size(), 7u);
    const ETournamentRound* rounds[] = {&ETournamentRound::QUATER_FINAL, &ETournamentRound::QUATER_FINAL,
                                        &ETournamentRound::QUATER_FINAL, &ETournamentRound::QUATER_FINAL,
                                        &ETournamentRound::SEMI_FINAL,   &ETournamentRound::SEMI_FINAL,
                                        &ETournamentRound::FINAL};
    for (int pos = 0; pos < 7; ++pos) EXPECT_EQ(rooms[pos]->roundType(), rounds[pos]) << pos;

    // Rooms follow the player's seat; spectated rooms only fill the bracket.
    joinRoom(2, "u-5", "u-6");
    EXPECT_EQ(controller.currentPlayerSFSRoomID(), 0);
    joinRoom(0, "u-1", "u-2");
    EXPECT_EQ(controller.currentPlayerSFSRoomID(), roomId(0));
    EXPECT_EQ(controller.getCurrentPlayerRoomModel(), roomAt(0));
    EXPECT_EQ(controller.getRoomModelBySFSIdRoot(roomId(5)), nullptr) << "no room applied there yet";
    EXPECT_DOUBLE_EQ(controller.roomAnimationTimeInSec(), 1.0);
    pass(1000);
    EXPECT_EQ(controller.roomAnimationTimeInSec(), 0);

    // Entries count only in a tournament; leaves whatever the mode.
    session.mode = "multi";
    events.dispatch(PlatformEvent::ON_USER_ENTER_ROOM_IN_TOURNAMENT,
                    TournamentRoomUser{room(4, "u-1", ""), GameServerUser{9, nullptr}});
    EXPECT_EQ(roomAt(4), nullptr);
    const auto uidOf = [](const std::string& uid) {
        return GameServerUser{9, std::make_shared<const nlohmann::json>(nlohmann::json{{"uid", uid}})};
    };
    events.dispatch(PlatformEvent::ON_USER_EXIT_ROOM_IN_TOURNAMENT, TournamentRoomUser{room(2, "u-5", ""), uidOf("u-6")});
    EXPECT_EQ(roomAt(2)->uid1(), "");
    session.mode = "tournament";
    events.dispatch(PlatformEvent::ON_USER_ENTER_ROOM_IN_TOURNAMENT, TournamentRoomUser{room(2, "u-5", "u-6"), uidOf("u-6")});
    EXPECT_EQ(roomAt(2)->uid1(), "u-6");

    // A new tournament starts from the first round with new rooms; the old seat is kept until a join moves it.
    const auto old = controller.rooms();
    join("t-8");
    EXPECT_NE(controller.rooms()[0], old[0]);
    EXPECT_EQ(&controller.tournamentRound(), &ETournamentRound::QUATER_FINAL);
    EXPECT_EQ(controller.currentPlayerSFSRoomID(), roomId(0));
}

TEST_F(TournamentControllerTest, AWinShowsTheMapAtTwoSecondsAndMovesOnAtThreeOnceTheTableHasReadTheRound) {
    join();
    seatQuarterFinals();
    popups.removePopup(std::nullopt, {}, 0);
    advance(0.1);
    ASSERT_EQ(current(), nullptr);

    // What the table reads three seconds after the win, in the same turn as the round's step.
    std::vector<bool> finalSeen;
    Owner table;
    events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
    frames.delayCall(table, TournamentController::NEXT_ROUND_AFTER_WIN_S,
                     [&] { finalSeen.push_back(controller.isFinalRound()); });
    EXPECT_EQ(&roomAt(0)->status(), &ETournamentRoomStatus::MATCH_FINISHED);
    EXPECT_EQ(roomAt(0)->title(), "Player Player u-1 Wins");
    advance(1.95);
    EXPECT_EQ(current(), nullptr);
    advance(0.1);
    EXPECT_EQ(current(), &EmptyPopup::CLASS) << "the map comes back at 2 s";
    advance(1.2);
    EXPECT_EQ(&controller.tournamentRound(), &ETournamentRound::SEMI_FINAL);

    // The semi-final's win: the table still sees the semi-final at 3 s, and the round is the final after it.
    joinRoom(4, "u-1", "u-3");
    events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
    frames.delayCall(table, TournamentController::NEXT_ROUND_AFTER_WIN_S,
                     [&] { finalSeen.push_back(controller.isFinalRound()); });
    advance(3.2);
    EXPECT_EQ(finalSeen, (std::vector<bool>{false, false}));
    EXPECT_TRUE(controller.isFinalRound());

    // The final's win keeps the round, and the map fades out over 2.5 s from the 3 s step.
    popups.removePopup(std::nullopt, {}, 0);
    advance(0.1);
    joinRoom(6, "u-1", "u-5");
    events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
    advance(2.1);
    EXPECT_EQ(current(), &EmptyPopup::CLASS);
    advance(3.0);
    EXPECT_EQ(current(), &EmptyPopup::CLASS) << "still fading";
    advance(0.6);
    EXPECT_EQ(current(), nullptr);
    EXPECT_TRUE(controller.isFinalRound());
}

TEST_F(TournamentControllerTest, LeavingOrAFailedJoinEndsWhatAWinLeftPending) {
    join();
    seatQuarterFinals();
    popups.removePopup(std::nullopt, {}, 0);
    advance(0.1);

    // Back to the lobby within the two seconds: no map over the lobby, no round moved on.
    events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
    advance(1.0);
    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    advance(3.0);
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(&controller.tournamentRound(), &ETournamentRound::QUATER_FINAL);
    // A new join within them does the same.
    events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
    advance(2.5);
    controller.joinTournament(3);
    popups.removePopup(std::nullopt, {}, 0);
    advance(1.0);
    EXPECT_EQ(&controller.tournamentRound(), &ETournamentRound::QUATER_FINAL);

    // A win outside a tournament is none of its business.
    session.mode = "multi";
    events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
    advance(3.5);
    EXPECT_EQ(current(), nullptr);

    // A join the back end refuses leads back to the lobby: no map would ever come.
    live.take();
    events.dispatch(PlatformEvent::ON_JOIN_TOURNAMENT_FAILED);
    EXPECT_EQ(live.take(), Lines{"back to lobby"});
}

TEST_F(TournamentControllerTest, TheCountdownComesInItsPlayAgainForm) {
    join();
    // Behind the map, which gives way to it when the server counts down.
    controller.onStartCountDown();
    EXPECT_EQ(current(), &EmptyPopup::CLASS);
    EXPECT_TRUE(popups.isInQueue(BettingLiveCountdownPopup::CLASS));
    EXPECT_TRUE(log.contains(R"(BettingLiveCountdownPopup options:{"playAgain":"true"})")) << log.all();
}

}  // namespace
}  // namespace rez::test

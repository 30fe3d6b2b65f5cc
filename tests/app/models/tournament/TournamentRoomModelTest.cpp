#include "app/models/tournament/TournamentRoomModel.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/enums/ETournamentRoomStatus.hpp"
#include "app/enums/ETournamentRound.hpp"
#include "app/models/tournament/TournamentFakes.hpp"
#include "engine/core/Random.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {
namespace {

using Heard = std::vector<std::string>;

/// One bracket room at a position, with the back end's profile calls written down and a clock of its own. Player
/// ids are made per test, since the profile cache lives for the whole run.
class TournamentRoomModelTest : public QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        clock.advance(10'000);
    }
    void TearDown() override {
        for (const std::string& id : _ids) CacheUtil::remove(std::string(TournamentRoomModel::USER_PREFIX) + id);
        QuietLogTest::TearDown();
    }

    /// A player id of this test.
    std::string id(const std::string& name) {
        std::string made = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name;
        _ids.push_back(made);
        return made;
    }
    void cache(const std::string& uid) {
        CacheUtil::write(std::string(TournamentRoomModel::USER_PREFIX) + uid,
                         std::make_shared<const nlohmann::json>(FakeTournamentApi::record(uid)));
    }
    /// A game-server room at bracket position `pos` with these seats ("" leaves a seat's variable out).
    static GameServerRoom room(int pos, const std::string& uid0, const std::string& uid1, int id = 31) {
        nlohmann::json variables{{"pos", pos}, {"sid", "s-1"}};
        if (!uid0.empty()) variables["uid0"] = uid0;
        if (!uid1.empty()) variables["uid1"] = uid1;
        return GameServerRoom{id, std::make_shared<const nlohmann::json>(std::move(variables))};
    }
    /// A model that writes down the events it raises.
    std::unique_ptr<TournamentRoomModel> make(int pos) {
        auto model = std::make_unique<TournamentRoomModel>(pos, api, clock, random);
        for (const Event<>& event : {TournamentRoomModel::ON_ROOM_UPDATED, TournamentRoomModel::ON_ROOM_HEADER_UPDATED,
                                     TournamentRoomModel::ON_ROOM_PLAYER_STATUS_UPDATED}) {
            model->dispatcher().listen(watcher, event, [this, name = std::string(event.name)] { heard.push_back(name); });
        }
        return model;
    }
    Heard take() {
        Heard taken = std::move(heard);
        heard.clear();
        return taken;
    }
    static std::string name(const std::shared_ptr<UserAvatar>& avatar) { return avatar ? avatar->name() : "none"; }

    FakeTournamentApi api;
    ManualWallClock clock;
    Random random{7};
    Owner watcher;
    Heard heard;
    LogRecorder log;

private:
    std::vector<std::string> _ids;
};

TEST_F(TournamentRoomModelTest, SeatsFillFromTheRoomAndProfilesComeFromTheCacheOrOneRequestEach) {
    const std::string a = id("a"), b = id("b"), c = id("c"), d = id("d");
    auto model = make(2);
    model->updateRoom(room(3, a, b));
    EXPECT_TRUE(take().empty()) << "a room of another position is not this one";
    EXPECT_FALSE(model->isUpdated());

    model->updateRoom(room(2, a, ""));
    EXPECT_EQ(take(), Heard{"on_room_header_updated"});
    EXPECT_EQ(model->title(), "Waiting for opponent...");
    EXPECT_EQ(&model->status(), &ETournamentRoomStatus::WAITING_FOR_OPPONENT);
    EXPECT_EQ(model->uid1(), "");
    EXPECT_EQ(api.asked, Heard{a});

    // A second update while the request is open asks nothing and leaves the window running from the first sight.
    clock.advance(600);
    model->updateRoom(room(2, a, b));
    EXPECT_EQ(api.asked, (Heard{a, b}));
    EXPECT_EQ(model->title(), "Ready to start");
    EXPECT_EQ(&model->status(), &ETournamentRoomStatus::READY_FOR_MATCH);
    EXPECT_DOUBLE_EQ(model->uid0AnimationSeconsLeft(), 0.4) << "a quarter-final arrival lasts a second";
    EXPECT_DOUBLE_EQ(model->uid1AnimationSeconsLeft(), 1.0);
    EXPECT_EQ(take(), Heard{"on_room_header_updated"});
    api.answer(b);
    api.answer(a);
    EXPECT_EQ(take(), (Heard{"on_room_updated", "on_room_updated"}));
    EXPECT_EQ(name(model->uid0Avatar()), "Player " + a);
    EXPECT_EQ(name(model->uid1Avatar()), "Player " + b);
    clock.advance(5000);
    EXPECT_EQ(model->uid1AnimationSeconsLeft(), 0);

    // Later rounds: both players known already, so no request; the window is four seconds.
    auto semi = make(5);
    cache(c);
    cache(d);
    semi->updateRoom(room(5, c, d, 40));
    EXPECT_EQ(take(), (Heard{"on_room_header_updated", "on_room_updated"}));
    EXPECT_EQ(api.asked.size(), 2u);
    EXPECT_EQ(name(semi->uid1Avatar()), "Player " + d);
    EXPECT_DOUBLE_EQ(semi->uid0AnimationSeconsLeft(), 4.0);
    EXPECT_EQ(semi->roundType(), &ETournamentRound::SEMI_FINAL);
    // A profile fetched once serves the whole run.
    auto final = make(6);
    final->updateRoom(room(6, a, d, 50));
    EXPECT_EQ(api.asked.size(), 2u);
    EXPECT_EQ(name(final->uid0Avatar()), "Player " + a);
}

TEST_F(TournamentRoomModelTest, AFailedOrEmptyProfileReplyLeavesNoSeatWaitingForEver) {
    const std::string a = id("a"), b = id("b");
    auto model = make(0);
    model->updateRoom(room(0, a, b));
    api.fail(a);
    EXPECT_FALSE(model->isUid0AvatarRequestSent());
    EXPECT_EQ(model->uid0Avatar(), nullptr);
    model->updateRoom(room(0, a, b));
    EXPECT_EQ(api.asked, (Heard{a, b, a})) << "the next update asks again";

    // A reply without a record gives the seat a guest, as the live match needs both profiles.
    api.answer(a, nlohmann::json::array());
    ASSERT_NE(model->uid0Avatar(), nullptr);
    EXPECT_EQ(model->uid0Avatar()->name().rfind("Guest-", 0), 0u) << model->uid0Avatar()->name();
    EXPECT_FALSE(CacheUtil::has(std::string(TournamentRoomModel::USER_PREFIX) + a)) << "nothing to keep";
}

TEST_F(TournamentRoomModelTest, AnAnswerForAPlayerWhoLeftTheSeatIsDroppedAndANewPlayerIsLookedUp) {
    const std::string a = id("a"), b = id("b"), c = id("c"), d = id("d");
    auto model = make(1);
    model->updateRoom(room(1, a, b));
    api.answer(b);
    take();
    // Seat 1 changes hands: the old profile goes at once, and the panels hear of it; the newcomer is asked for.
    model->updateRoom(room(1, a, c));
    EXPECT_EQ(model->uid1Avatar(), nullptr);
    EXPECT_EQ(take(), (Heard{"on_room_header_updated", "on_room_updated"}));
    EXPECT_EQ(api.asked, (Heard{a, b, c}));
    // Seat 0 is freed and taken again while its answer is on the way.
    model->onUserExitRoom(a);
    model->updateRoom(room(1, d, c));
    take();
    api.answer(a);
    EXPECT_TRUE(take().empty()) << "the late answer names nobody here";
    EXPECT_EQ(model->uid0Avatar(), nullptr);
    api.answer(d);
    api.answer(c);
    EXPECT_EQ(name(model->uid0Avatar()), "Player " + d);
    EXPECT_EQ(name(model->uid1Avatar()), "Player " + c);
    // An update that frees a seat with a profile tells the panels too.
    take();
    model->updateRoom(room(1, d, ""));
    EXPECT_EQ(model->uid1Avatar(), nullptr);
    EXPECT_EQ(take(), (Heard{"on_room_header_updated", "on_room_updated"}));
}

TEST_F(TournamentRoomModelTest, LeavesFreeSeatsOnlyBeforeTheMatchAndAStartedRoomKeepsItsHeader) {
    const std::string a = id("a"), b = id("b");
    cache(a);
    cache(b);
    auto model = make(3);
    model->updateRoom(room(3, a, b));
    take();
    model->onUserExitRoom(b);
    EXPECT_EQ(take(), Heard{"on_room_updated"});
    EXPECT_EQ(model->uid1(), "");
    EXPECT_EQ(model->title(), "Ready to start") << "a leave changes no title";
    EXPECT_EQ(&model->status(), &ETournamentRoomStatus::READY_FOR_MATCH);

    model->updateRoom(room(3, a, b));
    model->updateMatchStart();
    EXPECT_EQ(model->title(), "Game in progress");
    take();
    model->onUserExitRoom(b);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(model->uid1(), b);
    // Someone entering the room later (a spectator, a rejoin) does not make the match ready again.
    model->updateRoom(room(3, a, b));
    EXPECT_EQ(&model->status(), &ETournamentRoomStatus::MATCH_IN_PROGRESS);
    EXPECT_EQ(model->title(), "Game in progress");
    model->updateWinner(a);
    model->updateRoom(room(3, a, b));
    EXPECT_EQ(&model->status(), &ETournamentRoomStatus::MATCH_FINISHED);
    EXPECT_EQ(model->title(), "Player Player " + a + " Wins");
}

TEST_F(TournamentRoomModelTest, ProgressAndTheWinnerAreKeptPerSeat) {
    const std::string a = id("a"), b = id("b");
    cache(b);
    auto model = make(4);
    model->updateRoom(room(4, a, b, 44));
    take();

    model->updateGoldenCardNum(b, 2);
    model->updateGoldenCardNum(b, 2);
    model->updateGoldenCardNum("nobody", 3);
    EXPECT_EQ(take(), Heard{"on_room_player_status_updated"}) << "only a change of a seat's count";
    EXPECT_EQ(model->uid1GoldenCards(), 2);
    EXPECT_EQ(model->uid0GoldenCards(), 0);
    EXPECT_TRUE(
        log.contains("Attempt to set goldenCardNum, but wrong player id for this room! roomPos=4 SFSRoomID=44 pUid=nobody"));

    model->updatePlayerStuck(a, true);
    model->updatePlayerStuck("nobody", true);
    EXPECT_EQ(take(), (Heard{"on_room_player_status_updated", "on_room_player_status_updated"}));
    EXPECT_TRUE(model->isUid0Stuck());
    EXPECT_FALSE(model->isUid1Stuck());

    struct Case {
        std::optional<std::string> winner;
        std::string title;
        bool seat0;
        bool seat1;
    };
    for (const Case& c : {Case{b, "Player Player " + b + " Wins", false, true},
                          // The winner's profile has not come yet: the name is not made up from nothing.
                          Case{a, "Player -\?\?\?- Wins", true, false},
                          // A tie in another room names nobody.
                          Case{std::nullopt, "Player -\?\?\?- Wins", false, false}}) {
        model->updateWinner(c.winner);
        EXPECT_EQ(model->title(), c.title);
        EXPECT_EQ(model->isUid0Winner(), c.seat0) << c.title;
        EXPECT_EQ(model->isUid1Winner(), c.seat1) << c.title;
        EXPECT_EQ(&model->status(), &ETournamentRoomStatus::MATCH_FINISHED);
        EXPECT_EQ(take(), Heard{"on_room_header_updated"});
    }
}

TEST_F(TournamentRoomModelTest, RoundsAndStatusesCountOnAndStopAtTheirEnds) {
    EXPECT_EQ(ETournamentRound::QUATER_FINAL.getNext(), &ETournamentRound::SEMI_FINAL);
    EXPECT_EQ(ETournamentRound::SEMI_FINAL.getNext(), &ETournamentRound::FINAL);
    EXPECT_EQ(ETournamentRound::FINAL.getNext(), nullptr);
    EXPECT_EQ(ETournamentRoomStatus::READY_FOR_MATCH.getNext(), &ETournamentRoomStatus::MATCH_IN_PROGRESS);
    EXPECT_EQ(ETournamentRoomStatus::MATCH_FINISHED.getNext(), nullptr);
    for (const auto& [pos, round] : std::vector<std::pair<int, const ETournamentRound*>>{{0, &ETournamentRound::QUATER_FINAL},
                                                                                         {3, &ETournamentRound::QUATER_FINAL},
                                                                                         {4, &ETournamentRound::SEMI_FINAL},
                                                                                         {6, &ETournamentRound::FINAL},
                                                                                         {7, nullptr},
                                                                                         {-1, nullptr}}) {
        EXPECT_EQ(ETournamentRound::fromRoomPosition(pos), round) << pos;
    }
    EXPECT_EQ(ETournamentRound::SEMI_FINAL.toRoomPositions(), (std::vector<int>{4, 5}));
}

}  // namespace
}  // namespace rez::test

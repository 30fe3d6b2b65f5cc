#include <gtest/gtest.h>

#include "app/enums/EAvatarBorderType.hpp"
#include "app/enums/ETournamentRoomStatus.hpp"
#include "app/views/common/endgame/TournamentCupIcon.hpp"
#include "app/views/common/tournament/FinalTree.hpp"
#include "app/views/common/tournament/RevealMask.hpp"
#include "app/views/common/tournament/SemiFinalTree.hpp"
#include "app/views/common/tournament/TournamentMapRig.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {
namespace {

using Lines = std::vector<std::string>;

class TournamentMapTest : public TournamentMapRig {
protected:
    double sf() const { return environment->scaleFactor(); }
    /// The opacity of the gold layer's mask at a point of a tree, in design pixels.
    int revealed(const BracketTree& tree, double x, double y) const {
        return tree.mask()->alphaAt(static_cast<int>(x * sf()), static_cast<int>(y * sf()));
    }
    /// The map is taken down as the countdown of the player's match does it, and the popup queue moves on.
    void countdown() {
        events.dispatch(AppEvent::START_COUNTDOWN);
        play(0.3);
    }
    void showMapAgain() {
        events.dispatch(PlatformEvent::ON_LOGIN_TO_TOURNAMENT);
        ASSERT_NE(map(), nullptr);
    }
};

TEST_F(TournamentMapTest, EachPanelShowsItsRoomAndFollowsTheOtherRoomsLive) {
    join();
    ASSERT_NE(map(), nullptr);
    const auto rooms = controller.rooms();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quarter(i).roomModel(), rooms[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(semi(0).roomModel(), rooms[4]);
    EXPECT_EQ(semi(1).roomModel(), rooms[5]);
    EXPECT_EQ(final().roomModel(), rooms[6]);
    // Nobody seated yet: no titles; free quarter-final seats search for a player, later rounds' seats wait plainly.
    EXPECT_EQ(quarter(0).headerText(), "");
    EXPECT_EQ(quarter(0).headerImg(), nullptr);
    EXPECT_NE(quarter(0).rightPlayerAvatarView()->questionMark(), nullptr);
    EXPECT_EQ(semi(0).leftPlayerAvatarView()->questionMark(), nullptr);
    EXPECT_EQ(final().rightPlayerAvatarView()->questionMark(), nullptr);
    // The final's cup stands behind its panel, centred on it, its plate's foot hidden by the panel's top edge.
    const auto& cup = final().cup();
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(final().childIndex(cup.get()), std::optional<std::size_t>(0));
    const Rect cupArea = cup->bounds(&final());
    const Rect panelArea = final().background()->bounds(&final());
    EXPECT_NEAR(cupArea.x + cupArea.width / 2, panelArea.x + panelArea.width / 2, 1.5f);
    EXPECT_GT(cupArea.y + cupArea.height, panelArea.y);
    EXPECT_LT(cupArea.y + cupArea.height, panelArea.y + panelArea.height / 4);

    joinRoom(0, "u-1", "u-2");
    joinRoom(1, "u-3", "u-4");
    joinRoom(2, "u-5", "u-6");
    joinRoom(3, "u-7", "");
    answerWithFaces();
    EXPECT_EQ(quarter(0).headerText(), "Ready to start");
    EXPECT_EQ(quarter(3).headerText(), "Waiting for opponent...");
    UserAvatarView& own = *quarter(0).leftPlayerAvatarView();
    ASSERT_NE(own.userAvatar(), nullptr);
    EXPECT_EQ(own.userAvatar()->uid(), "u-1");
    EXPECT_NE(own.userPic(), nullptr);
    EXPECT_NE(own.borderShine(), nullptr) << "the player's own seat is lit";
    EXPECT_EQ(quarter(0).rightPlayerAvatarView()->borderShine(), nullptr);
    EXPECT_EQ(quarter(3).rightPlayerAvatarView()->userAvatar(), nullptr);
    EXPECT_NE(quarter(3).rightPlayerAvatarView()->questionMark(), nullptr);

    // The last player comes, someone leaves before the match and comes back.
    enterRoom(3, "u-7", "u-8", "u-8");
    answerWithFaces();
    ASSERT_NE(quarter(3).rightPlayerAvatarView()->userAvatar(), nullptr);
    EXPECT_EQ(quarter(3).rightPlayerAvatarView()->userAvatar()->name(), "Player u-8");
    EXPECT_EQ(quarter(3).headerText(), "Ready to start");
    exitRoom(3, "u-7", "", "u-8");
    EXPECT_EQ(quarter(3).rightPlayerAvatarView()->userAvatar(), nullptr);
    EXPECT_NE(quarter(3).rightPlayerAvatarView()->questionMark(), nullptr);
    enterRoom(3, "u-7", "u-8", "u-8");
    EXPECT_NE(quarter(3).rightPlayerAvatarView()->userAvatar(), nullptr) << "from the cache, at once";

    // Another room plays: its title, its players' bubbles, its winner.
    roomSends(1, "match.start");
    EXPECT_EQ(quarter(1).headerText(), "Game in progress");
    const auto bubbles = [this] {
        return Lines{quarter(1).leftPlayerAvatarView()->notificationText(),
                     quarter(1).rightPlayerAvatarView()->notificationText()};
    };
    roomSends(1, "match.step", {{"uid", "u-3"}, {"goldenCardsNum", 1}});
    EXPECT_EQ(bubbles(), (Lines{"1st gold card\ncollected", ""}));
    roomSends(1, "match.step", {{"uid", "u-4"}, {"stuck", "TRUE"}});
    roomSends(1, "match.step", {{"uid", "u-3"}, {"goldenCardsNum", 4}});
    EXPECT_EQ(bubbles(), (Lines{"4th gold card\ncollected", "I'm stuck"}));
    roomSends(1, "match.step", {{"uid", "u-4"}, {"stuck", false}});
    EXPECT_EQ(bubbles(), (Lines{"4th gold card\ncollected", ""}));
    EXPECT_NE(quarter(1).leftPlayerAvatarView()->notification(), nullptr);
    EXPECT_EQ(quarter(1).rightPlayerAvatarView()->notification(), nullptr);

    UserAvatarView& winner = *quarter(1).rightPlayerAvatarView();
    UserAvatarView& loser = *quarter(1).leftPlayerAvatarView();
    roomSends(1, "match.end", {{"mer", 1}, {"wuid", "u-4"}});
    EXPECT_EQ(quarter(1).headerText(), "Player Player u-4 Wins");
    EXPECT_TRUE(winner.goldLevel()->visible());
    EXPECT_FALSE(winner.silverLevel()->visible());
    EXPECT_EQ(winner.userPic()->filter(), nullptr);
    EXPECT_TRUE(loser.silverLevel()->visible());
    EXPECT_NE(loser.userPic()->filter(), nullptr) << "the loser's picture is grey";
    // A later restyle brings the gold back but keeps the picture grey, and makes no second picture.
    const UserPic* picture = loser.userPic().get();
    loser.setViewType(EAvatarBorderType::GOLD);
    EXPECT_TRUE(loser.goldLevel()->visible());
    EXPECT_NE(loser.userPic()->filter(), nullptr);
    EXPECT_EQ(loser.userPic().get(), picture);
    EXPECT_EQ(log.count("ERROR"), 0u) << log.all();
}

TEST_F(TournamentMapTest, StatusBubblesNameTheFirstFourGoldCardsOnly) {
    EXPECT_EQ(BasePanel::playerStatus(false, 0), "");
    EXPECT_EQ(BasePanel::playerStatus(false, 2), "2nd gold card\ncollected");
    EXPECT_EQ(BasePanel::playerStatus(false, 3), "3rd gold card\ncollected");
    EXPECT_EQ(BasePanel::playerStatus(false, 5), "");
    EXPECT_EQ(BasePanel::playerStatus(true, 3), "I'm stuck");
}

TEST_F(TournamentMapTest, TheCountdownTheBackKeyAndTheWayToTheLobbyCloseTheMapAndRaiseNothing) {
    join();
    ASSERT_NE(map(), nullptr);
    live.take();
    events.dispatch(AppEvent::START_COUNTDOWN);
    play(0.3);
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(live.take(), Lines{"start_countdown"});

    showMapAgain();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    play(0.3);
    EXPECT_EQ(map(), nullptr);
    EXPECT_TRUE(live.take().empty());

    showMapAgain();
    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    play(0.3);
    EXPECT_EQ(map(), nullptr);
    // A room entry with no map schedules nothing.
    EXPECT_EQ(mediator.view(), nullptr);
    enterRoom(2, "u-5", "", "u-5");
    pass(200);
    EXPECT_EQ(log.count("ERROR"), 0u) << log.all();
}

TEST_F(TournamentMapTest, AWinnerArrivesAlongTheBranchThenFadesIn) {
    join();
    seatQuarterFinals();
    countdown();
    // The player wins the quarter-final; the map is back two seconds later.
    events.dispatch(AppEvent::USER_WINS, MatchEndData{std::make_shared<MatchEndOptions>()});
    play(2.1);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(quarter(0).headerText(), "Player Player u-1 Wins");
    EXPECT_TRUE(quarter(0).leftPlayerAvatarView()->goldLevel()->visible());
    EXPECT_NE(quarter(0).rightPlayerAvatarView()->userPic()->filter(), nullptr);

    // The server seats the player in the semi-final; the map hides the arrival until a room entry replays it.
    play(1.0);
    joinRoom(4, "u-1", "");
    UserAvatarView* arriving = semi(0).leftPlayerAvatarView().get();
    ASSERT_NE(arriving->userAvatar(), nullptr);
    EXPECT_TRUE(arriving->isHiddenUserPicAndLevel());
    EXPECT_EQ(arriving->userPic()->alpha(), 0);
    EXPECT_EQ(arriving->borderShine(), nullptr) << "no own light after the quarter-finals";
    const SemiFinalTree& tree = *map()->semiFinalTree1();
    EXPECT_EQ(revealed(tree, 100, 59), 0);
    // A burst of entries gives one replay, a tenth of a second after the last.
    for (int i = 0; i < 10; ++i) {
        enterRoom(4, "u-1", "", "u-1");
        pass(5);
    }
    pass(90);
    EXPECT_FALSE(tree.isRevealing());
    pass(10);
    EXPECT_EQ(tree.revealCount(), 1);

    // The way is painted leg by leg: the incoming arm first, the lower branch never.
    play(0.35);
    EXPECT_EQ(revealed(tree, 20, 6), 255);
    EXPECT_EQ(revealed(tree, 100, 59), 0);
    play(1.9);
    EXPECT_FALSE(tree.isRevealing());
    EXPECT_EQ(revealed(tree, 64, 30), 255);
    EXPECT_EQ(revealed(tree, 110, 59), 255);
    EXPECT_EQ(revealed(tree, 20, 114), 0);
    EXPECT_EQ(revealed(tree, 64, 90), 0);
    ASSERT_EQ(semi(0).leftPlayerAvatarView().get(), arriving);
    EXPECT_TRUE(arriving->isFadingIn());
    // The gold wipe, then the cross-fade: the badge and name wait for its end.
    play(0.7 + 0.5);
    EXPECT_GT(arriving->userPic()->alpha(), 0.2f);
    EXPECT_LT(arriving->userPic()->alpha(), 0.8f);
    EXPECT_EQ(arriving->levelHolder()->alpha(), 0);
    play(0.6);
    EXPECT_FALSE(arriving->isFadingIn());
    EXPECT_EQ(arriving->userPic()->alpha(), 1);
    EXPECT_EQ(arriving->levelHolder()->alpha(), 1);

    // A map built after the arrival is over shows the way and the player at once.
    countdown();
    showMapAgain();
    EXPECT_FALSE(semi(0).leftPlayerAvatarView()->isHiddenUserPicAndLevel());
    EXPECT_EQ(semi(0).leftPlayerAvatarView()->userPic()->alpha(), 1);
    EXPECT_EQ(revealed(*map()->semiFinalTree1(), 110, 59), 255);
    EXPECT_FALSE(map()->semiFinalTree1()->isRevealing());

    // The opponent arrives while the map is open; closing the map during the reveal stops it for good.
    joinRoom(4, "u-1", "u-3");
    enterRoom(4, "u-1", "u-3", "u-3");
    pass(100);
    EXPECT_TRUE(map()->semiFinalTree1()->isRevealing());
    countdown();
    play(3.0);
    EXPECT_EQ(log.count("ERROR"), 0u) << log.all();
}

TEST_F(TournamentMapTest, TheTreesRevealEachBranchOnItsOwnPath) {
    join();
    ASSERT_NE(map(), nullptr);
    SemiFinalTree& tree = *map()->semiFinalTree2();
    int calls = 0;
    // At once: the callback runs before the call returns.
    tree.playWinAnimation(true, true, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(revealed(tree, 20, 6), 255);
    EXPECT_EQ(revealed(tree, 100, 59), 255);
    EXPECT_EQ(revealed(tree, 20, 114), 0);

    // The lower branch climbs: half way up its vertical line the part below the point shows, the part above not.
    tree.playWinAnimation(false, false, [&calls] { ++calls; });
    play(0.7 + 0.35);
    EXPECT_EQ(revealed(tree, 64, 100), 255);
    EXPECT_EQ(revealed(tree, 64, 75), 0);
    play(1.2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(revealed(tree, 110, 60), 255);
    EXPECT_EQ(revealed(tree, 20, 114), 255);

    // The final's tree runs longer: 2.5 s; without a callback it just ends.
    FinalTree& finalTree = *map()->finalTree();
    finalTree.playWinAnimation(false);
    play(2.3);
    EXPECT_TRUE(finalTree.isRevealing());
    play(0.3);
    EXPECT_FALSE(finalTree.isRevealing());
    EXPECT_EQ(revealed(finalTree, 20, 228), 255);
    EXPECT_EQ(revealed(finalTree, 110, 117), 255);
    EXPECT_EQ(revealed(finalTree, 64, 60), 0);
}

}  // namespace
}  // namespace rez::test

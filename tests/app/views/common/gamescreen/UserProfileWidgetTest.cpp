/*
 * Checks a player's shelf of card slots, with the picture, ribbon and glows around it, in both its
 * left form and its mirrored right form. A flying card takes two steps: `goNextCard` moves the aim
 * to the next slot and `cardsCoords` tells where to land, then `activateCards` raises the next
 * slot on arrival. Aim and arrivals are counted apart, and `deactivateCards` resets both. Raising
 * is tweened unless asked for at once, so tests advance the clock before looking at a slot raised
 * the slow way.
 */
#include "app/views/common/gamescreen/UserProfileWidget.hpp"

#include <memory>

#include "app/animations/StreakNumAnimation.hpp"
#include "app/views/common/gamescreen/CardForUserWidget.hpp"
#include "app/views/common/gamescreen/TableRig.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views.common.gamescreen::GameScreenView";

class UserProfileWidgetTest : public TableRig {
protected:
    // The widget is built by joining the stage, so slots and shelf can be read as soon as this
    // returns.
    std::shared_ptr<UserProfileWidget> place(bool isLeft, float x = 600, float y = 200) {
        auto widget = std::make_shared<UserProfileWidget>(TOKEN, isLeft);
        widget->setPosition(x, y);
        stage->addChild(widget);
        return widget;
    }
    // A slot counts as raised only when it has reached y 0 and is unlocked, so one still on its
    // way up reads as false.
    static std::vector<bool> raised(const UserProfileWidget& widget) {
        std::vector<bool> states;
        for (int i = 0; i < UserProfileWidget::SLOTS; ++i)
            states.push_back(widget.slot(i)->y() == 0 && !widget.slot(i)->isLocked());
        return states;
    }
    /// The middle of a slot, from the widget's position.
    static Point slotMiddle(const UserProfileWidget& widget, int index) {
        // Slot positions are measured from the shelf's left edge while the widget's position marks
        // its pivot, hence the subtraction. The slot's own y is left out, so the result is the
        // middle of a raised slot even while it is lowered.
        const auto& slot = *widget.slot(index);
        return {slot.x() + slot.width() / 2 - widget.pivotX(), slot.height() / 2};
    }
};

TEST_F(UserProfileWidgetTest, TheShelvesAreMirrorImagesAndTheirSlotsShowAboveTheShelf) {
    auto own = place(true);
    auto opponent = place(false);
    const float slotWidth = own->slot(0)->width();
    const float shelfWidth = own->shelf()->width();
    for (int i = 0; i < UserProfileWidget::SLOTS; ++i) {
        // The whole sum is truncated, not its parts. With a scale of 1.25 and slots 50 wide, slot
        // 1 starts at 7.5 + 60 = 67.5, so 67; on a mirrored shelf 300 wide it starts at 300 - 50 -
        // 67 = 183.
        const float fromPicture = truncateToInt(px(6) + i * (slotWidth + px(8)));
        EXPECT_FLOAT_EQ(own->slot(i)->x(), fromPicture);
        EXPECT_FLOAT_EQ(opponent->slot(i)->x(), shelfWidth - slotWidth - fromPicture) << "slot 0 nearest the picture";
        EXPECT_FLOAT_EQ(own->slot(i)->y(), truncateToInt(px(10))) << "lowered";
        EXPECT_TRUE(own->slot(i)->isLocked());
    }
    EXPECT_FLOAT_EQ(own->shelf()->y(), truncateToInt(px(50)));
    // The shelf must come right after the slot container among the children, as later children are
    // drawn on top and it has to cover the slots' lower edge.
    EXPECT_EQ(own->childIndex(own->shelf().get()), own->childIndex(own->slotContainer().get()).value() + 1) << "over the slots";
    EXPECT_FLOAT_EQ(own->slotContainer()->clipRect()->bottom(), px(50)) << "the slots end where the shelf begins";
    EXPECT_FLOAT_EQ(own->pivotX(), shelfWidth / 2);
    EXPECT_FLOAT_EQ(own->slot(0)->width(), table().texture("golden-shirt-for-profile-locked")->width()) << "glows do not count";
}

TEST_F(UserProfileWidgetTest, FlyingCardsLandOnTheNextSlotAndRaiseItOneByOne) {
    auto own = place(true);
    auto opponent = place(false);
    EXPECT_NEAR(own->cardsCoords().x, slotMiddle(*own, 0).x - px(2), 1) << "before any flight: slot 0";
    for (int card = 0; card < 5; ++card) {
        own->goNextCard();
        opponent->goNextCard();
        // Cards 0 to 4 aim at slots 0, 1, 2, 3 and 3, because the aim stops at the last slot.
        const int slot = std::min(card, 3);
        SCOPED_TRACE(card);
        EXPECT_NEAR(own->cardsCoords().x, slotMiddle(*own, slot).x - px(2), 1);
        // The landing point is shifted by px(2) to the left on the mirrored shelf too; the shift
        // itself is not mirrored.
        EXPECT_NEAR(opponent->cardsCoords(true).x, slotMiddle(*opponent, slot).x - px(2), 1) << "mirrored";
        EXPECT_FLOAT_EQ(own->cardsCoords().y, truncateToInt(own->slot(0)->height()) / 2.0f);
        own->activateCards();
        advance(0.1);
    }
    // The aim is an index and the arrivals are a number of slots, so a full shelf reads 3 and 4,
    // and an empty one -1 and 0.
    EXPECT_EQ(own->targetCount(), 3) << "a fifth flight aims at the last slot again";
    EXPECT_EQ(own->activatedCount(), 4) << "a fifth arrival changes nothing";
    EXPECT_EQ(raised(*own), (std::vector<bool>{true, true, true, true}));

    own->deactivateCards();
    EXPECT_EQ(own->activatedCount(), 0);
    EXPECT_EQ(own->targetCount(), -1);
    EXPECT_EQ(raised(*own), (std::vector<bool>{false, false, false, false}));
    EXPECT_FLOAT_EQ(own->slot(3)->y(), truncateToInt(px(10)));

    // The slot is checked without advancing the clock, so the flag has to skip the tween
    // altogether.
    own->activateCards(true);
    EXPECT_EQ(raised(*own), (std::vector<bool>{true, false, false, false})) << "at once";
    own->activateCards();
    EXPECT_FALSE(raised(*own)[1]) << "lifted over a short tween";
    advance(0.05);
    EXPECT_TRUE(raised(*own)[1]);
}

TEST_F(UserProfileWidgetTest, TheRedGlowBlinksTwiceOnlyTheFirstTimeOnASlot) {
    auto own = place(true);
    CardForUserWidget& slot = *own->slot(0);
    // Showing the outline at once must not use up the slot's one blink, since the next call
    // without the flag still has to play it.
    slot.setRedGlowVisible(true, true);
    EXPECT_TRUE(slot.redOutline()->visible());
    EXPECT_FALSE(slot.redGlow()->visible()) << "immediately: the outline only";

    slot.setRedGlowVisible(true);
    EXPECT_TRUE(slot.redGlow()->visible());
    float brightest = 0;
    // The steps cover 44 × 0.05 = 2.2 seconds. The peak is collected on the way because the glow
    // ends transparent, and a single look at the end could not tell a blink from none.
    for (int step = 0; step < 44; ++step) {
        advance(0.05);
        brightest = std::max(brightest, slot.redGlow()->alpha());
    }
    EXPECT_GT(brightest, 0.9f);
    EXPECT_FLOAT_EQ(slot.redGlow()->alpha(), 0) << "transparent after two blinks";
    EXPECT_FALSE(frames.hasAnimationsOf(static_cast<DisplayObject*>(slot.redGlow().get())));

    // Resetting the shelf hides the outline but keeps the memory of the blink, so a slot used
    // again gets only its outline.
    own->deactivateCards();
    EXPECT_FALSE(slot.redOutline()->visible());
    slot.setRedGlowVisible(true);
    advance(0.3);
    EXPECT_FLOAT_EQ(slot.redGlow()->alpha(), 0) << "no second blink on this slot";
    EXPECT_TRUE(slot.redOutline()->visible());
}

TEST_F(UserProfileWidgetTest, ACollectedListRaisesItsSlotsAndMarksTheCardsTakenFirstByTheOpponent) {
    auto opponent = place(false);
    // The numbers are matched by their place in the first list and are not slot indexes: slots 0,
    // 1 and 2 stand for 2, 1 and 0, and the second list marks 2 and 1, so slots 0 and 1 turn red.
    // Read as indexes, they would mark slot 2 and leave slot 0 plain.
    opponent->activateCardByVector({2, 1, 0}, {2, 1}, true);
    EXPECT_EQ(raised(*opponent), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(opponent->slot(0)->redOutline()->visible());
    EXPECT_TRUE(opponent->slot(1)->redOutline()->visible());
    EXPECT_FALSE(opponent->slot(2)->redOutline()->visible());
    EXPECT_FALSE(opponent->slot(0)->redGlow()->visible());
    EXPECT_EQ(opponent->activatedCount(), 0) << "the counts stay";

    // Built again elsewhere, the won slots come back at once.
    auto own = place(true);
    own->activateCards(true);
    own->activateCards(true);
    // Going back on the stage builds the slots lowered, but the count of two arrivals survives,
    // and `reactivateCards` raises that many without a tween.
    own->removeFromParent();
    stage->addChild(own);
    EXPECT_EQ(raised(*own), (std::vector<bool>{false, false, false, false}));
    own->reactivateCards();
    EXPECT_EQ(raised(*own), (std::vector<bool>{true, true, false, false}));
}

TEST_F(UserProfileWidgetTest, TheRibbonLiesOverThePictureAndShowsTheStuckState) {
    // Made by hand instead of through `place`, because the stuck state and the avatar have to be
    // set before the widget joins the stage.
    auto own = std::make_shared<UserProfileWidget>(TOKEN, true);
    own->setStuck(true);
    own->setAvatar(player("/face.png", 4));
    EXPECT_FALSE(own->userAvatar()) << "kept until built";
    stage->addChild(own);
    ASSERT_TRUE(own->userAvatar());
    ASSERT_TRUE(own->stuckRibbon());
    EXPECT_TRUE(own->stuckRibbon()->visible()) << "stuck before the first avatar";
    EXPECT_FLOAT_EQ(own->userAvatar()->x(), px(-100));
    EXPECT_FLOAT_EQ(own->userAvatar()->y(), px(-5));
    EXPECT_FALSE(own->userAvatar()->touchable());
    // Across the face: the middle of the picture's circle, above the level badge.
    const Rect frame = own->userAvatar()->childAt(0)->bounds(own.get());
    // The frame is measured in the widget's own coordinates, the same ones the ribbon is placed
    // in, so the two can be compared directly.
    EXPECT_NEAR(own->stuckRibbon()->x(), frame.x + frame.width / 2 + px(0.5), 0.01);
    EXPECT_NEAR(own->stuckRibbon()->y(), frame.y + frame.height / 2 - px(10.5), 0.01);

    // The second avatar replaces the picture while the ribbon exists, so the new picture has to go
    // in beneath it or it would cover the ribbon.
    own->setAvatar(player("/other.png", 5));
    EXPECT_GT(own->childIndex(own->stuckRibbon().get()), own->childIndex(own->userAvatar().get())) << "above after a rematch";
    own->setStuck(false);
    EXPECT_FALSE(own->stuckRibbon()->visible());
    own->setAvatar(nullptr);
    EXPECT_EQ(own->avatar()->level(), 5) << "none is ignored";

    auto opponent = place(false);
    opponent->setAvatar(player("/face.png", 2));
    EXPECT_FLOAT_EQ(opponent->userAvatar()->x(), truncateToInt(opponent->shelf()->width()));
}

TEST_F(UserProfileWidgetTest, ATapOnThePictureAsksForThatPlayersPanel) {
    auto opponent = place(false);
    opponent->setAvatar(player("/face.png", 2));
    std::vector<UserInfoToggle> toggles;
    events.listen(watcher, PlatformEvent::TOGGLE_USER_INFO, [&](const UserInfoToggle& toggle) { toggles.push_back(toggle); });
    tap(*opponent->userAvatar());
    EXPECT_TRUE(toggles.empty()) << "the table makes the picture touchable during a match";

    // Setting an avatar leaves the picture untouchable, so this switch alone separates the silent
    // tap above from the one that raises the event.
    opponent->userAvatar()->setTouchable(true);
    tap(*opponent->userAvatar());
    ASSERT_EQ(toggles.size(), 1U);
    // `std::get` throws if the event carries another kind of origin, which fails the test. The
    // target has to be locked before it can be compared with the picture.
    const auto& side = std::get<UserInfoSide>(toggles[0].from);
    EXPECT_FALSE(side.isLeft);
    EXPECT_EQ(side.target.lock(), opponent->userAvatar());
}

TEST_F(UserProfileWidgetTest, TakingTheShelfAwayEndsTheHaloBurstsThatFollowIt) {
    auto own = place(true);
    const BannerContext context{frames, random, assets, px(1), static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    // The first burst is shown and the second waits behind it. The queue is reached through the
    // class, not an object, so bursts left in it would carry over into whatever runs next.
    StreakNumAnimation::create(context, own, own->shelf());
    StreakNumAnimation::create(context, own, own->shelf());
    ASSERT_EQ(StreakNumAnimation::queued(), 2U);
    own->removeFromParent();
    EXPECT_EQ(StreakNumAnimation::queued(), 0U) << "neither the shown burst nor the waiting one outlives the shelf";
}

}  // namespace
}  // namespace rez::test

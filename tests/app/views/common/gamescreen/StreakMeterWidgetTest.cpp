/*
 * Drives the streak meter through its events and setters and reads the result from the clip of its
 * fill. `clipY` is the top of the visible part, so the full height means an empty gauge and 0 a
 * full one. The length comes from the location selected in `match`, which the tests set before
 * they build a meter. Changes sent as events are animated over a second, so the tests advance the
 * clock before they read the final level. The last test checks the arithmetic alone, without a
 * stage.
 */
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"

#include <memory>

#include "app/views/common/collections/CollectionIconSmall.hpp"
#include "app/views/common/gamescreen/TableRig.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views.common.gamescreen::GameScreenView";

class StreakMeterWidgetTest : public TableRig {
protected:
    std::shared_ptr<StreakMeterWidget> place(int streakLength) {
        match.select(location(streakLength));
        auto meter = std::make_shared<StreakMeterWidget>(TOKEN);
        meter->setPosition(500, 500);
        stage->addChild(meter);
        return meter;
    }
    // Goes through the event dispatcher instead of `setStreakNum`, so it also proves that the
    // meter is listening.
    void streak(int number) { events.dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{number, std::nullopt}); }
    static float fillHeight(const StreakMeterWidget& meter) { return meter.fill()->childAt(0)->height(); }
    static float fillWidth(const StreakMeterWidget& meter) { return meter.fill()->childAt(0)->width(); }
};

TEST_F(StreakMeterWidgetTest, TheGaugeFillsWithEachPlayAndTheBandFollowsTheSurface) {
    auto meter = place(10);
    const float full = fillHeight(*meter);
    EXPECT_FLOAT_EQ(meter->fill()->clipY(), full) << "empty at first";
    EXPECT_EQ(meter->counterText()->text(), "0");

    streak(5);
    EXPECT_EQ(meter->counterText()->text(), "5");
    // Halfway through the one-second rise the surface must still be below its goal. The next step
    // brings the time to 1.05 seconds, just past the end.
    advance(0.5);
    EXPECT_GT(meter->fill()->clipY(), full / 2) << "rises over a second";
    advance(0.55);
    EXPECT_NEAR(meter->fill()->clipY(), full / 2, 0.01);
    EXPECT_NEAR(meter->rewardHolder()->clipY(), full / 2, 0.01) << "the coloured icon with it";
    EXPECT_FALSE(meter->dimmedRewardHolder()->clipRect()) << "the grey icon always whole";
    ASSERT_TRUE(meter->halos() && meter->stars());
    // Five plays of ten put the surface through the centre of the round gauge, where half the
    // chord equals the radius, that is half the width. The stars spread over 0.9 of that.
    EXPECT_NEAR(*meter->halos()->distanceSpan(), fillWidth(*meter) / 2, 0.01) << "widest through the middle";
    EXPECT_NEAR(*meter->stars()->distanceSpan(), 0.9 * fillWidth(*meter) / 2, 0.01);
    EXPECT_NEAR(meter->halos()->emitterY(), 0, 0.01);
    EXPECT_GT(meter->halos()->numParticles(), 10U) << "bubbles along the surface";
    EXPECT_GT(meter->stars()->numParticles(), 2U);

    streak(12);
    EXPECT_EQ(meter->counterText()->text(), "12") << "the counter shows a streak beyond the length";
    // Twelve of ten is held at the full level. At 0.9 seconds the fill is still moving and the
    // band stays lit; at 1.1 it has arrived.
    advance(0.9);
    EXPECT_TRUE(meter->halos()->visible());
    advance(0.2);
    EXPECT_FLOAT_EQ(meter->fill()->clipY(), 0);
    EXPECT_FALSE(meter->halos()->visible()) << "a full gauge puts its band out";
    EXPECT_FALSE(meter->stars()->visible());

    streak(0);
    EXPECT_TRUE(meter->halos()->visible()) << "the next fill lights it again";
    advance(1.1);
    EXPECT_FLOAT_EQ(meter->fill()->clipY(), full);
}

TEST_F(StreakMeterWidgetTest, ALocationWithoutAStreakLengthShowsAnEmptyGauge) {
    for (const int length : {0, -3}) {
        auto meter = place(length);
        // Without animation the level is set at once, so no time has to pass before the check.
        meter->setStreakNum(4, false);
        EXPECT_FLOAT_EQ(meter->fill()->clipY(), fillHeight(*meter));
        EXPECT_EQ(meter->counterText()->text(), "4");
        meter->removeFromParent();
    }
}

TEST_F(StreakMeterWidgetTest, TheRewardIconGivenBeforeTheBuildShowsAndFadesOnceWhenWon) {
    match.select(location(6));
    auto meter = std::make_shared<StreakMeterWidget>(TOKEN);
    meter->setRewardIcon(item(2));
    // Neither the icon nor the streak has anything to be drawn on yet; the meter has to keep both
    // until `addChild` builds it. Three of six then gives half the height.
    meter->setStreakNum(3, false);
    stage->addChild(meter);
    EXPECT_NEAR(meter->fill()->clipY(), fillHeight(*meter) / 2, 0.01) << "the stored streak, without animation";
    // Child 0 stays in the holder for its size and child 1 is the icon, so a count of 1 further
    // down means that no icon is left.
    ASSERT_EQ(meter->rewardHolder()->numChildren(), 2U);
    auto* coloured = dynamic_cast<CollectionIconSmall*>(meter->rewardHolder()->childAt(1));
    auto* grey = dynamic_cast<CollectionIconSmall*>(meter->dimmedRewardHolder()->childAt(1));
    ASSERT_TRUE(coloured && grey);
    EXPECT_EQ(coloured->item()->imageToken(), "egypt-item-2");
    EXPECT_FALSE(coloured->filter());
    EXPECT_TRUE(grey->filter()) << "the grey copy";
    EXPECT_NEAR(coloured->x(), fillWidth(*meter) / 2, 0.01);

    meter->setRewardIcon(item(3));
    EXPECT_EQ(meter->rewardHolder()->numChildren(), 2U) << "a new item replaces the old icons";

    meter->hideRewardIcon();
    // The second call comes while the first fade is still running and must not disturb it.
    meter->hideRewardIcon();
    advance(1.1);
    EXPECT_EQ(meter->rewardHolder()->numChildren(), 1U) << "faded out and gone, the holder keeps its size";
    EXPECT_EQ(meter->dimmedRewardHolder()->numChildren(), 1U);
    meter->setRewardIcon(nullptr);
    EXPECT_EQ(meter->rewardHolder()->numChildren(), 1U);
}

TEST_F(StreakMeterWidgetTest, TheNumberHangsBelowTheGaugeAndTheMeterStopsAsItGoes) {
    auto meter = place(10);
    // The plate, without the text box of the number, which is larger.
    const Rect counter = meter->seqNumDisplay()->childAt(0)->bounds(meter.get());
    const float gaugeBottom = meter->childAt(0)->bounds(meter.get()).bottom();
    EXPECT_NEAR(counter.bottom(), gaugeBottom + px(9), 0.5);
    EXPECT_NEAR(counter.x + counter.width / 2, 0, 0.5);

    streak(4);
    // No time has passed since the streak of 4, so its animation is still pending when the meter
    // leaves the stage.
    meter->removeFromParent();
    EXPECT_FALSE(frames.hasAnimationsOf(static_cast<DisplayObject*>(meter->fill().get())));
    EXPECT_FALSE(meter->halos());
    streak(5);
    EXPECT_EQ(meter->streakNum(), 4) << "no longer listening";
}

TEST(StreakMeterLevels, TheFillRisesWithTheStreakUpToTheLengthAndAMissingLengthLeavesItEmpty) {
    struct Case {
        int streak;
        int length;
        double level;
    };
    // The level is the height times the missing share of the streak: 5 of 10 leaves 40 of 80, and
    // 1 of 3 leaves two thirds, about 53.33. A streak of 14 is held at 0, and a length of zero or
    // less gives 80 without a division.
    for (const Case& c : {Case{0, 10, 80}, Case{5, 10, 40}, Case{10, 10, 0}, Case{14, 10, 0}, Case{3, 0, 80}, Case{3, -2, 80},
                          Case{1, 3, 80 * 2 / 3.0}}) {
        SCOPED_TRACE(std::to_string(c.streak) + " of " + std::to_string(c.length));
        EXPECT_NEAR(StreakMeterWidget::fillLevel(c.streak, c.length, 80), c.level, 1e-9);
    }
    EXPECT_DOUBLE_EQ(StreakMeterWidget::halfChord(40, 0), 40);
    // Radius 5 at distance 3 from the centre: the root of 25 - 9 is 4.
    EXPECT_DOUBLE_EQ(StreakMeterWidget::halfChord(5, 3), 4);
    EXPECT_DOUBLE_EQ(StreakMeterWidget::halfChord(40, 41), 0) << "beyond the circle";
}

}  // namespace
}  // namespace rez::test

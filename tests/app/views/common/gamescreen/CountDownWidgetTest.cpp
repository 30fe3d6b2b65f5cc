/*
 * Tests the countdown banner at the top edge of the game table by stepping the rig's clock and
 * reading its two digits. The banner is given a start time, then run() counts from it and stop()
 * freezes it, and leaving the stage stops it as well. A last, parameterized test draws it over a
 * table on three screens.
 */
#include "app/views/common/gamescreen/CountDownWidget.hpp"

#include "app/views/common/popups/MatchDialogRig.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class CountDownWidgetTest : public MatchDialogRig {
protected:
    std::shared_ptr<CountDownWidget> hang() {
        auto banner = std::make_shared<CountDownWidget>("app.views.common.gamescreen::GameTableView");
        // Half the screen's width and y = 0: the banner hangs from the point it is placed at.
        banner->setPosition(static_cast<float>(screenWidth) / 2, 0);
        stage->addChild(banner);
        return banner;
    }
};

TEST_F(CountDownWidgetTest, CountsDownFromItsStartInTwoDigitsOnceASecond) {
    auto banner = hang();
    EXPECT_EQ(banner->shownText(), "11") << "the default start, before any is set";
    banner->setStartTime(30);
    EXPECT_EQ(banner->shownText(), "30");
    EXPECT_FALSE(banner->running());

    banner->run();
    EXPECT_EQ(banner->shownText(), "30");
    // The steps add up: the clock stands at 0.95, 1.05, 25.05, 29.05 and 30.05 s. The digits are
    // the start less the whole seconds gone, so 25.05 s gives 30 - 25 = 05.
    const std::vector<std::pair<double, std::string>> seen{{0.95, "30"}, {0.1, "29"}, {24, "05"}, {4, "01"}, {1, "00"}};
    for (const auto& [seconds, shown] : seen) {
        advance(seconds);
        EXPECT_EQ(banner->shownText(), shown) << "at " << frames.elapsed();
    }
    EXPECT_FALSE(banner->running()) << "it has counted its start time down";
    advance(3);
    EXPECT_EQ(banner->shownText(), "00");
}

TEST_F(CountDownWidgetTest, StopKeepsTheDigitsAndRunStartsAgainFromTheStart) {
    auto banner = hang();
    banner->setStartTime(11);
    banner->run();
    // Three whole seconds count, the half does not: 11 - 3 = 08.
    advance(3.5);
    EXPECT_EQ(banner->shownText(), "08");
    banner->stop();
    advance(2);
    EXPECT_EQ(banner->shownText(), "08");

    banner->run();
    EXPECT_EQ(banner->shownText(), "11");
    // Just over one second after the restart. The half second left from the first run is not
    // carried over, and neither is the 08 it stopped at.
    advance(1.01);
    EXPECT_EQ(banner->shownText(), "10");
}

TEST_F(CountDownWidgetTest, AStartSetBeforeItIsBuiltShowsWhenItIs) {
    auto banner = std::make_shared<CountDownWidget>("app.views.common.gamescreen::GameTableView");
    // Set while the banner is off the stage, so the value must be kept until there are digits to
    // show it.
    banner->setStartTime(9);
    stage->addChild(banner);
    EXPECT_EQ(banner->shownText(), "09");
}

TEST_F(CountDownWidgetTest, TakenOffTheTableItStopsCountingAndHangsByTheMiddleOfItsTopEdge) {
    auto banner = hang();
    const Rect bounds = banner->bounds(stage.get());
    // Placed at the middle of the screen, so equal middles mean that the banner extends evenly to
    // both sides.
    EXPECT_NEAR(bounds.x + bounds.width / 2, screenWidth / 2.0, 1);
    EXPECT_NEAR(bounds.y, 0, 1);

    banner->setStartTime(20);
    banner->run();
    banner->removeFromParent();
    EXPECT_FALSE(banner->running());
    advance(2);
    EXPECT_FALSE(banner->running());
}

class CountDownWidgetPicture : public MatchDialogPictures {};

// The strip at the top of a table, into build/test/showcase/end-game-countdown-<screen>.png.
TEST_P(CountDownWidgetPicture, Picture) {
    table(false);
    auto banner = std::make_shared<CountDownWidget>("app.views.common.gamescreen::GameTableView");
    banner->setPosition(static_cast<float>(screenWidth) / 2, 0);
    stage->addChild(banner);
    banner->setStartTime(11);
    banner->run();
    // Slightly past the third second, so the digits have surely changed to 08 and are not caught
    // on the boundary.
    advance(3.05);
    EXPECT_EQ(banner->shownText(), "08");
    picture(shot("end-game-countdown"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CountDownWidgetPicture, ::testing::Values(TABLET_SCREEN, SQUARER_TABLET_SCREEN, PHONE_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test

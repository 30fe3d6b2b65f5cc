/*
 * Checks the console drawn over the stage: which lines it keeps, which of them it shows and where
 * its panel lies. Printed lines and log lines enter one list in order of arrival, and text is laid
 * out only while the console is shown. The log reaches it after start().
 */
#include "platform/utils/common/DebugConsole.hpp"

#include <gtest/gtest.h>

#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/StatsDisplay.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez::test {
namespace {

class DebugConsoleTest : public QuietLogTest {
protected:
    // The pool is drained first, while the set-up of the base fixture is still in place.
    void TearDown() override {
        ReleasePool::drain();
        QuietLogTest::TearDown();
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
};

TEST_F(DebugConsoleTest, ShowsTheNewestLinesOfTheLogAndOfWhatIsPrintedBeneathTheStatistics) {
    DebugConsole console(*stage);
    console.start();
    FrameClock clock;
    auto statistics = StatsDisplay::showOn(*stage, clock);
    for (int i = 0; i < 100; ++i) console.print("line " + std::to_string(i));
    Logging::getLogger("Lobby")->info("lobby shown");
    EXPECT_EQ(console.shownText(), "") << "nothing is laid out while hidden";

    console.show();
    EXPECT_TRUE(console.shown());
    ASSERT_EQ(stage->overlay().numChildren(), 2u);
    // The statistics were added before the console was shown, so show() has to put its panel
    // beneath them.
    EXPECT_EQ(stage->overlay().childAt(1), statistics.get()) << "the statistics stay on top";
    const std::string text = console.shownText();
    EXPECT_EQ(text.find("line 0\n"), std::string::npos) << "only what fits";
    EXPECT_NE(text.find("line 99\nINFO Lobby"), std::string::npos) << text;
    EXPECT_NE(text.find("lobby shown"), std::string::npos);
    EXPECT_EQ(stage->overlay().hitTest(Point{960, 500}), nullptr) << "touches go through to the game";
    const Rect panel = stage->overlay().childAt(0)->bounds(stage.get());
    EXPECT_LE(panel.bottom(), 1080 * (1 - DebugConsole::FREE_BOTTOM)) << "the buttons' strip stays free";

    console.print("multi\nline\ttext");
    // Line breaks and tabs become blanks, so one print() stays one line.
    EXPECT_TRUE(console.shownText().ends_with("multi line text"));
    console.hide();
    EXPECT_FALSE(console.shown());
    console.show();
    EXPECT_EQ(stage->overlay().numChildren(), 2u) << "shown once";
}

TEST_F(DebugConsoleTest, KeepsABoundedNumberOfShortLines) {
    DebugConsole console(*stage);
    for (std::size_t i = 0; i < DebugConsole::KEPT_LINES + 20; ++i) console.print(std::to_string(i));
    EXPECT_EQ(console.lines().size(), DebugConsole::KEPT_LINES);
    // Twenty lines more than the limit were printed, so 0 to 19 have been dropped from the front
    // and 20 is now the oldest.
    EXPECT_EQ(console.lines().front(), "20");
    // A single huge line is cut as well, since a limit on the number of lines alone would not
    // bound the memory.
    console.print(std::string(100'000, 'x'));
    EXPECT_LT(console.lines().back().size(), 1000u);
}

}  // namespace
}  // namespace rez::test

/*
 * Checks the start-up progress bar: how the fill eases to a ratio, when the closing cap is shown,
 * where the parts sit and which tip appears. Each test places a bar from the rig's factory, sets
 * ratios and moves the clock by hand, so positions in the middle of a move can be measured. Tips
 * come from the shared object "LoadingTips", which a test has to write before it places the bar.
 */
#include "app/views/common/preloader/IntroPreloader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "app/models/intro/IntroGpuAssetsModel.hpp"
#include "app/views/common/preloader/PreloaderLabel.hpp"
#include "app/views/web/LoadingScreenRig.hpp"
#include "engine/display/Image.hpp"

namespace rez {
namespace {

/// The start-up progress bar on the 1920 x 1080 rig, where the splash scale is 0.703125.
class IntroPreloaderTest : public test::LoadingScreenRig {
protected:
    std::shared_ptr<IntroPreloader> placedBar() {
        // The name given here is also the one under which the tip's texture is kept, as the last
        // test checks.
        auto bar = factory->getPreloader("tests::LoadingScreen");
        stage->addChild(bar);
        return bar;
    }
    // The width of the full fill's texture, which stands for ratio 1; the tests measure every fill
    // against it.
    float fullWidth() const { return factory->textures().textures().preloaderFull->width(); }
};

TEST_F(IntroPreloaderTest, TheCapShowsOnlyWhileTheFillHasAnEdgeInsideTheBar) {
    const auto bar = placedBar();
    struct Case {
        double ratio;
        bool capShown;
    };
    // The values lie close around both limits: the cap is hidden at 0.005 and shown at 0.01, shown
    // at 0.99 and hidden at 0.995.
    for (const Case& c : {Case{0, false}, Case{0.005, false}, Case{0.01, true}, Case{0.5, true}, Case{0.99, true},
                          Case{0.995, false}, Case{1, false}}) {
        bar->setRatio(c.ratio);
        // Longer than the 0.15 s the fill needs, so the bar has come to rest.
        advance(0.2);
        EXPECT_EQ(bar->closingCap()->visible(), c.capShown) << c.ratio;
        EXPECT_NEAR(bar->filledWidth(), fullWidth() * c.ratio, 0.01) << c.ratio;
    }
}

TEST_F(IntroPreloaderTest, TheFillEasesToItsRatioWithTheCapOnItsEdge) {
    const auto bar = placedBar();
    bar->setRatio(0.5);
    // Three steps of 0.05 s make up the whole move, and the cap is compared with the fill's edge
    // after each, not just at the end.
    for (int step = 0; step < 3; ++step) {
        frames.advanceTime(0.05);
        EXPECT_FLOAT_EQ(bar->closingCap()->x(), bar->fill()->x() + bar->filledWidth()) << step;
    }
    EXPECT_NEAR(bar->filledWidth(), fullWidth() / 2, 0.01) << "there within 0.15 s";

    bar->setRatio(0.3);
    // A third of the way through the move down from 0.5 to 0.3, so the width must lie strictly
    // between the two.
    frames.advanceTime(0.05);
    const float between = bar->filledWidth();
    EXPECT_LT(between, fullWidth() / 2);
    EXPECT_GT(between, fullWidth() * 0.3);
    bar->setRatio(0.6);
    frames.advanceTime(0.05);
    EXPECT_GT(bar->filledWidth(), between) << "the new move starts where the fill stands, the old one is dropped";
    // Together with the 0.05 s above this completes the new move's 0.15 s.
    frames.advanceTime(0.1);
    EXPECT_NEAR(bar->filledWidth(), fullWidth() * 0.6, 0.01);
    // Time enough for a leftover move towards 0.3 to show itself by pulling the fill back.
    frames.advanceTime(0.5);
    EXPECT_NEAR(bar->filledWidth(), fullWidth() * 0.6, 0.01);
}

TEST_F(IntroPreloaderTest, FillGlassAndTipSitAtTheDesignsPlacesScaled) {
    SharedObjectUtil::write("LoadingTips", nlohmann::json{"A joker matches any card"});
    const auto bar = placedBar();
    // The fill sits on whole pixels with the fraction dropped, so 45.7 gives 45 and not 46. The
    // tip's y below keeps its fraction: -91 x 0.703125 is about -63.98.
    EXPECT_EQ(bar->fill()->x(), 45);  // 65 x 0.703125 = 45.7
    EXPECT_EQ(bar->fill()->y(), 32);  // 45.6 x 0.703125 = 32.06
    EXPECT_EQ(bar->label()->text(), "A joker matches any card");
    EXPECT_NEAR(bar->label()->y(), -91 * 0.703125, 1e-3);
    EXPECT_NEAR(bar->label()->x() + bar->label()->width() / 2, bar->frame()->width() / 2, 1e-3) << "centred on the frame";
    EXPECT_DOUBLE_EQ(bar->label()->sf(), 0.703125);
    EXPECT_EQ(bar->closingCap()->y(), bar->fill()->y());
}

TEST_F(IntroPreloaderTest, EachBarPicksItsOwnTip) {
    SharedObjectUtil::write("LoadingTips", nlohmann::json{"One", "Two", "Three"});
    std::set<std::string> seen;
    // Twenty bars make it very unlikely that a tip is missed: with even picks among three, the
    // chance is below one in a thousand.
    for (int i = 0; i < 20; ++i) {
        const auto bar = placedBar();
        seen.insert(bar->label()->text());
        stage->removeChild(bar.get(), true);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"One", "Two", "Three"}));
}

TEST_F(IntroPreloaderTest, ItsTipGoesWithTheViewsAssets) {
    const auto bar = placedBar();
    // No tips were written in this test, and the label shows its default text, which needs a
    // texture just as a tip does.
    EXPECT_EQ(bar->label()->text(), "Installing game...");
    EXPECT_FALSE(assets.dynamicAssets["tests::LoadingScreen"].empty()) << "the tip's texture is the screen's";
}

}  // namespace
}  // namespace rez

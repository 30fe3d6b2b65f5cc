/*
 * Checks the XP label that rises with three stars, built from pooled display objects. prepare()
 * fills the static pools, a run takes a holder, a label and stars from them, and after a second it
 * gives them back. holdersFree() shows how many holders are in the pool, and a run whose pools
 * were dropped or replaced meanwhile disposes its objects instead.
 */
#include "app/animations/XpAnimation.hpp"

#include <set>

#include "app/animations/EffectRig.hpp"
#include "engine/text/BitmapFontTextField.hpp"

namespace rez::test {
namespace {

/// Runs in the centred layer, from pools made of the built atlas and font.
class XpAnimationTest : public EffectRig {
protected:
    void SetUp() override {
        EffectRig::SetUp();
        // Has to come before the first run, since create() shows nothing while there are no pools.
        XpAnimation::prepare(permanent(), builtFont("xp-indication-font"));
    }
    void TearDown() override {
        XpAnimation::clean();
        EffectRig::TearDown();
    }
    // The scale is fixed at 2, so the rise of 75 comes to 150 units in these tests.
    void run(Point at, int xp = 25) { XpAnimation::create(frames, layer, at, 2, xp); }
    // The cast is unchecked and relies on the layer holding nothing but the holders of runs.
    Container& holderAt(std::size_t index) const { return static_cast<Container&>(*layer->childAt(index)); }
};

TEST_F(XpAnimationTest, TheLabelReadsPlusTheAmountAndXp) {
    EXPECT_EQ(XpAnimation::labelText(25), "+25 XP");
    // For zero and below, the number is left out altogether and no minus sign appears.
    EXPECT_EQ(XpAnimation::labelText(0), "+XP");
    EXPECT_EQ(XpAnimation::labelText(-3), "+XP");
}

TEST_F(XpAnimationTest, ARunRisesWithItsStarsAndGivesThemBackAfterASecond) {
    run({100, 200});
    // The reference stays good after the run, because the holder goes back to its pool and is not
    // freed.
    Container& holder = holderAt(0);
    ASSERT_EQ(holder.numChildren(), 4u);
    const auto& label = static_cast<const BitmapFontTextField&>(*holder.childAt(3));
    EXPECT_EQ(label.text(), "+25 XP");
    EXPECT_FLOAT_EQ(label.x(), 0);
    EXPECT_FLOAT_EQ(holder.y(), 200);
    advance(0.5);
    EXPECT_FLOAT_EQ(holder.alpha(), 1);
    EXPECT_GT(holder.childAt(2)->alpha(), 0.99f) << "the third star is in by now";
    // Now at 0.85 s, inside the fade. The holder has climbed from 200 to about 200 - 150 = 50.
    advance(0.35);
    EXPECT_LT(holder.alpha(), 1) << "fading from 0.75 s";
    EXPECT_NEAR(holder.y(), 200 - 75 * 2, 2);
    frames.advanceTime(0.2);
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(holder.numChildren(), 0u);
    EXPECT_EQ(XpAnimation::holdersFree(), 4u);
}

TEST_F(XpAnimationTest, TheLabelKeepsTheFontsOwnScaleOnAnyScreen) {
    // The font is baked for the screen already: a large tablet's scale factor must not enlarge it a second time.
    XpAnimation::create(frames, layer, {0, 0}, 1, 25);
    XpAnimation::create(frames, layer, {0, 0}, 2, 25);
    const auto& small = static_cast<const BitmapFontTextField&>(*holderAt(0).childAt(3));
    const auto& large = static_cast<const BitmapFontTextField&>(*holderAt(1).childAt(3));
    EXPECT_FLOAT_EQ(large.height(), small.height());
    EXPECT_FLOAT_EQ(large.width(), small.width());
}

TEST_F(XpAnimationTest, FourRunsTakeEveryPooledObjectAndAFifthReusesTheFirstOnesStarsUpright) {
    // Four holders with three stars each make 12. The set drops duplicates, so a star shared by
    // two runs would lower its size.
    for (int i = 0; i < 4; ++i) run({static_cast<float>(i) * 100, 0});
    std::set<const DisplayObject*> stars;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t s = 0; s < 3; ++s) stars.insert(holderAt(i).childAt(s));
    EXPECT_EQ(stars.size(), 12u);
    const DisplayObject* firstStar = holderAt(0).childAt(0);
    const DisplayObject* firstHolder = &holderAt(0);

    // A run that finds no holder is dropped, not queued: after the four have ended, nothing
    // follows by itself.
    run({0, 0}, 10);
    EXPECT_EQ(layer->numChildren(), 4u) << "with every holder out, the fifth gold card shows nothing";

    advance(1.05);
    EXPECT_EQ(XpAnimation::holdersFree(), 4u);
    run({0, 0}, 10);
    advance(0.05);
    EXPECT_EQ(&holderAt(0), firstHolder);
    EXPECT_EQ(holderAt(0).childAt(0), firstStar);
    // The star went back to the pool turned. After only 0.05 s of a new run its angle can be this
    // small only if it was reset.
    EXPECT_LT(std::abs(firstStar->rotation()), 0.3f) << "turned back upright before it turns again";
}

TEST_F(XpAnimationTest, WithoutPoolsNothingRunsAndARunOutlivingItsPoolsDisposesItsOwn) {
    run({0, 0});
    // Shared ownership keeps the holder alive after it leaves the layer, so that disposed() can
    // still be asked.
    auto running = layer->sharedChildAt(0);
    XpAnimation::clean();
    run({0, 0});
    EXPECT_EQ(layer->numChildren(), 1u) << "no pool, no run";
    advance(1.1);
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(running->disposed()) << "its pool had gone";
    EXPECT_EQ(XpAnimation::holdersFree(), 0u);

    XpAnimation::prepare(permanent(), builtFont("xp-indication-font"));
    run({0, 0});
    running = layer->sharedChildAt(0);
    // Replaces the pools while a run is out. Its holder belongs to the old ones, so the free count
    // must stay at 4 and not rise to 5.
    XpAnimation::prepare(permanent(), builtFont("xp-indication-font"));
    advance(1.1);
    EXPECT_TRUE(running->disposed()) << "not given to the new pools";
    EXPECT_EQ(XpAnimation::holdersFree(), 4u);
}

// Four gold cards at different moments of their runs, into build/test/showcase/xp-animation.png.
TEST_F(XpAnimationTest, Picture) {
    // The runs start 0.2 s apart, so in the picture they are 0.8, 0.6, 0.4 and 0.2 s old and read
    // 25, 50, 75 and 100.
    for (int i = 0; i < 4; ++i) {
        run({-760 + static_cast<float>(i) * 420, 100 - static_cast<float>(i) * 60}, 25 * (i + 1));
        advance(0.2);
    }
    picture("xp-animation");
}

}  // namespace
}  // namespace rez::test

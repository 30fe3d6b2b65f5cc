/*
 * Checks the particle burst from its start to its completion callback, by stepping the rig's frame
 * clock by hand and looking at the layer's children. burst() makes every animation under test and
 * counts its callbacks in completions, which starts at zero for each test. The cases cover an
 * empty burst, the flashes, the landing places and an early clear.
 */
#include "app/animations/RadialAnimation.hpp"

#include "app/animations/EffectRig.hpp"

#include <set>

namespace rez::test {
namespace {

/// Bursts in the centred layer, on the rig's clock.
class RadialAnimationTest : public EffectRig {
protected:
    std::shared_ptr<RadialAnimation> burst(int amount, bool coins = true) {
        RadialAnimation::Settings settings;
        settings.particleTexture = permanent().texture(coins ? "coin_single" : "xp-particle");
        settings.collideTexture = permanent().texture("glare");
        settings.startPoint = {-300, 200};
        settings.destination = {600, -420};
        settings.amount = amount;
        settings.radius = 200;
        settings.needRotation = coins;
        return std::make_shared<RadialAnimation>(layer, settings, frames, random, [this] { ++completions; });
    }
    int completions = 0;
};

TEST_F(RadialAnimationTest, WithoutParticlesItCompletesWithinStartAndOnlyOnce) {
    auto empty = burst(0);
    empty->start();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(layer->numChildren(), 0u);
    // A second start must not report the completion again.
    empty->start();
    EXPECT_EQ(completions, 1);
}

TEST_F(RadialAnimationTest, EveryFifthParticleFlashesWhereItLandsAndTheBurstLeavesNothing) {
    auto coins = burst(50);
    coins->start();
    // A copy of the list, so that the particles can still be looked at once the burst has taken
    // them off the layer.
    const auto holders = coins->particles();
    ASSERT_EQ(layer->numChildren(), 50u);
    std::set<std::size_t> flashed;
    // Sixty steps of 0.05 s cover 3 s, fine enough to catch each flash while its image, child 1 of
    // the holder, is visible.
    for (int frame = 0; frame < 60; ++frame) {
        frames.advanceTime(0.05);
        for (std::size_t i = 0; i < holders.size(); ++i)
            if (holders[i]->childAt(1)->visible()) flashed.insert(i);
    }
    EXPECT_EQ(flashed, (std::set<std::size_t>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(layer->numChildren(), 0u);
    coins.reset();
    burst(10)->start();  // nobody keeps this one: it keeps itself until it ends
    advance(3);
    // One completion from the first burst and one from this one.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(RadialAnimationTest, ParticlesLandWithinHalfTheirSizeOfTheDestination) {
    auto xp = burst(20, false);
    xp->start();
    // Comes to 1.65 s.
    advance(0.5 + 2 * 0.3 + 0.5 + 0.05);  // every flight is over, the fades run
    const auto texture = permanent().texture("xp-particle");
    for (const auto& holder : xp->particles()) {
        EXPECT_GE(holder->x(), 600);
        // The scatter goes one way only, right and down from the destination, by at most half the
        // texture.
        EXPECT_LE(holder->x(), 600 + texture->width() / 2);
        EXPECT_GE(holder->y(), -420);
        EXPECT_LE(holder->y(), -420 + texture->height() / 2);
        EXPECT_FLOAT_EQ(holder->childAt(0)->rotation(), 0) << "XP keeps its orientation";
        EXPECT_FLOAT_EQ(holder->childAt(0)->scaleX(), 1) << "and does not spin";
    }
}

TEST_F(RadialAnimationTest, ClearingEndsEverythingEvenTheLastFlashesAndNeverCompletes) {
    // One moment early in the burst and one near its end, when the last fades are running.
    for (double at : {0.3, 1.75}) {
        SCOPED_TRACE(at);
        auto coins = burst(30);
        coins->start();
        advance(at);
        coins->clear();
        EXPECT_EQ(layer->numChildren(), 0u);
        // Clearing twice must do no harm.
        coins->clear();
        advance(3);
        EXPECT_EQ(completions, 0) << "a cleared burst reports nothing, not even from a fade already running";
    }
    // Nothing may stay on the frame clock after a clear.
    EXPECT_TRUE(frames.idle());
}

// A coin burst spreading, resting on its ring and arriving at the balance, into
// build/test/showcase/radial-animation-<moment>.png.
TEST_F(RadialAnimationTest, Picture) {
    // The pictures are taken at 0.45, 1.0 and 1.35 s after the start.
    burst(50)->start();
    advance(0.45);
    picture("radial-animation-ring");
    advance(0.55);
    picture("radial-animation-flight");
    advance(0.35);
    picture("radial-animation-arrival");
}

}  // namespace
}  // namespace rez::test

/*
 * Runs particle systems on a clock that is advanced by hand and a random source with a fixed seed,
 * so that births, deaths and bounds can be predicted exactly. The first tests need no graphics:
 * they count particles, watch the completion event and ask whether the clock has become idle or
 * the scene needs drawing. The last two render through GlTest and look at draw statistics and
 * pixels. Most expectations follow from steadyConfig() and its step of 1/8 s, so changing either
 * one shifts the expected counts.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <gtest/gtest.h>

#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/GpuTexture.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

/// One birth every 1/8 s (8 particles over a 1 s life), so that step boundaries fall exactly on births.
ParticleConfig steadyConfig() {
    ParticleConfig config;
    config.maxParticles = 8;
    // The pairs are a value and its variance. With no variance each particle lives exactly 1 s,
    // and with no speed it stays where it was born.
    config.lifespan = {1, 0};
    config.speed = {0, 0};
    config.startSize = config.finishSize = {10, 0};
    return config;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // The pool is reached through its class and so outlives a single test; draining it here keeps
    // leftovers out of the next one. The fixture's clock and random source still exist at this
    // point.
    void TearDown() override { ReleasePool::drain(); }

    // Without a texture, which counting and bounds do not need. The system runs on the fixture's
    // clock, so advancing that clock is what moves it.
    std::shared_ptr<ParticleSystem> make(const ParticleConfig& config) {
        return std::make_shared<ParticleSystem>(config, nullptr, clock, random);
    }
    // Takes whole steps and so rounds up: 0.3 s becomes three steps, 0.375 s. The 1e-9 prevents an
    // extra step when the sum of inexact steps ends just short of the target.
    void advance(double seconds, double step = 0.125) {
        for (double done = 0; done < seconds - 1e-9; done += step) clock.advanceTime(step);
    }

    FrameClock clock;
    Random random{7};
};

TEST_F(ParticleSystemTest, BirthsKeepPaceWithTheLifespanUpToTheMostAlive) {
    auto system = make(steadyConfig());
    system->start();
    clock.advanceTime(0.5);
    EXPECT_EQ(system->numParticles(), 4u) << "born at 0, 1/8, 2/8 and 3/8 s";
    advance(2);
    // At 2.5 s the particle born at 1.5 s has just gone and the one due at 2.5 s is not yet
    // counted, which leaves those born from 1.625 to 2.375 s: seven.
    EXPECT_EQ(system->numParticles(), 7u) << "each step, one reaches its lifespan as the next is born";
    system->config().maxParticles = 3;  // a setting changed while it runs
    // Twice the lifespan, so that every particle born under the old setting has gone by the time
    // of the count.
    advance(2);
    EXPECT_EQ(system->numParticles(), 3u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    ParticleConfig config = steadyConfig();
    // The variances are what make the seed matter: with steadyConfig() alone, any seed would give
    // the same bounds.
    config.sourcePositionVariance = {50, 20};
    config.speed = {40, 30};
    config.angle = {0, 180};
    config.lifespan = {1, 0.5f};
    const auto run = [&](std::uint64_t seed) {
        random.seed(seed);
        auto system = make(config);
        system->start();
        advance(1);
        // Read before dispose(), which empties the system. The clock is not set back between runs,
        // so equal bounds also show that the result does not depend on the time at which a system
        // starts.
        const Rect bounds = system->bounds(nullptr);
        system->dispose();
        return std::pair{system->numParticles(), bounds};
    };
    const auto first = run(3);
    EXPECT_EQ(run(3), first);
    EXPECT_NE(run(4).second, first.second);
}

TEST_F(ParticleSystemTest, ATimedEmissionEndsAndReportsCompletionWhenItsLastParticleHasGone) {
    auto system = make(steadyConfig());
    int completions = 0;
    Owner owner;
    system->listen(owner, ParticleEvents::COMPLETE, [&] { ++completions; });
    system->start(0.25);  // two births
    clock.advanceTime(0.25);
    EXPECT_EQ(system->numParticles(), 2u);
    // Emission ends with its duration, while both particles are still alive; completion has to
    // wait for the second, born at 0.125 s and gone at 1.125 s.
    EXPECT_FALSE(system->emitting());
    clock.advanceTime(0.75);
    EXPECT_EQ(system->numParticles(), 1u) << "the first one has lived its second";
    EXPECT_EQ(completions, 0);
    clock.advanceTime(0.125);
    EXPECT_EQ(system->numParticles(), 0u);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(clock.idle()) << "an idle system leaves the clock";
    advance(1);
    EXPECT_EQ(completions, 1);

    system->start();  // endless: it never completes
    advance(3);
    EXPECT_EQ(completions, 1);
    system->stop(true);
    EXPECT_EQ(system->numParticles(), 0u);
    advance(1);
    EXPECT_EQ(completions, 1) << "clearing is not completing";
}

TEST_F(ParticleSystemTest, TheDistanceSpanRemovesParticlesFarFromTheEmitter) {
    ParticleConfig config = steadyConfig();
    // 80 particles over 10 s still make 8 births a second. At speed 100 they lie about 12.5 apart,
    // and the oldest is near 100 after one second, well beyond the span of 50 set below.
    config.lifespan = {10, 0};
    config.maxParticles = 80;
    config.speed = {100, 0};
    config.angle = {0, 0};
    auto system = make(config);
    system->start();
    advance(1);
    ASSERT_GT(system->bounds(nullptr).right(), 90);
    const auto all = system->numParticles();

    system->setDistanceSpan(50.0f);
    // The span takes effect at once, with no clock step in between. The later check after
    // advance(1) shows that it also holds for particles that move out.
    EXPECT_LT(system->numParticles(), all);
    EXPECT_GT(system->numParticles(), 0u);
    EXPECT_LE(system->bounds(nullptr).right(), 50 + 10) << "none lies farther than the span, give or take its size";
    advance(1);
    EXPECT_LE(system->bounds(nullptr).right(), 50 + 10);

    // Living particles stay where they are when the emitter moves. Those near 0 to 50 are now at
    // least 500 away from it.
    system->setEmitterPosition(-500, 0);
    EXPECT_EQ(system->numParticles(), 0u) << "moving the emitter away leaves them all beyond the span";
    advance(0.25);
    EXPECT_NEAR(system->bounds(nullptr).x, -500, 30) << "new ones are born at the moved emitter";
}

TEST_F(ParticleSystemTest, ItRunsOffTheStageAndEndsWithItsDisposal) {
    auto system = make(steadyConfig());
    system->start();
    system->endRegistrations();  // as when a view's registrations end on leaving the tree
    advance(0.5);
    EXPECT_EQ(system->numParticles(), 4u) << "never on a stage";
    system->dispose();
    system->dispose();
    EXPECT_EQ(system->numParticles(), 0u);
    clock.advanceTime(0.125);
    EXPECT_TRUE(clock.idle());

    auto dropped = make(steadyConfig());
    // A weak pointer, so that the test itself does not keep the system alive; it would not expire
    // if the clock held a shared one.
    std::weak_ptr<ParticleSystem> watch = dropped;
    dropped->start();
    dropped.reset();
    EXPECT_TRUE(watch.expired()) << "the clock does not keep a system alive";
    clock.advanceTime(0.125);
    EXPECT_TRUE(clock.idle());
}

TEST_F(ParticleSystemTest, OnlyParticlesThatCanBeSeenHaveTheFrameDrawnAgain) {
    ParticleConfig config = steadyConfig();
    config.speed = {100, 0};
    auto stage = std::make_shared<Stage>(100, 100);
    auto system = make(config);
    stage->addChild(system);
    system->start();
    const auto drawnAgainWithin = [&](double seconds) {
        // Discards changes noted earlier, such as those made by the setters between the checks, so
        // that the result covers only the time advanced here.
        DisplayObject::takeSceneChanged();
        advance(seconds);
        return DisplayObject::takeSceneChanged();
    };
    EXPECT_TRUE(drawnAgainWithin(0.5)) << "particles move";

    // An empty gauge's band: every particle is born beyond a span of nothing and gone before it is drawn.
    system->setDistanceSpan(0.0f);
    EXPECT_EQ(system->numParticles(), 0u);
    EXPECT_FALSE(drawnAgainWithin(1));
    EXPECT_FALSE(clock.idle()) << "it still emits, ready for a wider span";
    // No value means no limit at all, unlike 0, which leaves room for nothing.
    system->setDistanceSpan(std::nullopt);
    EXPECT_TRUE(drawnAgainWithin(0.25));

    system->setVisible(false);
    EXPECT_FALSE(drawnAgainWithin(1)) << "a hidden system";
    system->setVisible(true);
    EXPECT_TRUE(DisplayObject::takeSceneChanged()) << "showing it again draws its particles as they are now";
    stage->setAlpha(0);
    EXPECT_FALSE(drawnAgainWithin(1)) << "a parent faded out";
    stage->setAlpha(1);

    // Unlike stop(true), this lets the living particles run out. One second is their whole
    // lifespan, so after it the system is empty and leaves the clock.
    system->stop(false);
    advance(1);
    EXPECT_EQ(system->numParticles(), 0u);
    EXPECT_TRUE(clock.idle());
}

using ParticleRenderTest = GlTest;

TEST_F(ParticleRenderTest, EveryParticleIsOneQuadOfOneDrawCall) {
    FrameClock clock;
    Random random{1};
    ParticleConfig config = steadyConfig();
    config.maxParticles = 40;
    config.sourcePositionVariance = {20, 20};
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(4, 4, {255, 255, 255, 255})));
    auto system = std::make_shared<ParticleSystem>(config, texture, clock, random);
    system->setPosition(32, 32);
    stage->addChild(system);
    system->start();
    // 40 births a second for half a second make the 20 particles expected as quads.
    clock.advanceTime(0.5);
    ASSERT_EQ(system->numParticles(), 20u);

    renderStage();
    EXPECT_EQ(renderer->frameStats().drawCalls, 1);
    EXPECT_EQ(renderer->frameStats().quads, 20);
}

TEST_F(ParticleRenderTest, ParticlesFadeInAndOut) {
    FrameClock clock;
    Random random{1};
    ParticleConfig config = steadyConfig();
    config.maxParticles = 1;  // one birth a second
    // The fade-in is a share of the lifespan, the fade-out a time in seconds. With a life of 1 s
    // the particle fades in until 0.5 s and out from 0.8 s, so the samples at 0.25 and 0.9 s both
    // show half of 255, about 128.
    config.fadeInShare = 0.5f;
    config.fadeOutTime = 0.2f;
    config.startColor.value = config.finishColor.value = {1, 0, 0, 1};
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(4, 4, {255, 255, 255, 255})));
    auto system = std::make_shared<ParticleSystem>(config, texture, clock, random);
    system->setPosition(32, 32);
    stage->addChild(system);
    system->start();

    clock.advanceTime(0.25);  // half way through its fade-in
    EXPECT_NEAR(renderStage().pixel(32, 32).r, 128, 3);
    clock.advanceTime(0.5);  // fully in
    EXPECT_EQ(renderStage().pixel(32, 32).r, 255);
    clock.advanceTime(0.15);  // 0.1 s left of its 0.2 s fade-out
    EXPECT_NEAR(renderStage().pixel(32, 32).r, 128, 3);
}

}  // namespace
}  // namespace rez::test

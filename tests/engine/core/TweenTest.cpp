/*
 * Steps a frame clock by hand and checks what its tweens have done to plain fields, getter and
 * setter pairs and display objects by then. A tween waits out its delay, reads its start value,
 * writes eased values on each advance, then completes and starts whatever is chained to it.
 * Callbacks append names to a list in the fixture, so their order and absence can both be checked.
 * Nothing moves between advances, except where a test finishes a tween through its handle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "support/LogCapture.hpp"

namespace rez::test {
namespace {

/// Any object at all: a plain field and a property behind a getter and setter.
struct Meter {
    double level = 0;
    // Counts writes, to show that one advance calls the setter once.
    int setterCalls = 0;
    float needle() const { return _needle; }
    void setNeedle(float value) {
        _needle = value;
        ++setterCalls;
    }

private:
    float _needle = 0;
};
// A pointer to a field is enough for a property that is read and written directly; the next one
// goes through a getter and setter pair.
constexpr auto LEVEL = memberProperty<&Meter::level>;
constexpr auto NEEDLE = memberProperty<&Meter::needle, &Meter::setNeedle>;

class TweenTest : public ::testing::Test {
protected:
    FrameClock clock;
    Owner owner;
    std::shared_ptr<Container> sprite = std::make_shared<Container>();
    std::vector<std::string> calls;

    // The returned callback holds the fixture's address and its own copy of the name, so the local
    // name may go but the fixture must outlive the call.
    std::function<void()> record(std::string name) {
        return [this, name = std::move(name)] { calls.push_back(name); };
    }
};

TEST_F(TweenTest, StartsFromTheValueAtTheEndOfItsDelayAndEases) {
    sprite->setX(10);
    clock.tween(*sprite, 1.0, Easing::EASE_OUT)
        .to(props::X, 110)
        .delay(0.5)
        .onStart(owner, record("start"))
        .onComplete(owner, record("complete"));

    clock.advanceTime(0.25);
    sprite->setX(20);  // moved by someone else while the tween waits
    clock.advanceTime(0.25);
    // The delay ends exactly here with no time left over, so the tween starts and x stays at the
    // 20 it has just read.
    EXPECT_FLOAT_EQ(sprite->x(), 20);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    clock.advanceTime(0.5);
    // Ease-out at half time is 1 - 0.5^3 = 0.875, giving 98.75. Had the start been read when the
    // tween was made, x would be 97.5.
    EXPECT_FLOAT_EQ(sprite->x(), 20 + 90 * 0.875f);
    EXPECT_TRUE(clock.hasAnimationsOf(sprite.get()));
    // Only 0.5 is left, so this oversteps the end; the value must still stop at 110.
    clock.advanceTime(0.6);
    EXPECT_FLOAT_EQ(sprite->x(), 110);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_TRUE(clock.idle());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(TweenTest, AnyObjectAnyNumberOfPropertiesAndSettersOnly) {
    Meter meter;
    meter.level = 4;
    // A Meter has no lifetime the clock can follow, so the tween is tied to an Owner as well as to
    // its target.
    clock.tween(owner, meter, 1.0).to(LEVEL, 8).to(NEEDLE, 1);
    sprite->setScale(1);
    clock.tween(*sprite, 1.0).to(props::SCALE, 3).to(props::ALPHA, 0);

    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(meter.level, 6);
    EXPECT_FLOAT_EQ(meter.needle(), 0.5f);
    EXPECT_EQ(meter.setterCalls, 1);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 2);
    EXPECT_FLOAT_EQ(sprite->scaleY(), 2);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.5f);
}

TEST_F(TweenTest, RepeatsWithReverseAndAPauseBetweenRuns) {
    Meter meter;
    int updates = 0;
    clock.tween(owner, meter, 1.0)
        .to(LEVEL, 10)
        .repeat(3)
        .reverse()
        .pauseBetweenRuns(0.5)
        .onUpdate(owner, [&] { ++updates; })
        .onComplete(owner, record("complete"));

    // Forward 0..1, pause, backwards 1.5..2.5, pause, forward 3..4.
    const struct {
        double at;
        double level;
    } steps[] = {{0.5, 5}, {1.0, 10}, {1.25, 10}, {2.0, 5}, {2.5, 0}, {3.0, 0}, {3.5, 5}};
    double now = 0;
    for (const auto& step : steps) {
        // Advances by the gap since the last step. At 1.25 the pause holds 10; 2.0 is halfway
        // through the backward run from 1.5 to 2.5, hence 5; at 3.0 the third run begins from 0.
        clock.advanceTime(step.at - now);
        now = step.at;
        EXPECT_DOUBLE_EQ(meter.level, step.level) << "at " << step.at;
    }
    EXPECT_TRUE(calls.empty());
    // Time is now 4.0, the end of the third run. An odd number of runs ends forward, at 10.
    clock.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(meter.level, 10);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_GT(updates, 0);
}

TEST_F(TweenTest, EndlessRepeatKeepsGoingAndAZeroLengthOneTakesAFrameARun) {
    Meter meter;
    // A repeat count of 0 means without end, where 3 meant three runs in all.
    ClockHandle endless = clock.tween(owner, meter, 0.1).to(LEVEL, 1).repeat(0).reverse();
    Meter flicker;
    int flickers = 0;
    // With no length, endless runs would never use up a frame's time, so each advance makes just
    // one: 100 frames, 100 updates.
    clock.tween(owner, flicker, 0).to(LEVEL, 1).repeat(0).onUpdate(owner, [&] { ++flickers; });
    for (int frame = 0; frame < 100; ++frame) clock.advanceTime(0.05);
    EXPECT_TRUE(endless.active());
    EXPECT_EQ(flickers, 100);
    clock.remove(endless);
    EXPECT_FALSE(endless.active());
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstAdvance) {
    clock.tween(*sprite, 0).to(props::Y, 7).onStart(owner, record("start")).onComplete(owner, record("complete"));
    EXPECT_FLOAT_EQ(sprite->y(), 0) << "nothing moves before the clock does";
    // Even an advance of no time is enough to start, move and complete it.
    clock.advanceTime(0);
    EXPECT_FLOAT_EQ(sprite->y(), 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, FramesThatAddUpToTheDurationEndItDespiteRounding) {
    Meter meter;
    clock.tween(owner, meter, 0.5).to(LEVEL, 10).onComplete(owner, record("complete"));
    // 1/60 has no exact binary form, so thirty of them need not sum to exactly 0.5. The end must
    // come on the thirtieth frame all the same, with the level exactly 10.
    for (int frame = 0; frame < 30; ++frame) clock.advanceTime(1.0 / 60);
    EXPECT_EQ(meter.level, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, AChainedTweenStartsWhenTheFirstEndsAndNeverIfItIsRemoved) {
    auto other = std::make_shared<Container>();
    // The first tween runs from 0 to 1.0, the second waits until 1.5 and runs to 2.0, and only
    // then would the third begin to fade the other object.
    ClockHandle motion = clock.tween(*sprite, 1.0)
                             .to(props::X, 100)
                             .onComplete(owner, record("first"))
                             .then(0.5)
                             .to(props::Y, 50)
                             .delay(0.5)
                             .then(*other, 1.0)
                             .to(props::ALPHA, 0);
    sprite->setY(10);
    clock.advanceTime(1.0);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    clock.advanceTime(0.5);
    EXPECT_FLOAT_EQ(sprite->y(), 10) << "the chained delay counts from when it was added";
    // Now at 1.75, halfway through the second tween: from 10 to 50 that is 30.
    clock.advanceTime(0.25);
    EXPECT_FLOAT_EQ(sprite->y(), 30) << "its start value is read when its delay ends";
    EXPECT_TRUE(clock.hasAnimationsOf(sprite.get()));
    EXPECT_TRUE(motion.active()) << "the handle names the whole chain";

    clock.remove(motion);  // the first tween has ended: its chain stops where it stands
    // Would carry the chain to 2.75, past the second tween and into the third, so unchanged values
    // show that both were stopped.
    clock.advanceTime(1.0);
    EXPECT_FLOAT_EQ(sprite->y(), 30);
    EXPECT_FLOAT_EQ(other->alpha(), 1);

    // Removed before its end, by target: what is chained after it never starts.
    clock.tween(*sprite, 1.0).to(props::X, 0).then(*other, 1.0).to(props::ALPHA, 0).onStart(owner, record("second"));
    clock.advanceTime(0.5);
    // The target is given as a pointer to its base class and must still match the tween made from
    // a Container.
    clock.removeByTarget(static_cast<DisplayObject*>(sprite.get()));
    EXPECT_FALSE(clock.hasAnimationsOf(sprite.get()));
    // Long enough for the rest of the first tween and all of the second, had either survived.
    clock.advanceTime(2.0);
    EXPECT_FLOAT_EQ(other->alpha(), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(TweenTest, FinishNowJumpsToTheEndAndCompletes) {
    sprite->setX(5);
    TweenHandle jump = clock.tween(*sprite, 1.0)
                           .to(props::X, 50)
                           .delay(3)
                           .repeat(2)
                           .reverse()
                           .onComplete(owner, record("complete"))
                           .then(1.0)
                           .to(props::Y, 10);
    // Skips the delay and both runs without the clock moving, calls the completion and starts the
    // chained tween before it returns.
    jump.finish();
    EXPECT_FLOAT_EQ(sprite->x(), 5) << "a reversed even number of runs ends where it began";
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_TRUE(jump.active()) << "its chained tween has started";
    clock.advanceTime(1.0);
    EXPECT_FLOAT_EQ(sprite->y(), 10);
    // The chained tween has ended by now, so finishing again does nothing and the first completion
    // is not repeated.
    jump.finish();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenTest, EndsSilentlyWhenItsOwnerOrTargetHasGone) {
    Meter meter;
    auto shortLived = std::make_unique<Owner>();
    clock.tween(*shortLived, meter, 1.0).to(LEVEL, 10).onComplete(owner, record("owner gone"));
    clock.tween(*sprite, 1.0).to(props::X, 10).onComplete(owner, record("target gone"));
    auto listener = std::make_unique<Owner>();
    // Here only the callback's owner goes. The tween's own owner and target stay, so it must run
    // to its end.
    clock.tween(owner, meter, 2.0).to(NEEDLE, 1).onComplete(*listener, record("callback owner gone"));

    clock.advanceTime(0.5);
    shortLived.reset();
    sprite->dispose();
    listener.reset();
    clock.advanceTime(0.5);
    // The tweens whose owner or target went stop at the halfway values they had, without jumping
    // to the end.
    EXPECT_DOUBLE_EQ(meter.level, 5);
    EXPECT_FLOAT_EQ(sprite->x(), 5);
    EXPECT_FALSE(clock.hasAnimationsOf(sprite.get()));
    clock.advanceTime(2.0);
    EXPECT_FLOAT_EQ(meter.needle(), 1) << "only its call was skipped";
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(clock.size(), 0u);
}

TEST_F(TweenTest, EasingsByNameAndValue) {
    // The plain eases are cubic: 0.5^3 = 0.125 going in and 1 - 0.125 = 0.875 going out.
    // Ease-out-back is already past 1 at half time.
    const struct {
        const char* name;
        Easing easing;
        double atHalf;
    } cases[] = {
        {"linear", Easing::LINEAR, 0.5},
        {"easeIn", Easing::EASE_IN, 0.125},
        {"easeOut", Easing::EASE_OUT, 0.875},
        {"easeInOut", Easing::EASE_IN_OUT, 0.5},
        {"easeOutBack", Easing::EASE_OUT_BACK, 1.0876975},
        {"easeInOutBack", Easing::EASE_IN_OUT_BACK, 0.5},
        {"easeOutBounce", Easing::EASE_OUT_BOUNCE, 0.765625},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_TRUE(Easing::named(c.name) == c.easing) << c.name;
        EXPECT_NEAR(c.easing(0), 0, 1e-12) << c.name;
        EXPECT_NEAR(c.easing(1), 1, 1e-12) << c.name;
        EXPECT_NEAR(c.easing(0.5), c.atHalf, 1e-6) << c.name;
    }
    // The table sees this curve only at 0, 0.5 and 1, where the overshoot does not show.
    EXPECT_GT(Easing::EASE_IN_OUT_BACK(0.9), 1) << "it overshoots before it settles";
    EXPECT_EQ(log.errors(), 0u);

    EXPECT_TRUE(Easing::named("wobble") == Easing::LINEAR);
    EXPECT_EQ(log.errors(), 1u);
    Easing::define("wobble", [](double t) { return t * t; });
    // 0.5 squared is 0.25, which tells the new easing from the linear fallback's 0.5; the error
    // count stays at one because the name is now known.
    EXPECT_DOUBLE_EQ(Easing::named("wobble")(0.5), 0.25);
    EXPECT_EQ(log.errors(), 1u);
}

}  // namespace
}  // namespace rez::test

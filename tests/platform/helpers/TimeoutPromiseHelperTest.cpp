/*
 * Tests a helper that waits for a number of events but gives up when a duration has passed on the
 * frame clock. Tests start it, dispatch events or advance the clock by hand, and read from the
 * trail which of the two callbacks ran. No real time passes, so the deadlines are exact. The first
 * end wins, and the other must then stay silent.
 */
#include "platform/helpers/TimeoutPromiseHelper.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using test::LogRecorder;

constexpr Event<> FINISH_COUNTDOWN{"finish countdown"};
constexpr Event<int> MATCH_COMPLETED{"match completed"};

class TimeoutPromiseHelperTest : public ::testing::Test {
protected:
    // The failure callback comes before the completion callback in the constructor. Both are plain
    // functions, so swapping them would still compile.
    std::unique_ptr<TimeoutPromiseHelper> make(std::vector<EventName> tokens, double duration = 10) {
        return std::make_unique<TimeoutPromiseHelper>(
            clock, dispatcher, owner, duration, std::move(tokens), [this] { trail.push_back("failed"); },
            [this] { trail.push_back("completed"); });
    }

    using Trail = std::vector<std::string>;

    LogRecorder log;
    FrameClock clock;
    EventDispatcher dispatcher;
    Owner owner;
    Trail trail;
};

TEST_F(TimeoutPromiseHelperTest, CountsArrivalsNotNames) {
    auto promise = make({FINISH_COUNTDOWN, MATCH_COMPLETED});
    promise->start();
    dispatcher.dispatch(FINISH_COUNTDOWN);
    EXPECT_TRUE(trail.empty());
    // Two events are listed, and the same one arriving twice is enough: 2 arrivals for 2 entries.
    // MATCH_COMPLETED was never needed.
    dispatcher.dispatch(FINISH_COUNTDOWN);
    EXPECT_EQ(trail, (Trail{"completed"}));
    EXPECT_TRUE(log.contains("timeout complete success"));

    dispatcher.dispatch(MATCH_COMPLETED, 1);
    // Goes well past the duration of 10, to show that completing has also called off the deadline.
    clock.advanceTime(20);
    EXPECT_EQ(trail, (Trail{"completed"}));
}

TEST_F(TimeoutPromiseHelperTest, FailsAtItsDeadlineOnTheFrameClock) {
    // With no events listed the helper doesn't complete at once, as PromiseHelper does, but can
    // only run out of time.
    auto promise = make({}, 10);
    promise->start();
    EXPECT_TRUE(log.contains("start timeout duration: 10"));
    dispatcher.dispatch(FINISH_COUNTDOWN);
    // 9.5 and 0.5 add up to exactly 10, so the failure falls on the deadline itself and not after
    // it.
    clock.advanceTime(9.5);
    EXPECT_TRUE(trail.empty());
    clock.advanceTime(0.5);
    EXPECT_EQ(trail, (Trail{"failed"}));
    EXPECT_TRUE(log.contains("timeout complete fail"));
    // Another full duration brings no second failure.
    clock.advanceTime(10);
    EXPECT_EQ(trail.size(), 1U);
}

TEST_F(TimeoutPromiseHelperTest, DisposedOrOrphanedItCallsNeither) {
    auto disposed = make({FINISH_COUNTDOWN});
    disposed->start();
    disposed->dispose();
    disposed->dispose();

    auto gone = std::make_unique<Owner>();
    // The completion callback may be left out. This one would fail after 1 if its owner were still
    // there.
    TimeoutPromiseHelper orphan(clock, dispatcher, *gone, 1, {MATCH_COMPLETED}, [this] { trail.push_back("orphan failed"); });
    orphan.start();
    gone.reset();

    // Without the dispose this event would complete the first helper, and the 20 that follow are
    // past both deadlines.
    dispatcher.dispatch(FINISH_COUNTDOWN);
    clock.advanceTime(20);
    EXPECT_TRUE(trail.empty());
    // The orphan is still in scope, so its listener went without its destructor having run.
    EXPECT_EQ(dispatcher.listenerCount(), 0U);
}

TEST_F(TimeoutPromiseHelperTest, MayBeDroppedInsideItsOwnCallbacks) {
    std::unique_ptr<TimeoutPromiseHelper> promise;
    const auto drop = [this, &promise](std::string what) {
        return [this, &promise, what] {
            // Destroys the helper first and then reads the captured text. That works only if the
            // helper keeps the running callback alive outside itself.
            promise.reset();
            trail.push_back(what);
        };
    };
    promise = std::make_unique<TimeoutPromiseHelper>(clock, dispatcher, owner, 10, std::vector<EventName>{FINISH_COUNTDOWN},
                                                     drop("failed"), drop("completed"));
    promise->start();
    dispatcher.dispatch(FINISH_COUNTDOWN);
    EXPECT_EQ(promise, nullptr);

    promise = std::make_unique<TimeoutPromiseHelper>(clock, dispatcher, owner, 1, std::vector<EventName>{FINISH_COUNTDOWN},
                                                     drop("failed"), drop("completed"));
    promise->start();
    // The same drop, reached this time from the clock and not from the dispatcher.
    clock.advanceTime(1);
    EXPECT_EQ(promise, nullptr);
    EXPECT_EQ(trail, (Trail{"completed", "failed"}));
}

}  // namespace
}  // namespace rez

/*
 * Checks the order in which a hand-driven clock runs its timers, and that timers set during a run
 * wait for a later one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/WallClock.hpp"

namespace rez::test {
namespace {

TEST(WallClockTest, TimersRunInDueOrderThenInTheOrderSet) {
    ManualWallClock clock;
    Owner owner;
    std::vector<std::string> ran;
    clock.setTimeout(owner, 20, [&] { ran.push_back("b"); });
    clock.setTimeout(owner, 10, [&] { ran.push_back("a"); });
    clock.setInterval(owner, 10, [&] { ran.push_back("tick"); });
    clock.setTimeout(owner, 20, [&] { ran.push_back("c"); });
    clock.cancel(clock.setTimeout(owner, 15, [&] { ran.push_back("cancelled"); }));
    {
        // The owner is gone before the clock moves, so its timer, though due first, is skipped.
        Owner gone;
        clock.setTimeout(gone, 5, [&] { ran.push_back("owner gone"); });
    }
    // At 10 "a" runs before the tick set after it; the tick is then due again at 20, behind "b"
    // and "c".
    clock.advance(20);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "tick", "b", "c", "tick"})) << "a re-armed interval counts as set anew";
}

TEST(WallClockTest, ATimerSetByATimerWaitsForTheNextRun) {
    ManualWallClock clock;
    Owner owner;
    int runs = 0;
    // Due at once each time, it would hold the frame for ever if it ran within the run that set it.
    std::function<void()> again = [&] {
        if (++runs < 3) clock.setTimeout(owner, 0, again);
    };
    clock.setTimeout(owner, 0, again);
    // No time passes between the runs, so only the rule of waiting keeps the count at one.
    clock.runDue();
    EXPECT_EQ(runs, 1);
    clock.runDue();
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace rez::test

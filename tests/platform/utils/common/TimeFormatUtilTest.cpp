/*
 * Checks how countdowns and moments in time are written as text, including timers without a
 * sensible value, local time zones and moments before 1970.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/utils/common/TimeFormatUtil.hpp"
#include "support/ScopedTimeZone.hpp"

namespace rez {
namespace {

TEST(TimeFormatUtil, CountdownsWriteThePartsOfTheirDetailLevel) {
    struct Case {
        double seconds;
        int detail;
        bool withHours;
        const char* text;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Parts above the chosen level are dropped,
    // not folded into the next one, so the hour is lost in "2:05". Fractions are cut, and hours
    // run past 24 instead of turning into days.
    const Case cases[] = {
        {3725, TimeFormatUtil::HOURS, true, "01:02:05"},
        {3725, TimeFormatUtil::HOURS, false, "02:05"},
        {3725, TimeFormatUtil::MINUTES, true, "2:05"},
        {3725, TimeFormatUtil::SECONDS, true, "5"},
        {59.9, TimeFormatUtil::HOURS, true, "00:00:59"},
        {90000, TimeFormatUtil::HOURS, true, "25:00:00"},
        // A timer that has run out, or was never set, shows zero.
        {-3, TimeFormatUtil::HOURS, true, "00:00:00"},
        {std::nan(""), TimeFormatUtil::MINUTES, true, "0:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeFormatUtil::formatTime(c.seconds, c.detail, c.withHours), c.text) << c.seconds;
}

TEST(TimeFormatUtil, DatesAndTimesOfDayAreReadInTheLocalZone) {
    const test::ScopedTimeZone zone(test::EAST_ZONE);
    // 05:34:09.012 UTC is 07:04:09.012 ninety minutes east.
    const std::int64_t morning = 1'772'688'849'012;
    EXPECT_EQ(TimeFormatUtil::dateToDDMMYYYY(morning), "05.03.2026");
    EXPECT_EQ(TimeFormatUtil::dateToHHMMSSmmm(morning), "07:04:09 012");
    EXPECT_EQ(TimeFormatUtil::dateToDDMMYYYY_HHMMSSmmm(morning), "05.03.2026 07:04:09 012");
    // The separators can be replaced one by one, but the space between date and time stays, after
    // the "__".
    EXPECT_EQ(TimeFormatUtil::dateToDDMMYYYY_HHMMSSmmm(morning, "_", "_", "__", "_", "_", "_"), "05_03_2026__ 07_04_09_012");
}

TEST(TimeFormatUtil, AMomentBefore1970KeepsItsMillisecondsInRange) {
    const test::ScopedTimeZone zone("UTC0");
    // One millisecond before the epoch belongs to the second before it, at 999. A plain C++
    // remainder would give -1 instead.
    EXPECT_EQ(TimeFormatUtil::dateToDDMMYYYY_HHMMSSmmm(-1), "31.12.1969 23:59:59 999");
}

}  // namespace
}  // namespace rez

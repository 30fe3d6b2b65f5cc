/*
 * Checks the two cuts from real to whole numbers at the edges of their ranges, and the shortest
 * text of a real, which must read back as the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/Numbers.hpp"

namespace rez::test {
namespace {

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr int INT_HIGH = std::numeric_limits<int>::max();
constexpr int INT_LOW = std::numeric_limits<int>::min();

TEST(NumbersTest, RealsAreCutTowardZeroAndClampedToTheRange) {
    // A plain cast of NaN or of a real beyond the range is undefined in C++, so these inputs need
    // a fixed answer. The last row is cut to one above INT_LOW and must not be clamped.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.5, 0},
        {-0.5, 0},
        {NAN_VALUE, 0},
        {INF, INT_HIGH},
        {-INF, INT_LOW},
        {3e9, INT_HIGH},
        {-3e9, INT_LOW},
        {2147483647.9, INT_HIGH},
        {-2147483648.9, INT_LOW},
        {-2147483647.5, -2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(truncateToInt(c.value), c.expected) << c.value;

    constexpr auto HIGH64 = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(truncateToInt64(1e19), HIGH64);
    // 2^63 is one past HIGH64, yet HIGH64 itself rounds up to 2^63 as a double, so a test for
    // "greater than HIGH64" would miss it. -2^63 is exactly the lowest value.
    EXPECT_EQ(truncateToInt64(std::ldexp(1.0, 63)), HIGH64);
    EXPECT_EQ(truncateToInt64(-std::ldexp(1.0, 63)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(truncateToInt64(-12345678901.7), -12345678901);
    EXPECT_EQ(truncateToInt64(NAN_VALUE), 0);
}

TEST(NumbersTest, RealsPrintInTheirShortestForm) {
    // Plain digits serve from 0.000001 to 1e20; 1e-7 and 1e21 already take an exponent. Negative
    // zero loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789.0, "123456789"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {-1.25e-10, "-1.25e-10"},
        {-0.0, "0"},
        {NAN_VALUE, "NaN"},
        {INF, "Infinity"},
        {-INF, "-Infinity"},
        {5e-324, "5e-324"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortestText(c.value), c.text);
    for (const auto& c : cases) {
        // NaN is unequal even to itself, so it cannot be compared after reading back.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::strtod(shortestText(c.value).c_str(), nullptr), c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace rez::test

#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace rez::bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// The middle of the runs, so that one run disturbed by the rest of the machine does not move the figure.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace rez::bench

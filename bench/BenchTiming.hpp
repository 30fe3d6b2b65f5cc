#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace rez::bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// Milliseconds of processor time this thread has used: what it did itself, not the time other programs of a busy
/// machine held the processor.
inline double threadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The middle of the runs, so that one run disturbed by the rest of the machine does not move the figure.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace rez::bench

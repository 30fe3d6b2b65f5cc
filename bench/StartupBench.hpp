#pragma once

namespace rez::bench {

/// Starts the development server and the game as they ship, a guest logging in at the first start, and prints
/// `startup.warm_ms`: from the second start of the program to its lobby, with every file on the device and the
/// player known. Where a virtual X
/// display is at hand it also prints `startup.minimised_cpu_pct`, the share of one core the minimised game uses.
bool runStartupBench();

}  // namespace rez::bench

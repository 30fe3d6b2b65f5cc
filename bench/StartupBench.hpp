#pragma once

namespace rez::bench {

/// Starts the development server and the game as they ship, twice, and prints `startup.warm_ms`: from the second
/// start of the program to its first usable screen, with every file already on the device. Where a virtual X
/// display is at hand it also prints `startup.minimised_cpu_pct`, the share of one core the minimised game uses.
bool runStartupBench();

}  // namespace rez::bench

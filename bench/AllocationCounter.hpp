#pragma once

#include <cstdint>

namespace rez::bench {

/// Counts every allocation made through the global operator new in this program.
std::uint64_t allocationCount();

}  // namespace rez::bench

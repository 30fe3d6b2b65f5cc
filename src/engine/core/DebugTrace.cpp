/*
 * Prints lines by length, as a string view needs no terminating null.
 */
#include "engine/core/DebugTrace.hpp"

#include <cstdio>

namespace rez::DebugTrace {

void write(std::string_view line) { std::fprintf(stderr, "trace: %.*s\n", static_cast<int>(line.size()), line.data()); }

}  // namespace rez::DebugTrace

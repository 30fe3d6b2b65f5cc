#pragma once

#include <string_view>

namespace rez {

/// The developer's trace output: standard error, apart from the game's log, whose lines go to the debug
/// tools and the back end.
namespace DebugTrace {

void write(std::string_view line);

}  // namespace DebugTrace

/// Takes anything, ignores it and writes one trace line: a fixed place to stop in a debugger.
template <class... Ignored>
void doNothing(const Ignored&... /*ignored*/) {
    DebugTrace::write("place for break-point");
}

}  // namespace rez

#pragma once

#include <optional>
#include <string>

namespace rez {

/// The current call stack, one frame a line, innermost first; none where the system offers none.
std::optional<std::string> stackText();

}  // namespace rez

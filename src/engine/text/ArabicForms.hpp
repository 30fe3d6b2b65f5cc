#pragma once

#include <string>
#include <string_view>

namespace rez {

/// The text with every Arabic letter written in a presentation form (isolated, final, initial,
/// medial, or a lam-alef ligature) put back as its base letter or letters; all else is left byte
/// for byte. Names reach the screen already shaped for display: the text layout joins and orders
/// the letters itself, so they are handed to it as plain letters and shaped there, once.
std::string arabicBaseLetters(std::string_view utf8);

}  // namespace rez

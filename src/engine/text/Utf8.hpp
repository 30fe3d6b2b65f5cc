#pragma once

#include <string>
#include <string_view>

namespace rez {

/// The code points of a UTF-8 text. A byte that starts no valid sequence becomes U+FFFD, so
/// broken text still yields one character for each bad byte.
std::u32string decodeUtf8(std::string_view text);

/// Appends the UTF-8 bytes of one code point.
void appendUtf8(std::string& out, char32_t code);

std::string encodeUtf8(std::u32string_view codes);

}  // namespace rez

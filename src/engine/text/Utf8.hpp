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

/// The byte offset of the character before, or after, the one starting at `at`; they step over
/// whole characters so that editing never splits one.
std::size_t previousUtf8Boundary(std::string_view text, std::size_t at);
std::size_t nextUtf8Boundary(std::string_view text, std::size_t at);
/// How many characters (code points) a text has.
std::size_t utf8Length(std::string_view text);

}  // namespace rez

/*
 * Converts between UTF-8 bytes and code points, keeping no state between calls and reporting no
 * errors: input that the checks turn down becomes U+FFFD in either direction. Encoding a whole
 * text appends one code point after another to a single string.
 */
#include "engine/text/Utf8.hpp"

namespace rez {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // One slot per byte is the upper bound, since each pass takes at least one byte and adds one
    // code point.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A lead near the end may promise more bytes than remain; testing that here keeps the
        // reads of text[i + k] in range.
        if (length == 0 || i + length > text.size()) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Drops the length bits of the lead: for C3 A9 the mask is 0x1F, leaving 3, and the loop
        // makes (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : REPLACEMENT);
        // After a bad sequence only its lead is skipped, so C3 41 gives U+FFFD and then A.
        i += valid ? length : 1;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = REPLACEMENT;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codes) {
    std::string out;
    out.reserve(codes.size() * 2);
    for (char32_t code : codes) appendUtf8(out, code);
    return out;
}

}  // namespace rez

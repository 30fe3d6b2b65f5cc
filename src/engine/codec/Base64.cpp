/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit group and cutting it
 * into four 6-bit indexes, or the reverse. The text variants only wrap the byte variants. Decoding
 * is strict and gives none at the first character that does not fit, while an empty text decodes
 * to an empty result, not to none.
 */
#include "engine/codec/Base64.hpp"

#include <array>

namespace rez {

namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t NOT_BASE64 = -1;

// Maps each character code to its 6-bit value and everything else, "=" included, to NOT_BASE64. It
// is built at compile time.
constexpr std::array<std::int8_t, 256> reverseAlphabet() {
    std::array<std::int8_t, 256> table{};
    table.fill(NOT_BASE64);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i)
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto REVERSE = reverseAlphabet();

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += ALPHABET[(group >> 18) & 63];
        out += ALPHABET[(group >> 12) & 63];
        out += ALPHABET[(group >> 6) & 63];
        out += ALPHABET[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing ones count as zero bits. A lone 0x41 gives
        // the indexes 16 and 16, hence "QQ==".
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += ALPHABET[(group >> 18) & 63];
        out += ALPHABET[(group >> 12) & 63];
        out += rest == 2 ? ALPHABET[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::encode(std::string_view text) {
    return encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is counted in the last group only; an "=" in an earlier group fails the table
        // lookup below.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // "=" may only close the text, and "x=y=" is no padding.
        if (padding == 1 && text[i + 2] == '=') return std::nullopt;
        std::uint32_t group = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            const std::int8_t value = REVERSE[static_cast<unsigned char>(text[i + k])];
            if (value == NOT_BASE64) return std::nullopt;
            // The four characters land at shifts 18, 12, 6 and 0, and padded places stay zero.
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
        }
        // Each "=" takes one byte off the group: "QQ==" yields one byte, "QUI=" two.
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
    }
    return out;
}

std::optional<std::string> Base64::decodeText(std::string_view text) {
    auto bytes = decode(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace rez

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rez {

/// Base64 for the game's texts and bytes: the standard alphabet, "=" padding, no line breaks.
/// Decoding takes only unbroken, padded input; anything else gives none.
class Base64Util {
public:
    Base64Util() = delete;

    static constexpr std::string_view version = "1.1.0";

    /// The Base64 of the text's UTF-8 bytes.
    static std::string encode(std::string_view data);
    static std::string encodeByteArray(std::span<const std::uint8_t> data);
    /// The decoded bytes, read as UTF-8 text.
    static std::optional<std::string> decode(std::string_view data);
    static std::optional<std::vector<std::uint8_t>> decodeToByteArray(std::string_view data);
};

}  // namespace rez

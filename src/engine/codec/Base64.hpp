#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rez {

/// Base64 with the standard alphabet, "=" padding and no line breaks.
class Base64 {
public:
    static std::string encode(std::span<const std::uint8_t> bytes);
    static std::string encode(std::string_view text);
    /// None unless the text is unbroken, padded Base64 of the standard alphabet.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
    static std::optional<std::string> decodeText(std::string_view text);
};

}  // namespace rez

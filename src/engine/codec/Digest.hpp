#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rez {

/// Message digests as lowercase hexadecimal text.
class Digest {
public:
    static std::string md5Hex(std::span<const std::uint8_t> bytes);
    static std::string md5Hex(std::string_view text);
    /// The HMAC-SHA256 of a text under a key.
    static std::string hmacSha256Hex(std::string_view key, std::string_view text);
    /// Compares two texts in a time that depends on their lengths only, so that a forged signature
    /// learns nothing from how long its refusal took.
    static bool sameText(std::string_view a, std::string_view b);
};

}  // namespace rez

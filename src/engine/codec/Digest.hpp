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
};

}  // namespace rez

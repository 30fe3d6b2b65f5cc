#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rez {

/// Raw deflate streams (no zlib or gzip wrapper), as the back end expects them.
class Deflate {
public:
    static std::vector<std::uint8_t> compress(std::span<const std::uint8_t> bytes);
    /// None when the stream is damaged, unfinished, or would inflate to more than `maxBytes`.
    static std::optional<std::vector<std::uint8_t>> inflate(std::span<const std::uint8_t> bytes, std::size_t maxBytes);
};

}  // namespace rez

/*
 * Draws eight 16-bit words from the given generator and writes each as four uppercase hexadecimal
 * digits, zero-padded (0x2A becomes 002A), so the text always has 36 characters, hyphens included.
 */
#include "platform/utils/common/GUID.hpp"

#include <fmt/format.h>

#include "engine/core/Random.hpp"

namespace rez {

namespace {

constexpr std::int64_t WORD_MAX = 0xFFFF;

}  // namespace

std::string GUID::create(Random& random) {
    std::uint16_t words[8];
    for (std::uint16_t& word : words) word = static_cast<std::uint16_t>(random.between(0, WORD_MAX));
    return fmt::format("{:04X}{:04X}-{:04X}-{:04X}-{:04X}-{:04X}{:04X}{:04X}", words[0], words[1], words[2], words[3], words[4],
                       words[5], words[6], words[7]);
}

}  // namespace rez

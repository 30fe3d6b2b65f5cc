#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace rez::fontbake {

/// One adjustment of the second character's position when it follows the first, in pixels.
struct KerningPair {
    char32_t first = 0;
    char32_t second = 0;
    int amount = 0;
};

/// The kerning a face applies between characters, as its shaping tables give it.
class KerningTable {
public:
    /// Shifts below this many design pixels cannot be seen, yet would make up most of a large font's file.
    static constexpr double SMALLEST_SHIFT = 1;

    /// Every pair of `glyphs` that the face moves by at least `SMALLEST_SHIFT` at `size` design pixels to the
    /// em, in pixels of `scale` and in the order of `glyphs`. Characters of different scripts are never set
    /// side by side, so such pairs are left out. Throws `BakeError` when the face cannot be read.
    static std::vector<KerningPair> measure(const std::filesystem::path& face, std::span<const char32_t> glyphs, float size,
                                            float scale);
};

}  // namespace rez::fontbake

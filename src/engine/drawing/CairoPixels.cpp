#include "engine/drawing/CairoPixels.hpp"

#include <cstring>

namespace rez {

void CairoPixels::toBitmap(const std::uint8_t* surface, int stride, Bitmap& bitmap) {
    std::uint8_t* to = bitmap.data();
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t* from = surface + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < bitmap.width(); ++x, from += 4, to += 4) {
            std::uint32_t word;
            std::memcpy(&word, from, 4);
            to[0] = static_cast<std::uint8_t>(word >> 16);
            to[1] = static_cast<std::uint8_t>(word >> 8);
            to[2] = static_cast<std::uint8_t>(word);
            to[3] = static_cast<std::uint8_t>(word >> 24);
        }
    }
}

void CairoPixels::fromBitmap(const Bitmap& bitmap, std::uint8_t* surface, int stride) {
    const std::uint8_t* from = bitmap.data();
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* to = surface + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < bitmap.width(); ++x, from += 4, to += 4) {
            const std::uint32_t word = (std::uint32_t{from[3]} << 24) | (std::uint32_t{from[0]} << 16) |
                                       (std::uint32_t{from[1]} << 8) | std::uint32_t{from[2]};
            std::memcpy(to, &word, 4);
        }
    }
}

}  // namespace rez

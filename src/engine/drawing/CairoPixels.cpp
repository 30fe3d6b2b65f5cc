#include "engine/drawing/CairoPixels.hpp"

#include <bit>
#include <cstring>

namespace rez {

namespace {

// Whole words in and out, so that the compiler can move several pixels at once.
template <typename Convert>
void convertRow(const std::uint8_t* from, std::uint8_t* to, int pixels, Convert convert) {
    for (int x = 0; x < pixels; ++x, from += 4, to += 4) {
        std::uint32_t word;
        std::memcpy(&word, from, 4);
        word = convert(word);
        std::memcpy(to, &word, 4);
    }
}

// On little-endian machines a surface word is B, G, R, A in memory and a bitmap pixel read as a word is
// A, B, G, R: red and blue trade places, both ways. On big-endian ones the alpha byte moves round.
std::uint32_t surfaceToBitmap(std::uint32_t word) {
    if constexpr (std::endian::native == std::endian::little)
        return (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    else
        return std::rotl(word, 8);
}

std::uint32_t bitmapToSurface(std::uint32_t word) {
    if constexpr (std::endian::native == std::endian::little)
        return surfaceToBitmap(word);
    else
        return std::rotr(word, 8);
}

}  // namespace

void CairoPixels::toBitmap(const std::uint8_t* surface, int stride, Bitmap& bitmap) {
    const int width = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y)
        convertRow(surface + static_cast<std::size_t>(y) * stride, bitmap.data() + static_cast<std::size_t>(y) * width * 4, width,
                   surfaceToBitmap);
}

void CairoPixels::fromBitmap(const Bitmap& bitmap, std::uint8_t* surface, int stride) {
    const int width = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y)
        convertRow(bitmap.data() + static_cast<std::size_t>(y) * width * 4, surface + static_cast<std::size_t>(y) * stride, width,
                   bitmapToSurface);
}

}  // namespace rez

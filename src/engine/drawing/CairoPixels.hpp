#pragma once

#include <cstdint>

#include "engine/image/Bitmap.hpp"

namespace rez {

/// Moves pixels between bitmaps and the drawing library's surfaces, which keep each pixel as one
/// native-endian 32-bit word, alpha highest: on little-endian machines that is B, G, R, A in memory.
class CairoPixels {
public:
    static void toBitmap(const std::uint8_t* surface, int stride, Bitmap& bitmap);
    static void fromBitmap(const Bitmap& bitmap, std::uint8_t* surface, int stride);
};

}  // namespace rez

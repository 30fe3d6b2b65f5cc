#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/Bitmap.hpp"

namespace rez {

/// PNG and JPEG to and from bitmaps. Decoding gives premultiplied pixels; encoding takes them.
class ImageCodec {
public:
    /// Decodes a PNG or a JPEG, told apart by their first bytes; none when the data is neither or damaged, or
    /// when it declares more than `maxPixels` pixels (0 for no bound), which is known before any pixel is made.
    static std::optional<Bitmap> decode(std::span<const std::uint8_t> bytes, std::size_t maxPixels = 0);
    static std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);
    /// Quality 1 to 100. JPEG has no alpha: transparent parts come out black.
    static std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality = 90);

    static void premultiply(Bitmap& bitmap);
    static void unpremultiply(Bitmap& bitmap);
};

}  // namespace rez

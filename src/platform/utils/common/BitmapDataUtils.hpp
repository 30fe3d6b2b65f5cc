#pragma once

#include "engine/image/Bitmap.hpp"

namespace rez {

/// Scales the splash screen's pictures before they are shown.
class BitmapDataUtils final {
public:
    BitmapDataUtils() = delete;

    /// A new transparent bitmap of floor(size x |pScale|) on each side, at least 1 x 1, with the source
    /// drawn into it at that factor; the source is left as it was.
    static Bitmap scale(const Bitmap& pBitmapData, double pScale, bool pSmoothing);
};

}  // namespace rez

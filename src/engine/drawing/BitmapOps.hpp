#pragma once

#include "engine/image/Bitmap.hpp"

namespace rez {

/// Operations that make a new bitmap from another; the source is left as it was.
class BitmapOps {
public:
    /// floor(size x |factor|) on each side, at least 1 x 1; smoothed, or each pixel taken whole.
    static Bitmap scale(const Bitmap& source, float factor, bool smoothing);
    /// The picture drawn into a new `width` x `height` bitmap (at least 1 x 1), stretched to fill it on each axis.
    static Bitmap stretch(const Bitmap& source, int width, int height, bool smoothing);
    /// The pixels of a rectangle of the picture, as a bitmap of its own; what lies outside the picture is transparent.
    static Bitmap crop(const Bitmap& source, int x, int y, int width, int height);
    /// The largest centred circle of the picture, on a square of its shorter side, transparent outside.
    static Bitmap circleCrop(const Bitmap& source);
    /// The picture seen through a circle, at its own size: each pixel kept as far as the circle covers it, so the rim
    /// is smooth and all beyond it transparent.
    static Bitmap circleMask(const Bitmap& source, double centreX, double centreY, double radius);
};

}  // namespace rez

#pragma once

#include <span>

#include "engine/drawing/BitmapFilter.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez {

/// Runs glows and shadows over premultiplied bitmaps, and tells how far each reaches.
class FilterEffects {
public:
    /// The rectangle that a filter paints when applied to a drawing that fills `source`.
    static Rect affectedRect(const BitmapFilter& filter, const Rect& source);
    /// The same for filters applied one after the other.
    static Rect affectedRect(std::span<const BitmapFilter> filters, const Rect& source);

    /// Applies a filter in place. The bitmap must already have room for the effect: what falls
    /// outside it is lost.
    static void apply(const BitmapFilter& filter, Bitmap& bitmap);
    static void apply(std::span<const BitmapFilter> filters, Bitmap& bitmap);

    /// The filter with every length multiplied by `factor`, for drawing at another pixel density.
    static BitmapFilter scaled(const BitmapFilter& filter, float factor);
};

}  // namespace rez

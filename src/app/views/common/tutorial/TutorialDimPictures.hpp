#pragma once

#include <vector>

#include "engine/geom/Geometry.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez {

/// The run-time pictures of the tutorial's table dims: a card box whose gold card shows through while its rounded
/// corners and the cards lying over it stay dark, and the mask that lets a gold card's glows show only where no
/// other card lies. Black where they dim; the dims' own alpha makes them translucent.
class TutorialDimPictures {
public:
    /// A rounded square of the cards that lie over a gold card, in the box's pixels.
    struct Cover {
        float x;
        float y;
    };

    /// A `width` x `height` box, dark outside a rectangle of its size whose corners are rounded by a `corner` ellipse
    /// and under each cover square of `coverSide` (rounded by `coverCorner`), clipped to the box.
    static Bitmap cardBoxDim(int width, int height, float corner, const std::vector<Cover>& covers, float coverSide,
                             float coverCorner);
    /// A `width` x `height` mask, opaque only in a band `topBand` high across the top, a band `leftBand` wide down the
    /// left, and `card` with corners rounded by a `corner` ellipse.
    static Bitmap glowMask(int width, int height, int topBand, int leftBand, const Rect& card, float corner);
};

}  // namespace rez

#pragma once

#include "app/views/common/tutorial/TutorialHole.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez {

/// The picture that masks one hole's box of a tutorial's dim: opaque where the dim shows, transparent in the
/// hole's shape, with soft edges between; islands inside the hole are opaque again.
class TutorialHoleMask {
public:
    /// The hole's box on the screen, in whole pixels: a disc's square around its centre, a rectangle's own.
    static Rect boxOf(const TutorialHole& hole);
    /// The mask of the box, one pixel to the screen pixel.
    static Bitmap draw(const TutorialHole& hole);
};

}  // namespace rez

#pragma once

#include <memory>

#include "engine/drawing/Shape.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez {

class Texture;

/// Turns vector drawings into pixels on the CPU, and pixels into textures.
///
/// A shape is drawn in its own coordinates: its own placement is ignored, its children's is not.
/// Filter lengths are pixels at scale 1 and grow with the scale, so a drawing looks the same at every density.
class ShapeRasterizer {
public:
    /// Where a shape paints, filters included, in its own coordinates.
    static Rect visibleArea(const Shape& shape);

    /// Draws the part `area` of a shape (in its own coordinates) into a transparent bitmap of
    /// ceil(area size x scale) pixels, at least 1 x 1.
    static Bitmap rasterize(const Shape& shape, const Rect& area, float scale = 1);
    /// Draws everything a shape paints, its glows and shadows included; the bitmap's top left is
    /// `visibleArea` rounded out to whole pixels.
    static Bitmap rasterize(const Shape& shape, float scale = 1);

    /// A texture showing a bitmap at `scale` bitmap pixels to the stage pixel. The bitmap is kept to
    /// bring the texture back after a lost context.
    static std::shared_ptr<Texture> toTexture(std::shared_ptr<const Bitmap> bitmap, float scale = 1, bool smoothing = true);
};

}  // namespace rez

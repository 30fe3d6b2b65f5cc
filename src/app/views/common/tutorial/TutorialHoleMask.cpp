#include "app/views/common/tutorial/TutorialHoleMask.hpp"

#include <cmath>

#include "engine/drawing/ShapeRasterizer.hpp"

namespace rez {

namespace {

/// The shapes are drawn in white, so that turning every channel over leaves valid premultiplied pixels.
const Fill OPAQUE = Fill::solid(0xFFFFFF);

/// Lays `top` over `bottom`, both premultiplied and of one size.
void drawOver(Bitmap& bottom, const Bitmap& top) {
    std::uint8_t* to = bottom.data();
    const std::uint8_t* from = top.data();
    for (std::size_t i = 0; i + 3 < bottom.byteSize(); i += 4) {
        const int keep = 255 - from[i + 3];
        for (std::size_t c = 0; c < 4; ++c) to[i + c] = static_cast<std::uint8_t>(from[i + c] + (to[i + c] * keep + 127) / 255);
    }
}

}  // namespace

Rect TutorialHoleMask::boxOf(const TutorialHole& hole) {
    if (hole.round()) {
        const double r = std::ceil(hole.radius);
        return {static_cast<float>(std::ceil(hole.x) - r), static_cast<float>(std::ceil(hole.y) - r), static_cast<float>(2 * r),
                static_cast<float>(2 * r)};
    }
    return {static_cast<float>(std::ceil(hole.x)), static_cast<float>(std::ceil(hole.y)),
            static_cast<float>(std::ceil(hole.width)), static_cast<float>(std::ceil(hole.height))};
}

Bitmap TutorialHoleMask::draw(const TutorialHole& hole) {
    const Rect box = boxOf(hole);
    const Rect area{0, 0, box.width, box.height};
    Shape shape;
    if (hole.round()) {
        shape.drawEllipse(area, OPAQUE);
    } else {
        const auto corner = static_cast<float>(hole.cornerRadius);
        shape.drawRoundRect(area, OPAQUE, corner, corner);
    }
    Bitmap mask = ShapeRasterizer::rasterize(shape, area);
    // The shape becomes the see-through part, the rest of the box the dim.
    std::uint8_t* pixels = mask.data();
    for (std::size_t i = 0; i < mask.byteSize(); ++i) pixels[i] = static_cast<std::uint8_t>(255 - pixels[i]);

    if (hole.holesInHoles.empty()) return mask;
    Shape islands;
    for (const TutorialHole& inner : hole.holesInHoles) {
        const auto corner = static_cast<float>(inner.cornerRadius);
        // Measured from the box, which for a rectangle is the hole's own corner.
        const Rect place{static_cast<float>(std::ceil(inner.x - box.x)), static_cast<float>(std::ceil(inner.y - box.y)),
                         static_cast<float>(std::ceil(inner.width)), static_cast<float>(std::ceil(inner.height))};
        islands.drawRoundRect(place, OPAQUE, corner, corner);
    }
    drawOver(mask, ShapeRasterizer::rasterize(islands, area));
    return mask;
}

}  // namespace rez

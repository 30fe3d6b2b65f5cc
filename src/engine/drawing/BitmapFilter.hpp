#pragma once

#include <variant>

#include "engine/geom/Geometry.hpp"

namespace rez {

/// A soft halo of one colour around what is drawn. Blurs are in pixels; `strength` multiplies the
/// halo's opacity (up to 30 makes a near-solid rim); `quality` is the number of blur passes (1 to 3).
struct GlowFilter {
    Rgb color = 0xFF0000;
    float alpha = 1;
    float blurX = 6;
    float blurY = 6;
    float strength = 2;
    int quality = 1;
};

/// A shadow of what is drawn, cast `distance` pixels towards `angle` degrees (0 right, 90 down).
/// An inner shadow falls inside the drawing instead, from its edges.
struct DropShadowFilter {
    float distance = 4;
    float angle = 45;
    Rgb color = 0x000000;
    float alpha = 1;
    float blurX = 4;
    float blurY = 4;
    float strength = 1;
    int quality = 1;
    bool inner = false;
};

/// An effect applied to the pixels of a drawing; a shape may stack several, applied in order.
using BitmapFilter = std::variant<GlowFilter, DropShadowFilter>;

}  // namespace rez

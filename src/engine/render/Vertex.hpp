#pragma once

#include <cstdint>

#include "engine/geom/Geometry.hpp"

namespace rez {

/// One corner of a batched quad: position in stage pixels, texture coordinates, premultiplied colour.
struct Vertex {
    float x, y;
    float u, v;
    std::uint32_t color;  // R, G, B, A bytes in memory order, premultiplied
};

/// Packs a colour and an alpha into a vertex colour with premultiplied alpha.
inline std::uint32_t premultipliedColor(unsigned rgb, float alpha) {
    // Opaque is by far the most common case: no arithmetic for it.
    if (alpha >= 1) return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | 0xFF000000u;
    if (alpha < 0) alpha = 0;
    if (alpha > 1) alpha = 1;
    const auto channel = [alpha](unsigned value) { return static_cast<std::uint32_t>(static_cast<float>(value) * alpha + 0.5f); };
    const std::uint32_t r = channel((rgb >> 16) & 0xFF);
    const std::uint32_t g = channel((rgb >> 8) & 0xFF);
    const std::uint32_t b = channel(rgb & 0xFF);
    const auto a = static_cast<std::uint32_t>(alpha * 255.0f + 0.5f);
    return r | (g << 8) | (b << 16) | (a << 24);
}

/// Writes the corners of a rectangle under a transform, top left, top right, bottom left, bottom
/// right, with texture coordinates from (u0, v0) to (u1, v1) and one colour.
inline void writeCorners(Vertex* corners, const Matrix& m, const Rect& rect, float u0, float v0, float u1, float v1,
                         std::uint32_t color) {
    const float l = rect.x, t = rect.y, r = rect.right(), b = rect.bottom();
    corners[0] = Vertex{m.a * l + m.c * t + m.tx, m.b * l + m.d * t + m.ty, u0, v0, color};
    corners[1] = Vertex{m.a * r + m.c * t + m.tx, m.b * r + m.d * t + m.ty, u1, v0, color};
    corners[2] = Vertex{m.a * l + m.c * b + m.tx, m.b * l + m.d * b + m.ty, u0, v1, color};
    corners[3] = Vertex{m.a * r + m.c * b + m.tx, m.b * r + m.d * b + m.ty, u1, v1, color};
}

}  // namespace rez

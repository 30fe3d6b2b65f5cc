#include "engine/display/TexturePatch.hpp"

#include <cmath>

#include "engine/render/GpuTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {
/// How far in to start sampling along one axis. Drawn texel for pixel, on whole pixels, every pixel's
/// centre falls on a texel's centre and nothing beyond the border is sampled; otherwise an edge pixel's
/// centre can lie anywhere near the border, so sampling stops half a texel inside it.
float edgeInset(bool straight, float screenPixelsPerTexel, float screenEdge, float texelSpan) {
    const bool texelForPixel =
        straight && std::abs(screenPixelsPerTexel - 1.0f) < 1e-4f && std::abs(screenEdge - std::round(screenEdge)) < 1e-4f;
    return texelForPixel ? 0.0f : std::min(0.5f, texelSpan / 2.0f);
}
}  // namespace

void addTexturePatch(Renderer& renderer, GpuTexture& gpu, const Matrix& m, const Rect& local, const Rect& texels,
                     PatchEdges edges, std::uint32_t color, BlendMode blend) {
    if (local.empty() || gpu.width() <= 0 || gpu.height() <= 0) return;
    Vertex* corners = renderer.appendQuad(&gpu, blend);
    if (corners == nullptr) return;
    float t0x = texels.x, t0y = texels.y, t1x = texels.right(), t1y = texels.bottom();
    if (gpu.smoothing() && texels.width > 0 && texels.height > 0) {
        const bool straight = m.b == 0 && m.c == 0;
        const float insetX = edgeInset(straight, std::abs(m.a) * local.width / texels.width, m.a * local.x + m.tx, texels.width);
        const float insetY =
            edgeInset(straight, std::abs(m.d) * local.height / texels.height, m.d * local.y + m.ty, texels.height);
        if (edges.left) t0x += insetX;
        if (edges.right) t1x -= insetX;
        if (edges.top) t0y += insetY;
        if (edges.bottom) t1y -= insetY;
    }
    const auto w = static_cast<float>(gpu.width()), h = static_cast<float>(gpu.height());
    const float u0 = t0x / w, v0 = t0y / h, u1 = t1x / w, v1 = t1y / h;
    writeCorners(corners, m, local, u0, v0, u1, v1, color);
}

}  // namespace rez

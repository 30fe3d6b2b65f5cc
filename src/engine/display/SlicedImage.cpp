/*
 * Draws a picture as up to nine patches, so that its middle stretches while its borders keep their
 * size. `render` has `cutAxis` work out the cuts for each axis, then pairs every row with every
 * column and hands each pair to `addTexturePatch`. An axis that is not cut gives one segment,
 * which turns the grid into a bar of three patches or a single one. The setters only store a value
 * and mark the scene changed, since the cuts are worked out at each drawing.
 */
#include "engine/display/SlicedImage.hpp"

#include <cmath>

#include "engine/display/TexturePatch.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {

/// Where the cuts of one axis lie: on screen (local units) and in the texture's pixels.
struct Cuts {
    float local[4];
    float texel[4];
    int segments;  // 1 (not cut) or 3
};

// Sizes, `start` and `length` are in stage units, `regionStart` in texels. With size 100, extent
// 30, start 10, length 10, scale 2 and the region at 0, the local cuts are 0, 10, 90, 100 and the
// texel cuts 0, 20, 40, 60.
Cuts cutAxis(bool cut, float size, float extent, float start, float length, float regionStart, float scale) {
    Cuts cuts{};
    const float regionEnd = regionStart + extent * scale;
    if (!cut) {
        cuts.segments = 1;
        cuts.local[0] = 0;
        cuts.local[1] = size;
        cuts.texel[0] = regionStart;
        cuts.texel[1] = regionEnd;
        return cuts;
    }
    cuts.segments = 3;
    float head = std::max(0.0f, start);
    float tail = std::max(0.0f, extent - start - length);
    // Too small for both ends: they share what there is.
    if (head + tail > size && head + tail > 0) {
        // With size 30, a head of 20 and a tail of 40 halve to 10 and 20, which leaves the middle
        // no width and keeps the cuts in order.
        const float shrink = size / (head + tail);
        head *= shrink;
        tail *= shrink;
    }
    cuts.local[0] = 0;
    cuts.local[1] = head;
    cuts.local[2] = size - tail;
    cuts.local[3] = size;
    // Cuts on whole texels, so that no slice takes a sliver of its neighbour's pixels.
    cuts.texel[0] = regionStart;
    // Taken from the full `start`, not the shrunk head: a border short of room is squeezed, not
    // cropped.
    cuts.texel[1] = regionStart + std::round(std::max(0.0f, start) * scale);
    cuts.texel[2] = regionStart + std::round(std::min(extent, start + length) * scale);
    cuts.texel[3] = regionEnd;
    return cuts;
}

}  // namespace

SlicedImage::SlicedImage(std::shared_ptr<Texture> texture, const Rect& centre, bool acrossX, bool acrossY)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0),
      _texture(std::move(texture)),
      _centre(centre),
      _acrossX(acrossX),
      _acrossY(acrossY) {}

void SlicedImage::setTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    markSceneChanged();
}

void SlicedImage::setCentre(const Rect& centre) {
    _centre = centre;
    markSceneChanged();
}

void SlicedImage::setSmoothing(bool smoothing) {
    _smoothing = smoothing;
    markSceneChanged();
}

// The size is kept before scaling, so the scale is divided out: a width of 200 at scale -2 stores
// 100. At scale 0 the value is stored as it is.
void SlicedImage::setWidth(float value) { setSize(scaleX() != 0 ? value / std::abs(scaleX()) : value, naturalHeight()); }
void SlicedImage::setHeight(float value) { setSize(naturalWidth(), scaleY() != 0 ? value / std::abs(scaleY()) : value); }

void SlicedImage::render(Renderer& renderer, const RenderState& state) {
    if (!_texture || _texture->released()) return;
    if (state.alpha <= 0 && state.blend != BlendMode::None) return;
    const Rect& region = _texture->pixelRegion();
    const float scale = _texture->scale();
    const Cuts xs = cutAxis(_acrossX, naturalWidth(), region.width / scale, _centre.x, _centre.width, region.x, scale);
    const Cuts ys = cutAxis(_acrossY, naturalHeight(), region.height / scale, _centre.y, _centre.height, region.y, scale);
    const std::uint32_t tint = premultipliedColor(color(), state.alpha);
    // Sampling is set on the renderer, not on this picture, so it is put back after the last
    // patch; otherwise later objects would be drawn sharp too.
    if (!_smoothing) renderer.setSharpSampling(true);
    for (int row = 0; row < ys.segments; ++row) {
        for (int column = 0; column < xs.segments; ++column) {
            const Rect local{xs.local[column], ys.local[row], xs.local[column + 1] - xs.local[column],
                             ys.local[row + 1] - ys.local[row]};
            const Rect texels{xs.texel[column], ys.texel[row], xs.texel[column + 1] - xs.texel[column],
                              ys.texel[row + 1] - ys.texel[row]};
            const PatchEdges edges{column == 0, row == 0, column == xs.segments - 1, row == ys.segments - 1};
            addTexturePatch(renderer, *_texture->gpu(), state.matrix, local, texels, edges, tint, state.blend);
        }
    }
    if (!_smoothing) renderer.setSharpSampling(false);
}

}  // namespace rez

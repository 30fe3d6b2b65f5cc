/*
 * Fills an area with copies of a texture's region, one quad per tile, laid row by row from the top
 * left. The area is held as the natural size of the quad, and render() works out the tiles afresh
 * on each call, so a new texture or size needs no other preparation.
 */
#include "engine/display/TiledImage.hpp"

#include <cmath>

#include "engine/display/TexturePatch.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

TiledImage::TiledImage(std::shared_ptr<Texture> texture, float width, float height)
    : Quad(width, height), _texture(std::move(texture)) {}

void TiledImage::setTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    markSceneChanged();
}

// The value is a size after scaling, so at a scale of 2 or -2 a width of 100 makes the area 50
// wide. A scale of zero cannot be divided by, and the value is then used unchanged.
void TiledImage::setWidth(float value) { setSize(scaleX() != 0 ? value / std::abs(scaleX()) : value, naturalHeight()); }
void TiledImage::setHeight(float value) { setSize(naturalWidth(), scaleY() != 0 ? value / std::abs(scaleY()) : value); }

void TiledImage::render(Renderer& renderer, const RenderState& state) {
    if (!_texture || _texture->released()) return;
    if (state.alpha <= 0 && state.blend != BlendMode::None) return;
    const Rect& region = _texture->pixelRegion();
    const float scale = _texture->scale();
    const float tileW = region.width / scale, tileH = region.height / scale;
    // A tile without extent would never advance the loops below.
    if (tileW <= 0 || tileH <= 0) return;
    const std::uint32_t tint = premultipliedColor(color(), state.alpha);
    for (float y = 0; y < naturalHeight(); y += tileH) {
        // An area 100 high with tiles of 40 gets rows of 40, 40 and 20.
        const float h = std::min(tileH, naturalHeight() - y);
        for (float x = 0; x < naturalWidth(); x += tileW) {
            const float w = std::min(tileW, naturalWidth() - x);
            const Rect texels{region.x, region.y, w * scale, h * scale};
            // A cut tile's far side lies inside the picture, not on its border.
            const PatchEdges edges{true, true, w == tileW, h == tileH};
            addTexturePatch(renderer, *_texture->gpu(), state.matrix, Rect{x, y, w, h}, texels, edges, tint, state.blend);
        }
    }
}

}  // namespace rez

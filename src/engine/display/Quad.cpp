/*
 * Draws a plain rectangle in one colour and reports its bounds; its setters mark the scene as
 * changed.
 */
#include "engine/display/Quad.hpp"

#include "engine/render/Renderer.hpp"

namespace rez {

void Quad::setColor(Rgb color) {
    _color = color;
    markSceneChanged();
}

void Quad::setSize(float width, float height) {
    _width = width;
    _height = height;
    markSceneChanged();
}

Rect Quad::bounds(const DisplayObject* space) const { return transformTo(space).transformRect(Rect{0, 0, _width, _height}); }

void Quad::render(Renderer& renderer, const RenderState& state) {
    // At zero alpha the quad is skipped, except with BlendMode::None, which is still drawn.
    if (state.alpha <= 0 && state.blend != BlendMode::None) return;
    Vertex corners[4];
    // All corners share one texture coordinate, as no texture is passed.
    writeCorners(corners, state.matrix, Rect{0, 0, _width, _height}, 0.5f, 0.5f, 0.5f, 0.5f,
                 premultipliedColor(_color, state.alpha));
    renderer.drawQuad(nullptr, corners, state.blend);
}

}  // namespace rez

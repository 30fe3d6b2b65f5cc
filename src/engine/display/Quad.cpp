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

void Quad::writeCorners(Vertex* corners, const Matrix& m, const Rect& rect, float u0, float v0, float u1, float v1,
                        std::uint32_t color) {
    const float l = rect.x, t = rect.y, r = rect.right(), b = rect.bottom();
    corners[0] = Vertex{m.a * l + m.c * t + m.tx, m.b * l + m.d * t + m.ty, u0, v0, color};
    corners[1] = Vertex{m.a * r + m.c * t + m.tx, m.b * r + m.d * t + m.ty, u1, v0, color};
    corners[2] = Vertex{m.a * l + m.c * b + m.tx, m.b * l + m.d * b + m.ty, u0, v1, color};
    corners[3] = Vertex{m.a * r + m.c * b + m.tx, m.b * r + m.d * b + m.ty, u1, v1, color};
}

void Quad::render(Renderer& renderer, const RenderState& state) {
    if (state.alpha <= 0 && state.blend != BlendMode::None) return;
    Vertex corners[4];
    writeCorners(corners, state.matrix, Rect{0, 0, _width, _height}, 0.5f, 0.5f, 0.5f, 0.5f,
                 premultipliedColor(_color, state.alpha));
    renderer.drawQuad(nullptr, corners, state.blend);
}

}  // namespace rez

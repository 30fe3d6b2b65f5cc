#pragma once

#include "engine/display/DisplayObject.hpp"
#include "engine/render/Vertex.hpp"

namespace rez {

/// A coloured rectangle from (0, 0) to (width, height) in its own space.
class Quad : public DisplayObject {
public:
    Quad(float width, float height, Rgb color = 0xFFFFFF) : _width(width), _height(height), _color(color) {}

    Rgb color() const { return _color; }
    void setColor(Rgb color);
    /// Changes the natural size, unlike `setWidth`, which scales.
    void setSize(float width, float height);
    float naturalWidth() const { return _width; }
    float naturalHeight() const { return _height; }

    Rect bounds(const DisplayObject* space) const override;
    void render(Renderer& renderer, const RenderState& state) override;

private:
    float _width;
    float _height;
    Rgb _color;
};

}  // namespace rez

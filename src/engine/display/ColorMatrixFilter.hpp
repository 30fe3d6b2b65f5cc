#pragma once

#include "engine/display/OffscreenFilter.hpp"
#include "engine/render/ColorMatrixEffect.hpp"

namespace rez {

/// Maps the colours of a whole subtree through a 4 x 5 matrix, given row by row as twenty numbers:
/// each row takes red, green, blue and alpha (unpremultiplied) and adds an offset from 0 to 255.
class ColorMatrixFilter final : public OffscreenFilter {
public:
    explicit ColorMatrixFilter(const ColorMatrixEffect::Values& values = ColorMatrixEffect::IDENTITY);

    const ColorMatrixEffect::Values& values() const { return _effect.values(); }
    void setValues(const ColorMatrixEffect::Values& values);

protected:
    /// An untinted image draws through the matrix as it stands; anything else through its picture.
    bool renderDirectly(DisplayObject& object, Renderer& renderer, const RenderState& state) override;
    void drawPicture(Renderer& renderer, GpuTexture& picture, const Rect& area, const RenderState& state) override;

private:
    ColorMatrixEffect _effect;
};

}  // namespace rez

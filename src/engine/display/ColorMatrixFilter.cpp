#include "engine/display/ColorMatrixFilter.hpp"

#include "engine/display/DisplayObject.hpp"

namespace rez {

ColorMatrixFilter::ColorMatrixFilter(const ColorMatrixEffect::Values& values) { _effect.setValues(values); }

void ColorMatrixFilter::setValues(const ColorMatrixEffect::Values& values) {
    _effect.setValues(values);
    DisplayObject::markSceneChanged();
}

void ColorMatrixFilter::drawPicture(Renderer& renderer, GpuTexture& picture, const Rect& area, const RenderState& state) {
    drawArea(renderer, picture, area, state.alpha, state.blend, &_effect);
}

}  // namespace rez

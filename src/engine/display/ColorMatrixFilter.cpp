#include "engine/display/ColorMatrixFilter.hpp"

#include <typeinfo>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"

namespace rez {

namespace {
constexpr Rgb WHITE = 0xFFFFFF;
}  // namespace

ColorMatrixFilter::ColorMatrixFilter(const ColorMatrixEffect::Values& values) { _effect.setValues(values); }

void ColorMatrixFilter::setValues(const ColorMatrixEffect::Values& values) {
    _effect.setValues(values);
    DisplayObject::markSceneChanged();
}

bool ColorMatrixFilter::renderDirectly(DisplayObject& object, Renderer& renderer, const RenderState& state) {
    // The matrix works on each texel alone, so one picture drawn through it is its own filtered picture. A tint is
    // applied after the matrix on this path and before it in a picture: tinted images keep the picture. Subclasses of
    // Image may draw more than one quad.
    if (typeid(object) != typeid(Image)) return false;
    if (static_cast<const Image&>(object).color() != WHITE) return false;
    RenderState direct = state;
    direct.effect = &_effect;
    object.render(renderer, direct);
    return true;
}

void ColorMatrixFilter::drawPicture(Renderer& renderer, GpuTexture& picture, const Rect& area, const RenderState& state) {
    drawArea(renderer, picture, area, state.alpha, state.blend, &_effect);
}

}  // namespace rez

/*
 * Blurs a picture sideways into a second surface, then blurs that surface downwards into the
 * current render target.
 */
#include "engine/display/BlurFilter.hpp"

#include "engine/display/DisplayObject.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

void BlurFilter::setBlur(float blurX, float blurY) {
    // Negative reaches become zero: setBlur(-3, 5) stores 0 and 5.
    _blurX = std::max(0.0f, blurX);
    _blurY = std::max(0.0f, blurY);
    DisplayObject::markSceneChanged();
}

void BlurFilter::drawPicture(Renderer& renderer, GpuTexture& picture, const Rect& area, const RenderState& state) {
    GpuTexture& across = surface(1, picture.width(), picture.height());
    // The effect takes its reach as a fraction of the texture: 4 over a width of 128 gives
    // 0.03125.
    _across.setReach(_blurX / static_cast<float>(picture.width()), 0);
    renderer.pushRenderTarget(across, true);
    // Full alpha and no blending here, so that the caller's alpha and blend mode apply just once,
    // in the second pass.
    drawArea(renderer, picture, Rect{0, 0, area.width, area.height}, 1.0f, BlendMode::None, &_across);
    renderer.popRenderTarget();
    _down.setReach(0, _blurY / static_cast<float>(across.height()));
    drawArea(renderer, across, area, state.alpha, state.blend, &_down);
}

}  // namespace rez

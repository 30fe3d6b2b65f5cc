/*
 * Draws display objects into a GPU texture by making it the renderer's target for the length of a
 * pass. `begin` opens the pass, `drawInPass` renders into it and `end` closes it, while `draw` and
 * `clear` run the sequence themselves. `_inPass` ties the steps together: with no context or a
 * released texture it stays false, and the calls that follow do nothing.
 */
#include "engine/display/RenderTexture.hpp"

#include <cmath>

#include "engine/display/DisplayObject.hpp"
#include "engine/render/GlContextState.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

std::shared_ptr<RenderTexture> RenderTexture::create(float width, float height, float scale) {
    if (scale <= 0) scale = 1.0f;
    // Part pixels round up, so that the picture's edge is not cut off: a width of 10.2 at scale 1
    // gives 11 pixels.
    auto gpu = GpuTexture::renderTarget(static_cast<int>(std::ceil(width * scale)), static_cast<int>(std::ceil(height * scale)));
    auto result = std::make_shared<RenderTexture>();
    result->_texture = Texture::fromGpu(std::move(gpu), scale);
    return result;
}

void RenderTexture::begin(Renderer& renderer, bool clear) {
    if (_inPass || released() || !GlContextState::current()) return;
    _inPass = true;
    // A context made since the last drawing has wiped the pixels: what follows starts from nothing.
    renderer.pushRenderTarget(*_texture->gpu(), clear);
    _drawnGeneration = GlContextState::generation();
}

void RenderTexture::drawInPass(Renderer& renderer, DisplayObject& object, std::optional<Matrix> matrix, float alpha,
                               BlendMode blend) {
    if (!_inPass) return;
    const float s = _texture->scale();
    const Matrix toPixels{s, 0, 0, s, 0, 0};
    RenderState state;
    // Placement comes first and the scale last, so with an identity matrix a point at 10 lands on
    // pixel 20 at scale 2.
    state.matrix = (matrix ? *matrix : object.transformationMatrix()).followedBy(toPixels);
    state.alpha = alpha * object.alpha();
    state.blend = object.blendMode() == BlendMode::Inherit ? blend : object.blendMode();
    object.renderAs(renderer, state);
}

void RenderTexture::end(Renderer& renderer) {
    if (!_inPass) return;
    _inPass = false;
    renderer.popRenderTarget();
}

void RenderTexture::draw(Renderer& renderer, DisplayObject& object, std::optional<Matrix> matrix, float alpha, BlendMode blend) {
    begin(renderer, false);
    drawInPass(renderer, object, matrix, alpha, blend);
    end(renderer);
}

void RenderTexture::clear(Renderer& renderer) {
    begin(renderer, true);
    end(renderer);
}

bool RenderTexture::contentKept() const {
    // Zero stands for never drawn into, so a new texture does not count as kept.
    return !released() && _drawnGeneration != 0 && _drawnGeneration == GlContextState::generation();
}

}  // namespace rez

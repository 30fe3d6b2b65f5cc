/*
 * Draws a texture on a quad whose size is taken from the texture once, at construction, and again
 * only through readjustSize. Setters mark the scene as changed, and render works out where the
 * visible pixels of a trimmed texture fall before it writes the four corners.
 */
#include "engine/display/Image.hpp"

#include "engine/render/Renderer.hpp"

namespace rez {

// A null texture gives a 0 x 0 quad. The base is initialised before _texture, so the sizes are
// read before the pointer is moved away.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), _texture(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
    markSceneChanged();
}

void Image::readjustSize() {
    if (_texture) setSize(_texture->width(), _texture->height());
}

bool Image::smoothing() const { return _texture && _texture->gpu() ? _texture->gpu()->smoothing() : true; }

void Image::setSmoothing(bool smoothing) {
    // The setting lives on the GPU texture, so it also changes other images that show the same
    // one.
    if (_texture && _texture->gpu()) _texture->gpu()->setSmoothing(smoothing);
    markSceneChanged();
}

void Image::render(Renderer& renderer, const RenderState& state) {
    if (!_texture || _texture->released()) return;
    if (state.alpha <= 0 && state.blend != BlendMode::None) return;
    Rect rect{0, 0, naturalWidth(), naturalHeight()};
    if (const auto& frame = _texture->frame()) {
        // The quad's size may differ from the texture's: stretch the picture and its trim frame to it.
        const float sx = _texture->width() > 0 ? naturalWidth() / _texture->width() : 1.0f;
        const float sy = _texture->height() > 0 ? naturalHeight() / _texture->height() : 1.0f;
        const float innerW = _texture->pixelRegion().width / _texture->scale();
        const float innerH = _texture->pixelRegion().height / _texture->scale();
        // With a frame x of -10, a texture 100 wide and a quad 200 wide, sx is 2: the picture
        // starts at 20, and an inner width of 80 becomes 160.
        rect = Rect{-frame->x * sx, -frame->y * sy, innerW * sx, innerH * sy};
    }
    Vertex* corners = renderer.appendQuad(_texture->gpu(), state.blend, state.effect);
    if (corners == nullptr) return;
    const UvRect& uv = _texture->uv();
    writeCorners(corners, state.matrix, rect, uv.u0, uv.v0, uv.u1, uv.v1, premultipliedColor(color(), state.alpha));
}

}  // namespace rez

/*
 * Shows children through a mask by way of two cached textures. Setters call refresh, which only
 * sets flags; the next render remakes the textures if they are stale, composes them if needed and
 * then draws one image of the result. Composing draws the mask into its own texture first, then
 * the children into the content texture, and last lays the mask image over them with a mask blend
 * mode.
 */
#include "engine/display/MaskedContainer.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "engine/display/RenderTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

void MaskedContainer::setMask(std::shared_ptr<DisplayObject> mask) {
    _mask = std::move(mask);
    refresh();
}

void MaskedContainer::setInverted(bool inverted) {
    _inverted = inverted;
    refresh();
}

void MaskedContainer::setRenderScale(float scale) {
    _renderScale = scale;
    refresh();
}

void MaskedContainer::setRedrawEachFrame(bool value) {
    _redrawEachFrame = value;
    markSceneChanged();
}

void MaskedContainer::refresh() {
    // Without a mask nothing is rebuilt; the textures are left until a mask is set, which comes
    // through here again.
    if (_mask) _texturesStale = true;
    _composed = false;
    markSceneChanged();
}

Rect MaskedContainer::maskArea() const {
    Rect area = _mask->transformationMatrix().transformRect(_mask->bounds(_mask.get()));
    // Inverted, the content shows everywhere but under the mask, so the picture must hold all of it.
    if (_inverted && numChildren() > 0) area = area.united(Container::bounds(this));
    // Rounds outwards to whole units so that no edge is cut: a span from 10.4 to 20.2 becomes 10
    // to 21, 11 wide.
    const float left = std::floor(area.x), top = std::floor(area.y);
    return Rect{left, top, std::ceil(area.right()) - left, std::ceil(area.bottom()) - top};
}

void MaskedContainer::makeTextures() {
    releaseTextures();
    // Cleared before the empty check, so an empty area is not measured again each frame but waits
    // for the next refresh.
    _texturesStale = false;
    _area = maskArea();
    if (_area.empty()) return;
    const float scale = _renderScale > 0 ? _renderScale : 1.0f;
    _maskTexture = RenderTexture::create(_area.width, _area.height, scale);
    _contentTexture = RenderTexture::create(_area.width, _area.height, scale);
    _maskImage = std::make_shared<Image>(_maskTexture->texture());
    _maskImage->setBlendMode(_inverted ? BlendMode::MaskInverted : BlendMode::Mask);
    _contentImage = std::make_shared<Image>(_contentTexture->texture());
    // Only the content image is placed at the area, as it is drawn in this container's space; the
    // mask image is drawn inside the content texture, from its corner.
    _contentImage->setPosition(_area.x, _area.y);
}

void MaskedContainer::releaseTextures() {
    if (_maskTexture) _maskTexture->release();
    if (_contentTexture) _contentTexture->release();
    _maskTexture.reset();
    _contentTexture.reset();
    _maskImage.reset();
    _contentImage.reset();
}

void MaskedContainer::compose(Renderer& renderer) {
    // Moves the area's top left corner to the texture's origin, for mask and content alike, so
    // that the two line up.
    const Matrix toArea{1, 0, 0, 1, -_area.x, -_area.y};
    _maskTexture->begin(renderer, true);
    _maskTexture->drawInPass(renderer, *_mask, _mask->transformationMatrix().followedBy(toArea));
    _maskTexture->end(renderer);

    _contentTexture->begin(renderer, true);
    const float s = _contentTexture->scale();
    RenderState content;
    // The children go straight to the renderer, so the texture's scale has to be put into their
    // matrix here.
    content.matrix = toArea.followedBy(Matrix{s, 0, 0, s, 0, 0});
    renderChildren(renderer, content);
    // The mask's alpha scales what is below it: kept where it is opaque (or, inverted, where it is clear).
    _contentTexture->drawInPass(renderer, *_maskImage, Matrix{});
    _contentTexture->end(renderer);
    _composed = true;
}

void MaskedContainer::render(Renderer& renderer, const RenderState& state) {
    if (!_mask) {
        renderChildren(renderer, state);
        return;
    }
    if (_texturesStale) makeTextures();
    // There is no texture when the area was empty, and then nothing shows.
    if (!_contentTexture) return;
    // Composes again as well when either texture has lost its content. This reuses the textures
    // and _area of the last refresh, even when redrawing each frame.
    if (!_composed || _redrawEachFrame || !_contentTexture->contentKept() || !_maskTexture->contentKept()) compose(renderer);
    _contentImage->renderTree(renderer, state);
}

Rect MaskedContainer::bounds(const DisplayObject* space) const {
    if (!_mask) return Container::bounds(space);
    return transformTo(space).transformRect(maskArea());
}

DisplayObject* MaskedContainer::hitTest(Point local) {
    // Tests the mask's rounded rectangle, not its shape, so a clear spot inside it still lets a
    // hit through to the children.
    if (_mask && !_inverted && !maskArea().contains(local)) return nullptr;
    return Container::hitTest(local);
}

void MaskedContainer::dispose() {
    if (disposed()) return;
    releaseTextures();
    // The mask is not disposed: this container merely gives up its share of it.
    _mask.reset();
    Container::dispose();
}

}  // namespace rez

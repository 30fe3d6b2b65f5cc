/*
 * Bakes a set of pieces into a texture and draws that texture as an image. The baking waits for
 * render, since it needs a renderer, and is repeated there whenever the canvas reports its content
 * lost.
 */
#include "engine/display/BakedPicture.hpp"

#include "engine/display/RenderTexture.hpp"

namespace rez {

std::shared_ptr<BakedPicture> BakedPicture::make(std::shared_ptr<DisplayObject> pieces, Rect area, float scale) {
    auto canvas = RenderTexture::create(area.width, area.height, scale);
    auto picture = std::make_shared<BakedPicture>(std::move(canvas), std::move(pieces), area);
    picture->setPosition(area.x, area.y);
    return picture;
}

// The base class is initialised first, so it reads the texture before canvas is moved into the
// member.
BakedPicture::BakedPicture(std::shared_ptr<RenderTexture> canvas, std::shared_ptr<DisplayObject> pieces, Rect area)
    : Image(canvas->texture()), _canvas(std::move(canvas)), _pieces(std::move(pieces)), _area(area) {}

bool BakedPicture::baked() const { return _canvas && _canvas->contentKept(); }

void BakedPicture::render(Renderer& renderer, const RenderState& state) {
    if (_canvas && _pieces && !_canvas->contentKept()) {
        _canvas->begin(renderer, true);
        // The extra shift brings the area's corner to the texture's origin: with area.x at 30,
        // something at 50 is drawn at 20, and the picture's own position of 30 puts it back at 50.
        _canvas->drawInPass(renderer, *_pieces,
                            _pieces->transformationMatrix().followedBy(Matrix{1, 0, 0, 1, -_area.x, -_area.y}));
        _canvas->end(renderer);
    }
    Image::render(renderer, state);
}

void BakedPicture::dispose() {
    if (disposed()) return;
    // The canvas pointer stays set; it is the dropped pieces that stop render from baking again
    // after disposal.
    if (_canvas) _canvas->release();
    if (_pieces) _pieces->dispose();
    _pieces.reset();
    Image::dispose();
}

}  // namespace rez

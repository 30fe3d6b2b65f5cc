#pragma once

#include <memory>

#include "engine/display/Image.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class RenderTexture;

/// Pieces that never change drawn once into one texture and shown as a single image, so that they cost one quad
/// in place of one each. A lost GPU context wipes the texture: the next frame draws the pieces into it again, and
/// the same image goes on showing it.
class BakedPicture : public Image {
public:
    /// `pieces` are drawn as placed in their own space; `area` is the part of that space the picture holds, and the
    /// picture stands at its top left corner. `scale` is texture pixels to a stage pixel.
    static std::shared_ptr<BakedPicture> make(std::shared_ptr<DisplayObject> pieces, Rect area, float scale = 1.0f);

    /// Use `make`.
    BakedPicture(std::shared_ptr<RenderTexture> canvas, std::shared_ptr<DisplayObject> pieces, Rect area);

    /// Whether the texture holds the pieces, drawn since the GPU context was last made.
    bool baked() const;
    const std::shared_ptr<DisplayObject>& pieces() const { return _pieces; }

    void render(Renderer& renderer, const RenderState& state) override;
    void dispose() override;

private:
    std::shared_ptr<RenderTexture> _canvas;
    std::shared_ptr<DisplayObject> _pieces;
    Rect _area;
};

}  // namespace rez

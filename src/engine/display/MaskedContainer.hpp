#pragma once

#include <memory>

#include "engine/display/Container.hpp"

namespace rez {

class Image;
class RenderTexture;

/// A container whose children show only where a mask object covers them, or, inverted, only where
/// it does not. The picture is composed off screen, from one texture for the mask and one for the
/// content, and shown from that cache until `refresh`, unless it is set to be composed every frame.
class MaskedContainer : public Container {
public:
    /// The mask is placed in this container's space and is not one of its children.
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool inverted() const { return _inverted; }
    void setInverted(bool inverted);
    /// Texture pixels to a stage pixel in the off-screen pictures; 0 or less means the stage's own pixels.
    float renderScale() const { return _renderScale; }
    void setRenderScale(float scale);
    /// Whether the picture is composed anew on every frame instead of only after a refresh.
    bool redrawEachFrame() const { return _redrawEachFrame; }
    void setRedrawEachFrame(bool value);

    /// Makes the off-screen pictures again for the mask's present size and place, and has the next
    /// frame compose content and mask anew. Changes to mask or content show only after it.
    void refresh();
    /// Whether the cached picture has been composed since the last refresh.
    bool composed() const { return _composed; }

    Rect bounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Renderer& renderer, const RenderState& state) override;
    void dispose() override;

private:
    Rect maskArea() const;
    void makeTextures();
    void compose(Renderer& renderer);
    void releaseTextures();

    std::shared_ptr<DisplayObject> _mask;
    std::shared_ptr<RenderTexture> _maskTexture;
    std::shared_ptr<RenderTexture> _contentTexture;
    std::shared_ptr<Image> _maskImage;
    std::shared_ptr<Image> _contentImage;
    Rect _area;  // what the textures cover, in this container's space
    float _renderScale = -1.0f;
    bool _inverted = false;
    bool _redrawEachFrame = false;
    bool _texturesStale = true;
    bool _composed = false;
};

}  // namespace rez

#pragma once

#include <memory>
#include <optional>

#include "engine/display/Texture.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/render/BlendMode.hpp"

namespace rez {

class DisplayObject;
class Renderer;

/// A texture that display objects are drawn into at run time, shown with an `Image` of `texture()`.
/// A lost GPU context wipes it: it comes back cleared, and `contentKept` tells the owner to draw again.
class RenderTexture {
public:
    /// A transparent texture of `width` by `height` stage pixels holding `scale` texture pixels to each.
    static std::shared_ptr<RenderTexture> create(float width, float height, float scale = 1.0f);

    float width() const { return _texture->width(); }
    float height() const { return _texture->height(); }
    float scale() const { return _texture->scale(); }
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    /// Draws `object` over what is there, placed by its own transform or by `matrix` in place of it,
    /// with its alpha multiplied by `alpha`. Works inside a frame and outside one.
    void draw(Renderer& renderer, DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1.0f,
              BlendMode blend = BlendMode::Normal);
    /// Makes every pixel transparent.
    void clear(Renderer& renderer);

    /// Draws several things in one pass: `begin`, any number of `drawInPass`, `end`.
    void begin(Renderer& renderer, bool clear);
    void drawInPass(Renderer& renderer, DisplayObject& object, std::optional<Matrix> matrix = std::nullopt, float alpha = 1.0f,
                    BlendMode blend = BlendMode::Normal);
    void end(Renderer& renderer);

    /// Whether it still holds what was drawn into it since it was made or cleared.
    bool contentKept() const;

    /// Frees the GPU memory; images showing it then draw nothing. Safe to call again.
    void release() { _texture->release(); }
    bool released() const { return _texture->released(); }

private:
    std::shared_ptr<Texture> _texture;
    unsigned _drawnGeneration = 0;
    bool _inPass = false;
};

}  // namespace rez

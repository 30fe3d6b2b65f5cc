#pragma once

#include <memory>

#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"

namespace rez {

/// A picture on screen. Its size is its texture's until scaled; swapping the texture keeps the
/// size unless `readjustSize` is called.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture);
    /// Takes the texture's own size again.
    void readjustSize();

    /// Smooth (bilinear) or sharp sampling of the texture.
    bool smoothing() const;
    void setSmoothing(bool smoothing);

    void render(Renderer& renderer, const RenderState& state) override;

private:
    std::shared_ptr<Texture> _texture;
};

}  // namespace rez

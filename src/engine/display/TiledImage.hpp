#pragma once

#include <memory>

#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"

namespace rez {

/// A texture repeated over an area from its top left, the last row and column cut to fit. It works for
/// any region of any texture, as each tile is a quad of its own. Setting a width or height resizes the area.
class TiledImage final : public Quad {
public:
    TiledImage(std::shared_ptr<Texture> texture, float width, float height);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture);

    void setWidth(float value) override;
    void setHeight(float value) override;
    void render(Renderer& renderer, const RenderState& state) override;

private:
    std::shared_ptr<Texture> _texture;
};

}  // namespace rez

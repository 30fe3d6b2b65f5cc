#pragma once

#include <memory>

#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"

namespace rez {

/// A picture cut into a grid whose middle stretches while its borders keep their size, so that a
/// panel or a bar takes any size without distorting its ends. Setting a width or height resizes it.
class SlicedImage : public Quad {
public:
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture);
    /// The stretching part, in the texture's stage units.
    const Rect& centre() const { return _centre; }

    /// Smooth (bilinear) or sharp sampling of this picture alone; the texture, an atlas's as a rule, keeps its own.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing);

    void setWidth(float value) override;
    void setHeight(float value) override;
    void render(Renderer& renderer, const RenderState& state) override;

protected:
    SlicedImage(std::shared_ptr<Texture> texture, const Rect& centre, bool acrossX, bool acrossY);
    void setCentre(const Rect& centre);

private:
    std::shared_ptr<Texture> _texture;
    Rect _centre;
    bool _acrossX;
    bool _acrossY;
    bool _smoothing = true;
};

}  // namespace rez

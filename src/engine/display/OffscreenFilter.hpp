#pragma once

#include <memory>
#include <vector>

#include "engine/display/DisplayFilter.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/render/BlendMode.hpp"

namespace rez {

class Effect;
class GpuTexture;

/// A filter that draws its object into an off-screen picture and then shows that picture through
/// effects. The pictures are kept between frames and grow as needed.
class OffscreenFilter : public DisplayFilter {
public:
    void render(DisplayObject& object, Renderer& renderer, const RenderState& state) final;
    void dispose() override;

protected:
    /// Draws the object straight into the target when the filter's effect gives the same picture that way, as a
    /// per-pixel effect does on a lone image: no off-screen picture, and the quads batch with their neighbours.
    /// False when the object needs its picture.
    virtual bool renderDirectly(DisplayObject& object, Renderer& renderer, const RenderState& state);
    /// Room the effect spreads into around the object, in the target's pixels.
    virtual float padding() const { return 0; }
    /// Shows `picture`, whose top left `area.width` by `area.height` pixels hold the object, over `area` of the target.
    virtual void drawPicture(Renderer& renderer, GpuTexture& picture, const Rect& area, const RenderState& state) = 0;

    /// An off-screen picture of at least `width` by `height` pixels.
    GpuTexture& surface(std::size_t index, int width, int height);
    /// Adds a quad over `area` of the target showing the top left `area` size of `picture`.
    static void drawArea(Renderer& renderer, GpuTexture& picture, const Rect& area, float alpha, BlendMode blend, Effect* effect);

private:
    std::vector<std::shared_ptr<GpuTexture>> _surfaces;
};

}  // namespace rez

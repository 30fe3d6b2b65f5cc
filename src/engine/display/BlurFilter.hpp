#pragma once

#include "engine/display/OffscreenFilter.hpp"
#include "engine/render/BlurEffect.hpp"

namespace rez {

/// Blurs a whole subtree in two passes, across and then down; the reach is in stage pixels.
class BlurFilter final : public OffscreenFilter {
public:
    explicit BlurFilter(float blurX = 4.0f, float blurY = 4.0f) : _blurX(blurX), _blurY(blurY) {}

    float blurX() const { return _blurX; }
    float blurY() const { return _blurY; }
    void setBlur(float blurX, float blurY);

protected:
    float padding() const override { return std::max(_blurX, _blurY); }
    void drawPicture(Renderer& renderer, GpuTexture& picture, const Rect& area, const RenderState& state) override;

private:
    BlurEffect _across;
    BlurEffect _down;
    float _blurX;
    float _blurY;
};

}  // namespace rez

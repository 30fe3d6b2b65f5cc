/*
 * Draws a text as bold letters shaded from white to the subclass's foot colour. The constructor
 * keeps size, scale factor and shading, and generateTexture builds a fresh look from them for each
 * text it is given.
 */
#include "app/views/common/popups/items/ShadedGradientText.hpp"

namespace rez {

namespace {

constexpr Rgb TOP = 0xFFFFFF;
// Design pixels, times the scale factor.
constexpr float SHADOW_DISTANCE = 2;
constexpr float SHADOW_BLUR = 4;
constexpr float SHADOW_ALPHA = 0.5f;

}  // namespace

ShadedGradientText::ShadedGradientText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf,
                                       Shading shading)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)), _size(size), _sf(sf), _shading(shading) {}

std::shared_ptr<Texture> ShadedGradientText::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = _size * _sf;
    look.bold = true;
    look.colors = {TOP, _shading.foot};
    look.gradRotation = 90;
    const auto sf = static_cast<float>(_sf);
    if (_shading.halo) {
        // A copy is scaled, so _shading stays in design pixels: at a scale factor of 2 a blur of 6
        // becomes 12 for each text, not 24 for the second.
        GlowFilter halo = *_shading.halo;
        halo.blurX *= sf;
        halo.blurY *= sf;
        look.filters.emplace_back(halo);
    }
    DropShadowFilter shadow;
    shadow.distance = SHADOW_DISTANCE * sf;
    shadow.angle = 90;
    shadow.color = _shading.shadow;
    shadow.alpha = SHADOW_ALPHA;
    shadow.blurX = SHADOW_BLUR * sf;
    shadow.blurY = SHADOW_BLUR * sf;
    look.filters.emplace_back(shadow);
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez

#include "app/views/common/popups/items/ShopPriceText.hpp"

namespace rez {

namespace {

constexpr Rgb TOP = 0xFFFFFF;
constexpr Rgb FOOT = 0xFFF3A8;
// Design pixels, times the scale factor.
constexpr float SHADOW_DISTANCE = 2;
constexpr float SHADOW_BLUR = 4;
constexpr float SHADOW_ALPHA = 0.5f;
constexpr Rgb SHADOW = 0x3A1A00;

}  // namespace

ShopPriceText::ShopPriceText(std::string viewToken, IAssetsManager* assets, std::string text, double sf)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)), _sf(sf) {}

std::shared_ptr<Texture> ShopPriceText::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = SIZE * _sf;
    look.bold = true;
    look.colors = {TOP, FOOT};
    look.gradRotation = 90;
    const auto sf = static_cast<float>(_sf);
    DropShadowFilter shadow;
    shadow.distance = SHADOW_DISTANCE * sf;
    shadow.angle = 90;
    shadow.color = SHADOW;
    shadow.alpha = SHADOW_ALPHA;
    shadow.blurX = SHADOW_BLUR * sf;
    shadow.blurY = SHADOW_BLUR * sf;
    look.filters = {shadow};
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez

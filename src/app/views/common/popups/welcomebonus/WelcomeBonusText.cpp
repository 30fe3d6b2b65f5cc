#include "app/views/common/popups/welcomebonus/WelcomeBonusText.hpp"

namespace rez {

namespace {

constexpr Rgb TOP = 0xFFFFFF;
constexpr Rgb FOOT = 0x9CE4DE;
// Design pixels, times the scale factor.
constexpr float SHADOW_DISTANCE = 2;
constexpr float SHADOW_BLUR = 4;
constexpr float SHADOW_ALPHA = 0.5f;

}  // namespace

WelcomeBonusText::WelcomeBonusText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)), _size(size), _sf(sf) {}

std::shared_ptr<Texture> WelcomeBonusText::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = _size * _sf;
    look.bold = true;
    look.colors = {TOP, FOOT};
    look.gradRotation = 90;
    const auto sf = static_cast<float>(_sf);
    DropShadowFilter shadow;
    shadow.distance = SHADOW_DISTANCE * sf;
    shadow.angle = 90;
    shadow.alpha = SHADOW_ALPHA;
    shadow.blurX = SHADOW_BLUR * sf;
    shadow.blurY = SHADOW_BLUR * sf;
    look.filters = {shadow};
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez

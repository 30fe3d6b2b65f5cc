/*
 * Draws the amount with a halo that grows with the letters, its blur being a fifth of their size.
 * At the default size and scale 2 the letters are 100 pixels and the blur is 20.
 */
#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"

namespace rez {

// The texture can be drawn only once both fields are set, since generateTexture reads them.
CoinsRewardQuantityText::CoinsRewardQuantityText(std::string viewToken, IAssetsManager* assets, std::string text, double sf,
                                                 double size)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)), _sf(sf), _size(size) {}

std::shared_ptr<Texture> CoinsRewardQuantityText::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = _size * _sf;
    look.bold = true;
    look.colors = {0xFFFFFF, 0xC6F4F3};
    look.gradRotation = 90;
    const auto blur = static_cast<float>(0.2 * _size * _sf);
    look.filters = {GlowFilter{0x000000, 0.7f, blur, blur, 10, 1}};
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez

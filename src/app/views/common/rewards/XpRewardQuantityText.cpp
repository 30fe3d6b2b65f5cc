/*
 * Draws the XP amount with an effect whose parts scale differently: the letters, the halo's blur
 * and the shadow's distance follow the scale factor, while the shadow's own blur stays at 4
 * pixels. At scale 2 that gives 100, 8 and 8.
 */
#include "app/views/common/rewards/XpRewardQuantityText.hpp"

namespace rez {

XpRewardQuantityText::XpRewardQuantityText(std::string viewToken, IAssetsManager* assets, std::string text, double sf)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)), _sf(sf) {}

std::shared_ptr<Texture> XpRewardQuantityText::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = SIZE * _sf;
    look.bold = true;
    // Two flat colours with a hard change just past the middle of the letters.
    look.colors = {0xFFFCA4, 0xFFFCA4, 0xFBB434, 0xFBB434};
    // Each stop belongs to the colour at the same index, so the whole change falls between 141 and
    // 142.
    look.ratios = {140, 141, 142, 225};
    look.gradRotation = 90;
    const auto blur = static_cast<float>(4 * _sf);
    look.filters = {GlowFilter{0xE06400, 1, blur, blur, 10, 1},
                    DropShadowFilter{static_cast<float>(4 * _sf), 90, 0x000000, 0.3f, 4, 4, 1, 1, false}};
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez

/*
 * Draws the title's text into a texture whose size and shadow follow the scale factor.
 */
#include "app/views/common/popups/messagecenter/TitleTextField.hpp"

#include "engine/core/Numbers.hpp"

namespace rez {

TitleTextField::TitleTextField(std::string viewToken, IAssetsManager* assets, std::string text, double scaleFactor)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)), _sf(scaleFactor) {}

std::shared_ptr<Texture> TitleTextField::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = truncateToInt(SIZE * _sf);
    look.colors = {0xFFFFFF, 0xC8F4EC};
    look.gradRotation = 90;
    look.bold = true;
    look.align = TextAlign::Center;
    // One length serves as the shadow's distance and as its blur both ways, so they grow together:
    // 8 pixels at scale 2.
    const auto reach = static_cast<float>(4 * _sf);
    look.filters = {DropShadowFilter{reach, 90, 0x000000, 0.6f, reach, reach}};
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez

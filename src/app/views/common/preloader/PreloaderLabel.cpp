/*
 * Draws the tip with its letter size, shadow distance and blur each cut to whole pixels after
 * scaling. At scale 0.25 the letters are 20 pixels and the blur is 1, while the distance of 0.5
 * becomes 0, so the shadow lies straight behind the letters.
 */
#include "app/views/common/preloader/PreloaderLabel.hpp"

#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

PreloaderLabel::PreloaderLabel(std::string viewToken, IAssetsManager* assetManager, std::string pText, double pScale)
    : UpdatableTextField(std::move(viewToken), assetManager, std::move(pText)), _sf(pScale) {
    setSmoothing(true);
}

std::shared_ptr<Texture> PreloaderLabel::generateTexture(const std::string& text) {
    GradientTextLook look;
    look.size = static_cast<int>(SIZE * _sf);
    look.bold = true;
    look.colors = {0xFFFFFF, 0xE5AA39};
    look.gradRotation = 90;
    const auto blur = static_cast<float>(static_cast<int>(4 * _sf));
    look.filters = {DropShadowFilter{static_cast<float>(static_cast<int>(2 * _sf)), 90, 0x0A0202, 0.5f, blur, blur, 1, 1, false}};
    return textureUtil().createGradientedText(text, look);
}

}  // namespace rez

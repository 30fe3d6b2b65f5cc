/*
 * Supplies the look of the unlock caption: generateTexture turns a string into a picture, with
 * sizes that follow the scale factor.
 */
#include "app/views/lobby/UnlockAtTextField.hpp"

#include <cmath>

namespace rez {

// The base is constructed before _sf is set, so generateTexture must not be needed until
// construction is over.
UnlockAtTextField::UnlockAtTextField(std::string viewToken, IAssetsManager* assetManager, std::string pText, double pSF)
    : UpdatableTextField(std::move(viewToken), assetManager, std::move(pText)), _sf(pSF) {}

std::shared_ptr<Texture> UnlockAtTextField::generateTexture(const std::string& pText) {
    GradientTextLook look;
    // Sizes are cut to whole pixels: at a scale of 1.5 the letters are 31 (from 31.5) and the
    // glow's blur is 4 (from 4.5).
    look.size = std::trunc(SIZE * _sf);
    look.bold = true;
    // Pale gold above, orange below, with a hard step in the middle of the letters.
    look.colors = {0xFFFF99, 0xFFCC66, 0xFF9966, 0xFF9933};
    // Two stops share the place 130, which makes the colour jump there instead of blending.
    look.ratios = {0, 130, 130, 255};
    look.gradRotation = 90;
    const auto blur = static_cast<float>(std::trunc(3 * _sf));
    look.filters = {GlowFilter{0xA165A4, 0.5f, blur, blur, 2, 1},
                    DropShadowFilter{static_cast<float>(std::trunc(_sf)), 90, 0xD70000, 1, 0, 0, 1, 1, false}};
    return textureUtil().createGradientedText(pText, look);
}

}  // namespace rez

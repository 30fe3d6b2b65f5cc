/*
 * Keeps one gradient look beside the text field and draws with it whenever the base class asks for
 * a picture of new words.
 */
#include "platform/ui/GradientTextLabel.hpp"

namespace rez {

GradientTextLabel::GradientTextLabel(std::string viewToken, IAssetsManager* assets, std::string text, GradientTextLook look)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)), _look(std::move(look)) {}

std::shared_ptr<Texture> GradientTextLabel::generateTexture(const std::string& text) {
    return textureUtil().createGradientedText(text, _look);
}

}  // namespace rez

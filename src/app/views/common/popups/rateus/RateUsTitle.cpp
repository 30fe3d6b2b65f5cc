/*
 * Overrides how the base text field turns a string into a texture, and drops the scale passed to
 * the constructor.
 */
#include "app/views/common/popups/rateus/RateUsTitle.hpp"

namespace rez {

RateUsTitle::RateUsTitle(std::string viewToken, IAssetsManager* assets, std::string text, double /*sf*/)
    : UpdatableTextField(std::move(viewToken), assets, std::move(text)) {}

std::shared_ptr<Texture> RateUsTitle::generateTexture(const std::string& text) {
    return textsFactory().createPopupTitleGold(text);
}

}  // namespace rez

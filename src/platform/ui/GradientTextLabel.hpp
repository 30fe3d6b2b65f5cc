#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

/// A label in gradient-filled lettering whose words change while it shows (a count, a price): each new text is
/// drawn in the one look it was made with, and the picture it replaces goes at once. Made through
/// `UpdatableTextField::make`.
class GradientTextLabel final : public UpdatableTextField {
public:
    GradientTextLabel(std::string viewToken, IAssetsManager* assets, std::string text, GradientTextLook look);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    GradientTextLook _look;
};

}  // namespace rez

#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// The lettering of the welcome bonus's lines: bold white letters cooling to a sea green, over a soft shadow. Its two
/// lines differ only in size.
class WelcomeBonusText : public UpdatableTextField {
protected:
    /// `size` is in design pixels, times the scale factor `sf`.
    WelcomeBonusText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf);

    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    double _size;
    double _sf;
};

}  // namespace rez

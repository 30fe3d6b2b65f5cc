#pragma once

#include <string>

#include "app/views/common/popups/items/ShadedGradientText.hpp"

namespace rez {

/// The lettering of the welcome bonus's lines: bold white letters cooling to a sea green, over a soft shadow. Its two
/// lines differ only in size.
class WelcomeBonusText : public ShadedGradientText {
protected:
    /// `size` is in design pixels, times the scale factor `sf`.
    WelcomeBonusText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf);
};

}  // namespace rez

#pragma once

#include <string>

#include "app/views/common/popups/items/ShadedGradientText.hpp"

namespace rez {

/// The line that names a product in a purchase popup: bold white letters cooling to a pale cyan, over a soft shadow.
class PopupItemInfoText : public ShadedGradientText {
public:
    static constexpr double SIZE = 19;

    /// Made through `UpdatableTextField::make`; `sf` is the scale factor.
    PopupItemInfoText(std::string viewToken, IAssetsManager* assets, std::string text, double sf);
};

}  // namespace rez

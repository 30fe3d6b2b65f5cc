#pragma once

#include <string>

#include "app/views/common/popups/items/ShadedGradientText.hpp"

namespace rez {

/// An amount of coins on sale: bold white letters warming to a light gold, in a dark glow over a soft shadow.
class CoinsQuantityText : public ShadedGradientText {
public:
    /// `size` is in design pixels, times the scale factor `sf`. Made through `UpdatableTextField::make`.
    CoinsQuantityText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf);
};

}  // namespace rez

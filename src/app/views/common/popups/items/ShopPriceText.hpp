#pragma once

#include <string>

#include "app/views/common/popups/items/ShadedGradientText.hpp"

namespace rez {

/// A pack's price on its buy button: bold white letters warming to a pale yellow, over a dark shadow.
class ShopPriceText : public ShadedGradientText {
public:
    static constexpr double SIZE = 16;

    /// Made through `UpdatableTextField::make`; `sf` is the scale factor.
    ShopPriceText(std::string viewToken, IAssetsManager* assets, std::string text, double sf);
};

}  // namespace rez

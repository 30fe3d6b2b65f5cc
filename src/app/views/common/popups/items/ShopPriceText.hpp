#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// A pack's price on its buy button: bold white letters warming to a pale yellow, over a dark shadow.
class ShopPriceText : public UpdatableTextField {
public:
    static constexpr double SIZE = 16;

    /// Made through `UpdatableTextField::make`; `sf` is the scale factor.
    ShopPriceText(std::string viewToken, IAssetsManager* assets, std::string text, double sf);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    double _sf;
};

}  // namespace rez

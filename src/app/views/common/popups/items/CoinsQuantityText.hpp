#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// An amount of coins on sale: bold white letters warming to a light gold, in a dark glow over a soft shadow.
class CoinsQuantityText : public UpdatableTextField {
public:
    /// `size` is in design pixels, times the scale factor `sf`. Made through `UpdatableTextField::make`.
    CoinsQuantityText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    double _size;
    double _sf;
};

}  // namespace rez

#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// An amount of coins as rewards write it: bold white letters cooling to a pale cyan at their foot, in a dark halo.
class CoinsRewardQuantityText : public UpdatableTextField {
public:
    static constexpr double DEFAULT_SIZE = 50;

    /// `size` is in design pixels, times the scale factor `sf`. Made through `UpdatableTextField::make`.
    CoinsRewardQuantityText(std::string viewToken, IAssetsManager* assets, std::string text, double sf,
                            double size = DEFAULT_SIZE);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    double _sf;
    double _size;
};

}  // namespace rez

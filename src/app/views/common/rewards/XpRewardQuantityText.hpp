#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// An amount of XP as rewards write it: bold pale-yellow letters whose lower half turns sharply orange, in an
/// orange halo with a soft shadow beneath.
class XpRewardQuantityText : public UpdatableTextField {
public:
    static constexpr double SIZE = 50;

    /// Made through `UpdatableTextField::make`; `sf` is the scale factor.
    XpRewardQuantityText(std::string viewToken, IAssetsManager* assets, std::string text, double sf);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    double _sf;
};

}  // namespace rez

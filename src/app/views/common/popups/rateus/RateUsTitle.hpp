#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// The titles of the rating popups, in the gold popup-title lettering.
class RateUsTitle : public UpdatableTextField {
public:
    /// Made through `UpdatableTextField::make`. The lettering scales itself to the screen, so `sf` is only the
    /// caller's reminder of the scale it draws at.
    RateUsTitle(std::string viewToken, IAssetsManager* assets, std::string text, double sf);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;
};

}  // namespace rez

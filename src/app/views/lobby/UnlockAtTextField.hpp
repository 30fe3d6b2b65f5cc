#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// The caption under a locked location, "UNLOCKS AT LEVEL " and the level: bold pale-gold letters that turn
/// orange halfway down, in a soft violet glow over a hard red shadow.
class UnlockAtTextField : public UpdatableTextField {
public:
    /// Design pixels.
    static constexpr double SIZE = 21;

    /// Made through `UpdatableTextField::make`; `pSF` is the scale factor.
    UnlockAtTextField(std::string viewToken, IAssetsManager* assetManager, std::string pText, double pSF);

    double sf() const { return _sf; }

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& pText) override;

private:
    double _sf;
};

}  // namespace rez

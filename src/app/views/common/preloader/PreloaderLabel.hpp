#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// The loading tip above the start-up progress bar: large bold letters from white to warm gold, over a soft
/// shadow. Made through `UpdatableTextField::make`.
class PreloaderLabel final : public UpdatableTextField {
public:
    /// The letters' size in design pixels of the splash.
    static constexpr double SIZE = 80;

    /// `pScale` is the splash scale the label is drawn at.
    PreloaderLabel(std::string viewToken, IAssetsManager* assetManager, std::string pText, double pScale);

    double sf() const { return _sf; }

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    double _sf;
};

}  // namespace rez

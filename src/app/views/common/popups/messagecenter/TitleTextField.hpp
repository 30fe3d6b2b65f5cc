#pragma once

#include <string>

#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// The message center's title lettering: large bold white fading to a pale teal, over a soft shadow, centred.
class TitleTextField final : public UpdatableTextField {
public:
    static constexpr double SIZE = 44;

    /// Made through `UpdatableTextField::make`.
    TitleTextField(std::string viewToken, IAssetsManager* assets, std::string text, double scaleFactor);

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override;

private:
    double _sf;
};

}  // namespace rez

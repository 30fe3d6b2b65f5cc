#pragma once

#include <optional>
#include <string>

#include "engine/drawing/BitmapFilter.hpp"
#include "platform/ui/UpdatableTextField.hpp"

namespace rez {

/// The lettering the purchase and bonus popups share: bold letters running from white at the top to a light foot
/// colour, over a soft shadow cast straight down. Each subclass names its foot colour and, where it wants one, a
/// shadow colour or a halo behind the letters.
class ShadedGradientText : public UpdatableTextField {
protected:
    /// What sets one lettering apart from the others. The halo's blurs are in design pixels.
    struct Shading {
        Rgb foot = 0xFFFFFF;
        Rgb shadow = 0x000000;
        std::optional<GlowFilter> halo;
    };

    /// `size` is in design pixels, times the scale factor `sf`.
    ShadedGradientText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf, Shading shading);

    std::shared_ptr<Texture> generateTexture(const std::string& text) final;

private:
    double _size;
    double _sf;
    Shading _shading;
};

}  // namespace rez

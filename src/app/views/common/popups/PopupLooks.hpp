#pragma once

#include "engine/core/Numbers.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez::PopupLooks {

/// The lettering of popup titles and messages: bold "primary" from white to lilac, top to bottom, centred,
/// over a soft dark shadow. Sizes are design pixels; `shadow` is the shadow's distance and blur.
inline GradientTextLook lettering(double sf, double size, double shadow, double wrapWidth = 0) {
    GradientTextLook look;
    look.font = "primary";
    look.size = truncateToInt(size * sf);
    look.colors = {0xFFFFFF, 0xE8C6FF};
    look.gradRotation = 90;
    look.bold = true;
    look.align = TextAlign::Center;
    look.fieldWidth = wrapWidth * sf;
    const auto reach = static_cast<float>(truncateToInt(shadow * sf));
    look.filters = {DropShadowFilter{reach, 90, 0x0A0202, 0.5f, reach, reach}};
    return look;
}

inline GradientTextLook title(double sf) { return lettering(sf, 45, 4); }
inline GradientTextLook message(double sf) { return lettering(sf, 28, 2, 500); }

}  // namespace rez::PopupLooks

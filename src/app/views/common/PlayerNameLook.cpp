/*
 * Builds the text look of a player's name from fixed colours and sizes that grow with the scale
 * factor.
 */
#include "app/views/common/PlayerNameLook.hpp"

#include "engine/core/Numbers.hpp"
#include "engine/drawing/BitmapFilter.hpp"
#include "platform/enums/FontsEnum.hpp"

namespace rez {

namespace {

constexpr Rgb TOP = 0xFFFFFF;
constexpr Rgb FOOT = 0xF1DDFF;
constexpr Rgb SHADOW = 0x12041F;
constexpr float SHADOW_ALPHA = 0.85f;
constexpr float SHADOW_STRENGTH = 2;
// Design pixels, times the scale factor.
constexpr double SHADOW_DISTANCE = 2;
constexpr double SHADOW_BLUR = 3;

}  // namespace

GradientTextLook playerNameLook(std::string_view name, double size, double sf) {
    GradientTextLook look;
    look.font = std::string(FontsEnum::chooseFontByString(name));
    // Sizes are cut to whole pixels after scaling: at a factor of 1.5 a size of 21 gives 31, the
    // blur of 3 gives 4 and the distance of 2 gives 3.
    look.size = truncateToInt(size * sf);
    look.bold = true;
    look.colors = {TOP, FOOT};
    // The same 90 serves the gradient, from `TOP` down to `FOOT`, and the shadow's direction.
    look.gradRotation = 90;
    const auto blur = static_cast<float>(truncateToInt(SHADOW_BLUR * sf));
    look.filters = {DropShadowFilter{static_cast<float>(truncateToInt(SHADOW_DISTANCE * sf)), 90, SHADOW, SHADOW_ALPHA, blur,
                                     blur, SHADOW_STRENGTH}};
    return look;
}

}  // namespace rez

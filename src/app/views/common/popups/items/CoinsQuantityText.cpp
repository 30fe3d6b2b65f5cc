/*
 * Gives the shared gradient lettering a light gold foot colour and a black halo. The halo's blur
 * stays in design pixels here, because the base multiplies it by the scale factor when it draws.
 */
#include "app/views/common/popups/items/CoinsQuantityText.hpp"

namespace rez {

namespace {

constexpr Rgb FOOT = 0xFFE08A;
// Design pixels, times the scale factor.
constexpr float GLOW_BLUR = 6;
constexpr float GLOW_ALPHA = 0.6f;
constexpr float GLOW_STRENGTH = 10;

}  // namespace

CoinsQuantityText::CoinsQuantityText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf)
    : ShadedGradientText(std::move(viewToken), assets, std::move(text), size, sf,
                         {.foot = FOOT, .halo = GlowFilter{0x000000, GLOW_ALPHA, GLOW_BLUR, GLOW_BLUR, GLOW_STRENGTH, 1}}) {}

}  // namespace rez

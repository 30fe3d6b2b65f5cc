/*
 * Hands one foot colour to the shaded gradient text, so a subclass has no more to choose than its
 * size.
 */
#include "app/views/common/popups/welcomebonus/WelcomeBonusText.hpp"

namespace rez {

namespace {

constexpr Rgb FOOT = 0x9CE4DE;

}  // namespace

WelcomeBonusText::WelcomeBonusText(std::string viewToken, IAssetsManager* assets, std::string text, double size, double sf)
    : ShadedGradientText(std::move(viewToken), assets, std::move(text), size, sf, {.foot = FOOT}) {}

}  // namespace rez

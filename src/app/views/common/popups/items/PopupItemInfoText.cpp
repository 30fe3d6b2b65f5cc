/*
 * Fixes the line's size and foot colour, and leaves the shadow colour and halo at the base's
 * defaults.
 */
#include "app/views/common/popups/items/PopupItemInfoText.hpp"

namespace rez {

namespace {

constexpr Rgb FOOT = 0xC6F4F3;

}  // namespace

PopupItemInfoText::PopupItemInfoText(std::string viewToken, IAssetsManager* assets, std::string text, double sf)
    : ShadedGradientText(std::move(viewToken), assets, std::move(text), SIZE, sf, {.foot = FOOT}) {}

}  // namespace rez

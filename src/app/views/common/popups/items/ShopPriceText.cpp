/*
 * Fixes the price's size, its foot colour and a dark brown shadow; with no halo set, the base adds
 * the shadow alone.
 */
#include "app/views/common/popups/items/ShopPriceText.hpp"

namespace rez {

namespace {

constexpr Rgb FOOT = 0xFFF3A8;
constexpr Rgb SHADOW = 0x3A1A00;

}  // namespace

ShopPriceText::ShopPriceText(std::string viewToken, IAssetsManager* assets, std::string text, double sf)
    : ShadedGradientText(std::move(viewToken), assets, std::move(text), SIZE, sf, {.foot = FOOT, .shadow = SHADOW}) {}

}  // namespace rez

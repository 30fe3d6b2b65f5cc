#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/drawing/BitmapFilter.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/text/TextAlign.hpp"

namespace rez {

class Shape;

/// A shadow in design pixels: cast straight down, or towards `angle` when drawn inside the letters.
struct ShadowRecipe {
    double distance = 0;
    Rgb color = 0x000000;
    double alpha = 1;
    double blurX = 0;
    double blurY = 0;
    bool inner = false;
    double angle = 90;
};

/// One layer of a single-layer caption: its fill, top to bottom, and its shadows in order.
struct PlainLook {
    std::vector<Rgb> colors;
    std::vector<int> ratios;
    std::vector<ShadowRecipe> shadows;
};

/// The solid back layer of a gold caption, behind the shared gradient front.
struct GoldBack {
    Rgb fill = 0xA8453A;
    ShadowRecipe shadow;
    double offset = 0;
};

/// The game's lettering: layered texts with gradient fills, glows and shadows, drawn as vector drawings at
/// one scale. Every length is in design pixels, multiplied by the scale and cut to whole pixels.
class TextStyles {
public:
    /// The styles at `scale` device pixels to the design pixel.
    explicit TextStyles(double scale) : _scale(scale) {}

    double scale() const { return _scale; }
    /// A design length in whole device pixels, cut toward zero.
    double px(double design) const;

    // The gold styles: a solid back layer moved down under the gradient front.
    static const GoldBack GOLD_PURPLE;
    static const GoldBack GOLD_WINNER;
    static const GoldBack GOLD_TEAL;
    static const GoldBack GOLD_PURCHASE;
    static const GoldBack GOLD_SHOP;

    /// A gold caption with one of the backs above, moved down by its offset.
    std::shared_ptr<Shape> gold(std::string_view words, double size, const GoldBack& back, TextAlign align = TextAlign::Left,
                                double fieldWidth = 0) const;
    /// The shop titles: their front shadow's distance is the scale itself, uncut.
    std::shared_ptr<Shape> goldShop(std::string_view words, double size) const;
    /// Countdown words and medium titles, whose back layer moves down with the size.
    std::shared_ptr<Shape> goldOrange(std::string_view words, double size) const;
    /// Figures and prices with a shade of the caller's colour; `fieldWidth` is in device pixels.
    std::shared_ptr<Shape> goldFigure(std::string_view words, double size, Rgb shadeColor, double shadeAlpha, TextAlign align,
                                      double fieldWidth) const;

    /// The big celebrations: glowing halos under a gold caption, on a transparent margin that holds the wide glow.
    std::shared_ptr<Shape> celebration(std::string_view words, double size) const;
    /// The collection reward lines: the celebration's look, centred, with softer glows.
    std::shared_ptr<Shape> collectible(std::string_view words, double size) const;
    /// The lost match: the celebration's look with red halos.
    std::shared_ptr<Shape> loss(std::string_view words, double size) const;
    /// The pale silver plate of "Lost" and "Tie".
    std::shared_ptr<Shape> plate(std::string_view words, double size) const;

    /// A single layer in one of the plain looks.
    std::shared_ptr<Shape> plain(std::string_view words, double size, const PlainLook& look, std::string_view font,
                                 TextAlign align = TextAlign::Left) const;
    /// The offer link: a plain caption with a dashed underline along the foot of its letters.
    std::shared_ptr<Shape> underlinedOffer(std::string_view words, double size) const;

private:
    struct CelebrationLook;

    std::shared_ptr<Shape> layer(std::string_view words, std::string_view font, double size, const std::vector<Rgb>& colors,
                                 const std::vector<int>& ratios, std::vector<BitmapFilter> filters, TextAlign align,
                                 double fieldWidth = 0) const;
    std::shared_ptr<Shape> goldLayers(std::string_view words, double size, const GoldBack& back, double backOffset,
                                      double frontShadow, TextAlign align, double fieldWidth) const;
    std::shared_ptr<Shape> celebrationOf(std::string_view words, double size, const CelebrationLook& look) const;
    BitmapFilter shadow(const ShadowRecipe& recipe) const;
    BitmapFilter glow(Rgb color, double alpha, double blur, double strength) const;

    double _scale;
};

/// The plain looks of the fixed captions.
namespace PlainLooks {
extern const PlainLook YOU_LOST;
extern const PlainLook YOUR_BALANCE;
extern const PlainLook QUESTION;
extern const PlainLook USE_BUTTON;
extern const PlainLook EXTRA_CARDS;
extern const PlainLook BUY_CARDS;
extern const PlainLook BUY_BUTTON;
extern const PlainLook PURCHASE_NOTE;
extern const PlainLook DOUBLE_BONUS;
extern const PlainLook DISCONNECTION;
extern const PlainLook SETTINGS;
extern const PlainLook SWITCHER_ON;
extern const PlainLook SWITCHER_OFF;
extern const PlainLook BETTER_LUCK;
extern const PlainLook BUY_COINS;
extern const PlainLook MY_COLLECTIONS;
extern const PlainLook CONNECTION_ERROR;
extern const PlainLook CONNECTION_DESC;
extern const PlainLook OFFER;
}  // namespace PlainLooks

}  // namespace rez

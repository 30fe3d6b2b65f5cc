/*
 * Builds the game's lettering as drawings made of stacked text layers. Measures are given in
 * design units and turned into pixels by px with the shared scale, while colours, angles, alphas
 * and strengths stay as they are. Each style picks a recipe, and layer draws the words once with
 * one gradient and one set of filters. Gold styles put a bright front over a dark back,
 * celebrations add halos and a glow round the whole group, and plain styles use a single layer.
 * Children are added from bottom to top, so the order of the addChild calls decides what covers
 * what.
 */
#include "platform/ui/TextStyles.hpp"

#include "engine/core/Numbers.hpp"
#include "engine/drawing/Shape.hpp"
#include "platform/enums/FontsEnum.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

// Each colour pairs with the stop at the same index in the list below, so the two must keep equal
// lengths.
const std::vector<Rgb> GOLD_FRONT{0xFFF880, 0xFBAF2A, 0xFFB972};
// Two equal stops make the first colour change to the second at a sharp line; the second then
// blends into the third between 130 and 151.
const std::vector<int> GOLD_FRONT_STOPS{130, 130, 151};
const std::vector<int> CELEBRATION_FRONT_STOPS{170, 170, 190};
constexpr Rgb GOLD_FRONT_GLOW = 0xA165A4;
constexpr Rgb GOLD_FRONT_SHADOW = 0xD70000;
constexpr Rgb GOLD_BACK_FILL = 0xA8453A;
constexpr Rgb FIGURE_BACK_FILL = 0xAD4335;
constexpr Rgb HALO_FILL = 0xFFF000;
// Celebrations carry a transparent margin this wide on every side, which holds their widest glow.
constexpr double CELEBRATION_MARGIN = 40;
// The dashes of the offer link: a dash every thirtieth of the text's width, half as long.
constexpr double DASH_PERIOD = 30;
constexpr double DASH_LENGTH = 60;

}  // namespace

// Each entry gives the back layer's fill, its shadow and how far the layer moves down, in design
// units. The shadow lists distance, colour, alpha and the two blurs.
const GoldBack TextStyles::GOLD_PURPLE{GOLD_BACK_FILL, {4, 0x742557, 1, 5, 9}, 2};
const GoldBack TextStyles::GOLD_WINNER{GOLD_BACK_FILL, {2, 0x742557, 0.75, 5, 9}, 1};
const GoldBack TextStyles::GOLD_TEAL{GOLD_BACK_FILL, {2, 0x012429, 1, 5, 9}, 2};
const GoldBack TextStyles::GOLD_PURCHASE{GOLD_BACK_FILL, {2, 0x012429, 0.65, 5, 9}, 1};
const GoldBack TextStyles::GOLD_SHOP{GOLD_BACK_FILL, {2, 0x012429, 1, 5, 9}, 1};

namespace PlainLooks {
// Each look gives its colours, their stops and its shadows. Empty stops leave the spacing to the
// text drawing. These objects live as long as the program, so a caption can hold a plain pointer
// to one.
const PlainLook YOU_LOST{{0xFFFFFF, 0xE8C6FF}, {}, {{4, 0x0A0202, 0.5, 5, 5}}};
const PlainLook YOUR_BALANCE{{0xFFFFFF, 0xE8C6FF}, {}, {{2, 0x0A0202, 0.5, 2, 2}}};
const PlainLook QUESTION{{0xFFFFFF, 0xE8C6FF}, {}, {{5, 0x0A0202, 0.5, 5, 5}}};
const PlainLook USE_BUTTON{{0xFFFFFF, 0xE8C6FF}, {}, {{2, 0x0A0202, 0.5, 4, 4}}};
const PlainLook EXTRA_CARDS{{0xFFFFFF, 0xE8C6FF}, {}, {{2, 0x130A26, 0.5, 2, 2}}};
const PlainLook BUY_CARDS{{0xFFFEFF, 0xE8C6FF}, {}, {{1, 0x0A0202, 0.5, 4, 4}}};
const PlainLook BUY_BUTTON{{0xFFFFFF, 0xFFF4CF}, {}, {{2, 0x0A0202, 0.5, 4, 4}}};
const PlainLook PURCHASE_NOTE{{0xFFFFFF, 0xC6F4F3}, {}, {{2, 0x0A0202, 0.5, 4, 4}}};
const PlainLook DOUBLE_BONUS{{0xFFFFFF, 0xDAE2E2}, {}, {{2, 0x0A0202, 0.5, 4, 4}}};
const PlainLook DISCONNECTION{{0xFFFFFF, 0xCBF5FF}, {}, {{2, 0x0A0202, 0.5, 4, 4}}};
const PlainLook SETTINGS{{0xFFFFFF, 0xF3E0FF}, {}, {{2, 0x261253, 0.5, 6, 6}}};
const PlainLook SWITCHER_ON{{0xFBF097, 0xF0CA25}, {}, {{2, 0x0A0202, 0.5, 4, 4}}};
const PlainLook SWITCHER_OFF{{0x906DAB, 0x7E599B}, {}, {{2, 0x0A0202, 0.5, 4, 4}}};
// Two shadows: an inner one along the letters' edge, marked by the true flag and its own angle,
// then an ordinary drop shadow. They become filters in this order.
const PlainLook BETTER_LUCK{{0xFFC63C, 0xFF8A3C}, {}, {{2, 0xFFE26E, 1, 1, 1, true, 90}, {4, 0x0A0202, 0.5, 4, 4}}};
const PlainLook BUY_COINS{{0x800000}, {}, {{2, 0xFFEC4D, 0.75, 1, 1}}};
// Stops are given here, one for each of the two colours.
const PlainLook MY_COLLECTIONS{{0xFFFFFF, 0xF1CDDE}, {100, 200}, {{3, 0x4A132D, 1, 3, 3}}};
const PlainLook CONNECTION_ERROR{{0xFFFFFF, 0xC9ABDD}, {}, {{2, 0x1B0845, 0.6, 5, 5}}};
const PlainLook CONNECTION_DESC{{0xFFFFFF, 0xC9ABDD}, {}, {{2, 0x1B0845, 0.6, 2, 2}}};
const PlainLook OFFER{{0xFFFFFF, 0xFFF880}, {60, 130}, {{2, 0x000000, 0.6, 4, 4}}};
}  // namespace PlainLooks

/// What sets one celebration apart from another: the halos' glow, how far the lower layers move down,
/// the centring, and the glows of the whole group.
struct TextStyles::CelebrationLook {
    Rgb haloGlow;
    double haloBlur;
    double haloStrength;
    double drop;
    ShadowRecipe backShadow;
    TextAlign align;
    struct GroupGlow {
        Rgb color;
        double alpha;
        double blur;
        double strength;
    };
    std::vector<GroupGlow> groupGlows;
};

// Cuts to whole pixels instead of rounding: at a scale of 1.5, 5 becomes 7 and 1 stays 1. At a
// scale of 0.5 a measure of 1 becomes 0, so fine offsets vanish on small drawings.
double TextStyles::px(double design) const { return truncateToInt(design * _scale); }

BitmapFilter TextStyles::shadow(const ShadowRecipe& recipe) const {
    DropShadowFilter filter;
    filter.distance = static_cast<float>(px(recipe.distance));
    filter.angle = static_cast<float>(recipe.angle);
    filter.color = recipe.color;
    // Some alphas come from callers, as in goldFigure, so they are held between 0 and 1 here.
    filter.alpha = static_cast<float>(std::clamp(recipe.alpha, 0.0, 1.0));
    filter.blurX = static_cast<float>(px(recipe.blurX));
    filter.blurY = static_cast<float>(px(recipe.blurY));
    filter.inner = recipe.inner;
    return filter;
}

BitmapFilter TextStyles::glow(Rgb color, double alpha, double blur, double strength) const {
    // One blur serves both axes. At a scale of 1.5 a blur of 3 becomes 4, while the strength is
    // not scaled.
    const auto b = static_cast<float>(px(blur));
    return GlowFilter{color, static_cast<float>(alpha), b, b, static_cast<float>(strength), 1};
}

std::shared_ptr<Shape> TextStyles::layer(std::string_view words, std::string_view font, double size,
                                         const std::vector<Rgb>& colors, const std::vector<int>& ratios,
                                         std::vector<BitmapFilter> filters, TextAlign align, double fieldWidth) const {
    GradientTextLook look;
    look.font = std::string(font);
    // The size is scaled here, so callers pass it in design units. The field width below is handed
    // on unchanged and gets no scaling on the way.
    look.size = px(size);
    look.colors = colors;
    // A quarter turn runs the colours down the letters instead of along the line; a list of one
    // colour gives a flat fill.
    look.gradRotation = 90;
    look.bold = true;
    look.ratios = ratios;
    look.filters = std::move(filters);
    look.align = align;
    look.fieldWidth = fieldWidth;
    return TextureUtil::createNativeGradientedText(words, look);
}

// The two distances use different units: backOffset is in design units and is scaled here, while
// frontShadow is already in pixels and must be converted by the caller.
std::shared_ptr<Shape> TextStyles::goldLayers(std::string_view words, double size, const GoldBack& back, double backOffset,
                                              double frontShadow, TextAlign align, double fieldWidth) const {
    auto drawing = std::make_shared<Shape>();
    auto backLayer = layer(words, FontsEnum::PRIMARY, size, {back.fill}, {}, {shadow(back.shadow)}, align, fieldWidth);
    backLayer->setPosition(0, static_cast<float>(px(backOffset)));
    DropShadowFilter frontDrop{static_cast<float>(frontShadow), 90, GOLD_FRONT_SHADOW, 1, 0, 0, 1, 1, false};
    auto front = layer(words, FontsEnum::PRIMARY, size, GOLD_FRONT, GOLD_FRONT_STOPS,
                       {glow(GOLD_FRONT_GLOW, 0.5, 3, 2), frontDrop}, align, fieldWidth);
    // The back goes in first so that the front covers it and just its shifted edge and shadow
    // show.
    drawing->addChild(std::move(backLayer));
    drawing->addChild(std::move(front));
    return drawing;
}

std::shared_ptr<Shape> TextStyles::gold(std::string_view words, double size, const GoldBack& back, TextAlign align,
                                        double fieldWidth) const {
    return goldLayers(words, size, back, back.offset, px(1), align, fieldWidth);
}

std::shared_ptr<Shape> TextStyles::goldShop(std::string_view words, double size) const {
    // The front shadow uses the uncut scale, unlike gold: at 1.5 it is 1.5 pixels here and 1 pixel
    // there.
    return goldLayers(words, size, GOLD_SHOP, GOLD_SHOP.offset, _scale, TextAlign::Left, 0);
}

std::shared_ptr<Shape> TextStyles::goldOrange(std::string_view words, double size) const {
    // The offset grows with the lettering: 2 at size 50, 3 at size 75. It is still cut to whole
    // pixels later, so size 40 gives 1.6 and, at a scale of 1, a shift of 1.
    const GoldBack back{GOLD_BACK_FILL, {2, 0x6327A6, 1, 5, 5}, 2 * size / 50};
    return gold(words, size, back);
}

std::shared_ptr<Shape> TextStyles::goldFigure(std::string_view words, double size, Rgb shadeColor, double shadeAlpha,
                                              TextAlign align, double fieldWidth) const {
    // The same offset rule as goldOrange, but the caller chooses the shadow's colour and alpha.
    const GoldBack back{FIGURE_BACK_FILL, {3, shadeColor, shadeAlpha, 8, 8}, 2 * size / 50};
    return gold(words, size, back, align, fieldWidth);
}

std::shared_ptr<Shape> TextStyles::celebrationOf(std::string_view words, double size, const CelebrationLook& look) const {
    auto group = std::make_shared<Shape>();
    // One halo stands behind the front and one behind the lowered back, so the glow follows both.
    // With a drop of 3 and a scale of 1.5 the second moves down 4 pixels; with a drop of 0, as in
    // collectible, the two coincide.
    for (const double drop : {0.0, look.drop}) {
        auto halo = layer(words, FontsEnum::PRIMARY, size, {HALO_FILL}, {},
                          {glow(look.haloGlow, 1, look.haloBlur, look.haloStrength)}, look.align);
        halo->setPosition(0, static_cast<float>(px(drop)));
        group->addChild(std::move(halo));
    }
    auto back = layer(words, FontsEnum::PRIMARY, size, {GOLD_BACK_FILL}, {}, {shadow(look.backShadow)}, look.align);
    back->setPosition(0, static_cast<float>(px(look.drop)));
    group->addChild(std::move(back));
    DropShadowFilter frontDrop{static_cast<float>(px(1)), 90, GOLD_FRONT_SHADOW, 1, 0, 0, 1, 1, false};
    // The front is added last and is not moved, so it stays above the halos and the back.
    group->addChild(layer(words, FontsEnum::PRIMARY, size, GOLD_FRONT, CELEBRATION_FRONT_STOPS,
                          {glow(GOLD_FRONT_GLOW, 0.5, 3, 2), frontDrop}, look.align));
    std::vector<BitmapFilter> glows;
    for (const auto& g : look.groupGlows) glows.push_back(glow(g.color, g.alpha, g.blur, g.strength));
    // Set on the group, these glows follow the joined outline of all four layers instead of being
    // repeated for each one.
    group->setFilters(std::move(glows));

    // The margin is uncut, so that the group sits at the same place at every scale.
    const auto margin = static_cast<float>(CELEBRATION_MARGIN * _scale);
    group->setPosition(margin, margin);
    const Rect area = group->bounds();
    // The frame is fully transparent, yet it widens the drawing's bounds to take in the margin. At
    // a scale of 1.5 the margin is 60, so a group of 300 by 80 gets a frame of 420 by 200.
    auto frame = TextureUtil::drawSprite(area.width + 2 * margin, area.height + 2 * margin, {0x000000});
    frame->setAlpha(0);
    auto drawing = std::make_shared<Shape>();
    drawing->addChild(std::move(frame));
    drawing->addChild(std::move(group));
    return drawing;
}

std::shared_ptr<Shape> TextStyles::celebration(std::string_view words, double size) const {
    // Built on the first call and kept for later ones. The values run in the order of the fields:
    // halo colour, blur, strength, drop, back shadow, alignment, then the group's glows.
    static const CelebrationLook LOOK{
        0x763981, 13, 30, 3, {4, 0x742557, 1, 5, 9}, TextAlign::Left, {{0xFFFFFB, 1, 2, 10}, {0xFBF6C6, 1, 40, 2}}};
    return celebrationOf(words, size, LOOK);
}

std::shared_ptr<Shape> TextStyles::collectible(std::string_view words, double size) const {
    // The drop of 0 leaves the back straight behind the front, so what sets it off is its shadow
    // and the halos.
    static const CelebrationLook LOOK{0x763981, 6, 15, 0, {1, 0x742557, 1, 5, 5}, TextAlign::Center, {{0xFBF6C6, 0.4, 20, 1}}};
    return celebrationOf(words, size, LOOK);
}

std::shared_ptr<Shape> TextStyles::loss(std::string_view words, double size) const {
    static const CelebrationLook LOOK{
        0xCA2C2C, 12, 20, 3, {4, 0x742557, 1, 5, 9}, TextAlign::Left, {{0xFFFFFB, 1, 2, 10}, {0xFBF6C6, 1, 40, 0.6}}};
    return celebrationOf(words, size, LOOK);
}

std::shared_ptr<Shape> TextStyles::plate(std::string_view words, double size) const {
    auto drawing = std::make_shared<Shape>();
    // The back colour was written with a digit too many; the lowest 24 bits are the colour meant.
    constexpr Rgb BACK = 0xA887594 & 0xFFFFFF;
    // The mask leaves 0x887594. The back carries an inner shadow turned to -90 and an ordinary
    // drop shadow, and sits one scaled unit below the front.
    auto back = layer(words, FontsEnum::PRIMARY, size, {BACK}, {},
                      {shadow({4, 0x6D5B77, 1, 2, 2, true, -90}), shadow({2, 0x452029, 0.5, 5, 9})}, TextAlign::Left);
    back->setPosition(0, static_cast<float>(px(1)));
    drawing->addChild(std::move(back));
    // Three colours are needed here because the gold stops are reused, one stop for each colour.
    drawing->addChild(
        layer(words, FontsEnum::PRIMARY, size, {0xFFFFFF, 0xDBD1E2, 0xBDAFC7}, GOLD_FRONT_STOPS, {}, TextAlign::Left));
    return drawing;
}

std::shared_ptr<Shape> TextStyles::plain(std::string_view words, double size, const PlainLook& look, std::string_view font,
                                         TextAlign align) const {
    std::vector<BitmapFilter> filters;
    // The shadows keep their listed order; a look without any gives a layer without filters.
    for (const ShadowRecipe& recipe : look.shadows) filters.push_back(shadow(recipe));
    return layer(words, font, size, look.colors, look.ratios, std::move(filters), align);
}

std::shared_ptr<Shape> TextStyles::underlinedOffer(std::string_view words, double size) const {
    auto text = plain(words, size, PlainLooks::OFFER, FontsEnum::PRIMARY, TextAlign::Center);
    const Rect area = text->bounds();
    const double width = area.width;
    auto underline = std::make_shared<Shape>();
    // Raised from the bottom of the text by one stroke thickness, which is the uncut scale.
    underline->setPosition(0, static_cast<float>(area.height - _scale));
    const Stroke stroke{static_cast<float>(_scale), 0xFFF880, 1};
    // A width of 300 gives a period of 10 and dashes 5 long: the first runs from 5 to 10 and the
    // last from 295 to 300. A width of 25 gives a period of 0, with which the loop below would
    // never advance, hence the test.
    const double period = truncateToInt(width / DASH_PERIOD);
    // A text too narrow for a whole period has no dashes.
    if (period >= 1)
        for (double x = period; x <= width + width / DASH_LENGTH; x += period)
            underline->drawLine({static_cast<float>(x - width / DASH_LENGTH), 0}, {static_cast<float>(x), 0}, stroke);
    auto drawing = std::make_shared<Shape>();
    // The dashes are a shape of their own beside the text, added after it and so drawn above it.
    drawing->addChild(std::move(text));
    drawing->addChild(std::move(underline));
    return drawing;
}

}  // namespace rez

/*
 * Builds pictures as vector shapes first and turns them into pixels last. Rectangles come straight
 * from drawSprite; lettering is laid out by createNativeTextField and then used by
 * createNativeMaskedSprite to cut a gradient rectangle to its shape. Whatever is to become a
 * texture ends in createTextureFromVector, which sizes the bitmap, rasterizes, empties the shape
 * and records the result. The static methods touch neither the view token nor the last record, so
 * their shapes can be combined freely before that step.
 */
#include "platform/utils/common/TextureUtil.hpp"

#include <cmath>

#include "engine/core/Numbers.hpp"
#include "engine/display/Texture.hpp"
#include "engine/drawing/FilterEffects.hpp"
#include "engine/drawing/Shape.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez {

namespace {

constexpr Rgb RGB_MASK = 0xFFFFFF;
constexpr int LAST_RATIO = 255;

double cut(double value) { return truncateToInt(value); }

// Picks the fill by the number of colours: none gives a fully transparent one, one a solid, more a
// gradient. The early returns also keep the division by `colors.size() - 1` below from meeting
// zero.
Fill fillOf(double width, double height, const std::vector<Rgb>& colors, double gradRotation, const std::vector<float>& alphas,
            const std::vector<int>& ratios, bool radial) {
    if (colors.empty()) return Fill::solid(0x000000, 0);
    // A single alpha counts only when the list holds exactly one; a longer list leaves the solid
    // fill opaque.
    if (colors.size() == 1) return Fill::solid(colors.front() & RGB_MASK, alphas.size() == 1 ? alphas.front() : 1.0f);
    std::vector<GradientStop> stops;
    stops.reserve(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Missing alphas are opaque.
        // Without stops the colours are spread evenly (0 and 255 for two); a missing stop is the end.
        const int spread = static_cast<int>(i * LAST_RATIO / (colors.size() - 1));
        // Three colours without stops land on 0, 127 and 255. With stops {0, 100} the third has
        // none of its own and goes to 255, not to its even share.
        const int fallback = ratios.empty() ? spread : LAST_RATIO;
        const int ratio = std::clamp(i < ratios.size() ? ratios[i] : fallback, 0, LAST_RATIO);
        stops.push_back({ratio, colors[i] & RGB_MASK, i < alphas.size() ? alphas[i] : 1.0f});
    }
    Fill fill =
        Fill::gradient(radial ? Fill::Kind::Radial : Fill::Kind::Linear, std::move(stops), static_cast<float>(gradRotation));
    // The box keeps the size as passed, while drawSprite rounds its rectangle up: a width of 100.4
    // gives a gradient over 100.4 in a rectangle of 101.
    fill.inBox({0, 0, static_cast<float>(width), static_cast<float>(height)});
    return fill;
}

// Widens `room` by what each filter paints beyond a rectangle of `size` at the origin.
void widenFor(const std::vector<BitmapFilter>& filters, const Rect& size, Rect& room) {
    // Each filter is measured against the same `size`, so filters do not add up: with left edges
    // at -6 and -10 the room starts at -10, not -16.
    for (const BitmapFilter& filter : filters) {
        const Rect affected = FilterEffects::affectedRect(filter, size);
        room.x = std::min(room.x, affected.x);
        room.y = std::min(room.y, affected.y);
        room.width = std::max(room.width, affected.width);
        room.height = std::max(room.height, affected.height);
    }
}

}  // namespace

// The store is borrowed, not owned: it may be null, otherwise it must outlive this object.
TextureUtil::TextureUtil(std::optional<std::string> viewToken, IAssetsManager* assets)
    : _viewToken(std::move(viewToken)), _assets(assets) {}

std::shared_ptr<Texture> TextureUtil::createTexture(double width, double height, const std::vector<Rgb>& colors,
                                                    double cornerRadius, double gradRotation, const std::vector<float>& alphas,
                                                    const std::vector<int>& ratios) {
    auto sprite = drawSprite(cut(width), cut(height), colors, cut(cornerRadius), cut(gradRotation), alphas, ratios, false);
    return createTextureFromVector(*sprite, GRADIENT_KEY);
}

std::shared_ptr<Texture> TextureUtil::createEllipseTexture(double width, double height, const std::vector<Rgb>& colors,
                                                           double cornerRadius, double gradRotation,
                                                           const std::vector<float>& alphas, const std::vector<int>& ratios) {
    auto sprite = drawSprite(cut(width), cut(height), colors, cut(cornerRadius), cut(gradRotation), alphas, ratios, true);
    return createTextureFromVector(*sprite, ELLIPSE_KEY);
}

std::shared_ptr<Texture> TextureUtil::createMaskedTexture(std::shared_ptr<Shape> mask, const std::vector<Rgb>& colors,
                                                          std::string_view key, double gradRotation,
                                                          const std::vector<int>& ratios,
                                                          const std::vector<BitmapFilter>& filters) {
    auto sprite = createNativeMaskedSprite(std::move(mask), colors, gradRotation, ratios, filters);
    return createTextureFromVector(*sprite, key);
}

// The text becomes part of the key, so the records of different texts in one view can be told
// apart.
std::shared_ptr<Texture> TextureUtil::createGradientedText(std::string_view str, const GradientTextLook& look) {
    auto field = createNativeTextField(str, look.font, look.size, look.bold, look.italic, look.align, look.fieldWidth);
    return createMaskedTexture(std::move(field), look.colors, std::string(TEXT_KEY) + std::string(str), look.gradRotation,
                               look.ratios, look.filters);
}

std::shared_ptr<Texture> TextureUtil::createTextureFromVector(Shape& sprite, std::string_view key) {
    const Rect own = sprite.bounds();
    const Rect rounded{std::floor(own.x), std::floor(own.y), std::ceil(own.width), std::ceil(own.height)};
    // Room for glows and shadows is measured on a rectangle of the drawing's size at the origin, filter
    // by filter, for the drawing's children and the drawing itself. What would fall left of or above the
    // origin widens the picture, but on its right and bottom: the drawing stays where it is, so that
    // part is cut. Layouts are built on the sizes this gives.
    const Rect size{0, 0, rounded.width, rounded.height};
    // Starts from the drawing's own box, so without filters an offset still counts: a shape 100
    // wide starting at 5 needs 105, since the bitmap begins at the origin.
    Rect room = rounded;
    // The children must be asked too, because createNativeMaskedSprite puts the filters on the
    // fill inside its container and not on the container. Only direct children are looked at, so a
    // filter nested deeper gets no room.
    for (const auto& child : sprite.children())
        if (!child->filters().empty()) widenFor(child->filters(), size, room);
    if (!sprite.filters().empty()) widenFor(sprite.filters(), size, room);
    // A drawing 100.4 wide at the origin whose glow reaches 6 to the left gives 106.4, cut to 106.
    const double width = cut(own.width + std::abs(room.x));
    const double height = cut(own.height + std::abs(room.y));

    auto bitmap = std::make_shared<Bitmap>(
        ShapeRasterizer::rasterize(sprite, {0, 0, static_cast<float>(width), static_cast<float>(height)}));
    auto texture = ShapeRasterizer::toTexture(bitmap);
    // Has to follow the rasterizing. The caller's shape is emptied by this, so it cannot be turned
    // into a second texture without being drawn again.
    sprite.clear();

    // For the view "lobby" an ellipse is recorded as "Viewtoken: lobby background ellipse";
    // without a token the word "null" takes its place.
    const std::string fullKey = "Viewtoken: " + _viewToken.value_or("null") + " " + std::string(key);
    // The bitmap is moved into the record here, so it must not be used below this line. The record
    // shares the texture with the caller.
    _lastAsset = std::make_shared<DynamicAsset>(std::move(bitmap), texture, fullKey);
    // Without a store or a token the record is held here alone, and the next texture made replaces
    // it.
    if (_assets && _viewToken) _assets->storeDynamicAsset(*_viewToken, _lastAsset);
    return texture;
}

// Takes the same steps as createGradientedText up to the pixels, so a change to how the look is
// applied has to be made in both.
std::shared_ptr<Shape> TextureUtil::createNativeGradientedText(std::string_view str, const GradientTextLook& look) {
    auto field = createNativeTextField(str, look.font, look.size, look.bold, look.italic, look.align, look.fieldWidth);
    return createNativeMaskedSprite(std::move(field), look.colors, look.gradRotation, look.ratios, look.filters);
}

std::shared_ptr<Shape> TextureUtil::createNativeTextField(std::string_view str, std::string_view font, double size, bool bold,
                                                          bool italic, TextAlign align, double fieldWidth) {
    TextFormat format;
    format.font = std::string(font);
    format.size = static_cast<float>(cut(size));
    format.bold = bold;
    format.italic = italic;
    format.align = align;
    // A negative width and one below a whole pixel, such as 0.9, both become 0.
    format.wrapWidth = static_cast<float>(std::max(0.0, cut(fieldWidth)));
    // An empty text would give an empty picture, which no texture can show.
    auto layout = std::make_shared<const TextLayout>(str.empty() ? std::string_view(" ") : str, format);
    auto field = std::make_shared<Shape>("text");
    // Black is just the letters' own colour: in gradient lettering the field serves as the mask
    // and the colours come from the fill.
    field->drawText(std::move(layout), {0, 0}, Fill::solid(0x000000));
    return field;
}

// Takes the mask over: the fill holds it from here on, so its bounds are read before it is moved.
std::shared_ptr<Shape> TextureUtil::createNativeMaskedSprite(std::shared_ptr<Shape> mask, const std::vector<Rgb>& colors,
                                                             double gradRotation, const std::vector<int>& ratios,
                                                             const std::vector<BitmapFilter>& filters) {
    const Rect area = mask->bounds();
    // Reaches from the origin to the mask's far edges, not just over its width: a mask starting at
    // 4 and 96 wide needs a fill of 100, or its right end would stay uncoloured. The empty alphas
    // make each colour opaque.
    auto fill = drawSprite(area.right(), area.bottom(), colors, 0, gradRotation, {}, ratios);
    fill->setMask(std::move(mask));
    fill->setFilters(filters);
    auto container = std::make_shared<Shape>();
    container->addChild(std::move(fill));
    return container;
}

// `isEllipse` changes the gradient from linear to radial and nothing else: the outline stays a
// rectangle with rounded corners.
std::shared_ptr<Shape> TextureUtil::drawSprite(double width, double height, const std::vector<Rgb>& colors, double cornerRadius,
                                               double gradRotation, const std::vector<float>& alphas,
                                               const std::vector<int>& ratios, bool isEllipse) {
    auto sprite = std::make_shared<Shape>();
    // Rounding up keeps a fractional last pixel inside the rectangle: 100.4 is drawn 101 wide.
    // Sizes from createTexture are whole already and pass unchanged.
    const auto w = static_cast<float>(std::ceil(width)), h = static_cast<float>(std::ceil(height));
    sprite->drawRoundRect({0, 0, w, h}, fillOf(width, height, colors, gradRotation, alphas, ratios, isEllipse),
                          static_cast<float>(cornerRadius));
    return sprite;
}

}  // namespace rez

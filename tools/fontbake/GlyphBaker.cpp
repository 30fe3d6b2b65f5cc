#include "fontbake/GlyphBaker.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/drawing/FilterEffects.hpp"
#include "engine/drawing/FontRegistry.hpp"
#include "engine/drawing/Shape.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/drawing/TextLayout.hpp"
#include "engine/text/Utf8.hpp"

namespace rez::fontbake {

namespace {

// A glow this strong turns into a nearly solid rim as wide as its blur radius.
constexpr float OUTLINE_STRENGTH = 8;
// Room beyond the reach of the filters; whatever stays empty is cropped away.
constexpr float SPARE_PIXELS = 2;

std::vector<BitmapFilter> filtersOf(const FontRecipe& recipe) {
    std::vector<BitmapFilter> filters;
    // The highlight goes first, so that it lies on the letters and not on their rim.
    if (recipe.highlight) {
        const Highlight& h = *recipe.highlight;
        filters.push_back(DropShadowFilter{h.width, 90, h.color, h.alpha, h.width, h.width, 1, 1, true});
    }
    if (recipe.outline) {
        const Outline& o = *recipe.outline;
        filters.push_back(GlowFilter{o.color, o.alpha, 2 * o.width, 2 * o.width, OUTLINE_STRENGTH, 1});
    }
    if (recipe.shadow) {
        const Shadow& s = *recipe.shadow;
        filters.push_back(DropShadowFilter{s.distance, s.angle, s.color, s.alpha, s.blur, s.blur, 1, 2, false});
    }
    return filters;
}

std::string describe(char32_t c) {
    std::string utf8;
    appendUtf8(utf8, c);
    return fmt::format("U+{:04X} \"{}\"", static_cast<std::uint32_t>(c), utf8);
}

Rect roundedOut(const Rect& r) {
    const float left = std::floor(r.x), top = std::floor(r.y);
    return {left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top};
}

// The smallest rectangle holding every pixel that is not fully transparent; empty when there is none.
struct Crop {
    int left = 0, top = 0, width = 0, height = 0;
};
Crop opaqueArea(const Bitmap& bitmap) {
    int left = bitmap.width(), top = bitmap.height(), right = -1, bottom = -1;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y).a != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

Bitmap cropped(const Bitmap& bitmap, const Crop& crop) {
    Bitmap result(crop.width, crop.height);
    for (int y = 0; y < crop.height; ++y)
        for (int x = 0; x < crop.width; ++x) result.setPixel(x, y, bitmap.pixel(crop.left + x, crop.top + y));
    return result;
}

BakedGlyph drawGlyph(char32_t id, const std::shared_ptr<const TextLayout>& layout, const FontRecipe& recipe,
                     const std::vector<BitmapFilter>& filters, float scale) {
    BakedGlyph glyph;
    glyph.id = id;
    glyph.xAdvance = static_cast<int>(std::lround((layout->bounds().width + recipe.letterSpacing) * scale));
    const Rect ink = layout->inkBounds();
    if (ink.empty()) return glyph;

    Shape shape;
    shape.drawText(layout, {0, 0}, recipe.fill);
    shape.setFilters(filters);
    std::vector<BitmapFilter> scaled;
    for (const BitmapFilter& filter : filters) scaled.push_back(FilterEffects::scaled(filter, scale));
    const Rect inkPixels{ink.x * scale, ink.y * scale, ink.width * scale, ink.height * scale};
    Rect reach = FilterEffects::affectedRect(scaled, inkPixels);
    reach = {reach.x - SPARE_PIXELS, reach.y - SPARE_PIXELS, reach.width + 2 * SPARE_PIXELS, reach.height + 2 * SPARE_PIXELS};
    // Whole pixels, so that the pen's origin falls on a pixel corner and the offsets are whole.
    const Rect area = roundedOut(reach);
    const Bitmap drawn =
        ShapeRasterizer::rasterize(shape, {area.x / scale, area.y / scale, area.width / scale, area.height / scale}, scale);
    const Crop crop = opaqueArea(drawn);
    if (crop.width == 0) return glyph;
    glyph.picture = cropped(drawn, crop);
    glyph.xOffset = static_cast<int>(area.x) + crop.left;
    glyph.yOffset = static_cast<int>(area.y) + crop.top;
    return glyph;
}

}  // namespace

BakedFont GlyphBaker::bake(const FontRecipe& recipe, const std::filesystem::path& face, float scale) {
    // The registry is process-wide: it holds this one face and nothing to fall back on.
    FontRegistry::reset();
    if (!FontRegistry::registerFace(recipe.face, face.string()))
        throw BakeError(fmt::format("cannot load the face file {}", face.string()));
    const std::vector<std::string> families = FontRegistry::familiesFor(recipe.face);

    TextFormat format;
    format.font = recipe.face;
    format.size = recipe.size;
    format.bold = recipe.weight != Weight::Regular;
    const std::vector<BitmapFilter> filters = filtersOf(recipe);

    BakedFont font;
    font.name = recipe.name;
    font.family = families.empty() ? recipe.face : families.front();
    font.size = recipe.size * scale;
    font.bold = format.bold;
    std::vector<char32_t> missing;
    for (char32_t id : recipe.glyphs) {
        std::string utf8;
        appendUtf8(utf8, id);
        auto layout = std::make_shared<const TextLayout>(utf8, format);
        if (layout->unknownGlyphs() > 0) {
            missing.push_back(id);
            continue;
        }
        if (font.glyphs.empty()) {
            // Every character sits in the same line box of the face, so any one gives its measures.
            font.lineHeight = static_cast<int>(std::lround(layout->bounds().height * scale));
            font.base = static_cast<int>(std::lround(layout->baseline() * scale));
        }
        font.glyphs.push_back(drawGlyph(id, layout, recipe, filters, scale));
    }
    if (!missing.empty()) {
        // A whole alphabet may be missing: the first few name the fault well enough.
        constexpr std::size_t NAMED = 12;
        std::string list;
        for (std::size_t i = 0; i < std::min(NAMED, missing.size()); ++i)
            list += (list.empty() ? "" : ", ") + describe(missing[i]);
        if (missing.size() > NAMED) list += fmt::format(" and {} more", missing.size() - NAMED);
        throw BakeError(fmt::format("the face {} has no glyph for {}", face.filename().string(), list));
    }
    font.kernings = KerningTable::measure(face, recipe.glyphs, recipe.size, scale);
    return font;
}

}  // namespace rez::fontbake

/*
 * Draws the regions of a packed picture, or the glyphs of a bitmap font, onto one labelled sheet
 * in two passes. The first reads the description and its picture, then gives each region a scale
 * and a cell, since the sheet's height is known only once the last row is placed. The second
 * paints each cell from those stored numbers: checkerboard, the clipped piece of the picture, then
 * two lines of text. Labels are measured with the same fonts they are drawn with, so they stay
 * within their cell's width.
 */
#include "ContactSheet.hpp"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pugixml.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PackError.hpp"
#include "engine/drawing/CairoPixels.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/text/Utf8.hpp"

namespace rez::pack {

namespace {

constexpr int SHEET_WIDTH = 1600;
constexpr int MARGIN = 16;
constexpr int GAP = 24;
// Holds both text lines under a picture: the name starts 2 pixels below it and the size 18 below.
constexpr int LABEL_HEIGHT = 36;
constexpr int TITLE_HEIGHT = 40;
constexpr int CHECKER = 8;
constexpr int MIN_REGION_CELL = 140;  // room for a name under a small region
constexpr int MIN_GLYPH_CELL = 80;
constexpr int MAX_SHOWN = SHEET_WIDTH - 2 * MARGIN;  // wider regions are shown smaller, and say so

// x, y, width and height are in pixels of the packed picture and may be fractions; the cell fields
// are whole sheet pixels, filled in by the layout pass.
struct Region {
    std::string name;
    double x, y, width, height;
    double shownScale = 1;
    int cellX = 0, cellY = 0, cellWidth = 0, cellHeight = 0;
};

// The point is the top left corner of the text, not its baseline, because Pango places a layout by
// its corner. The grey runs from 0 for black to 1 for white.
void drawText(cairo_t* cairo, const std::string& text, double x, double y, const char* font, double grey) {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cairo, grey, grey, grey);
    cairo_move_to(cairo, x, y);
    pango_cairo_show_layout(cairo, layout);
    // The layout holds its own copy of the font description, so this one has to be freed
    // separately.
    pango_font_description_free(description);
    g_object_unref(layout);
}

void drawChecker(cairo_t* cairo, int left, int top, int width, int height) {
    for (int y = 0; y < height; y += CHECKER) {
        for (int x = 0; x < width; x += CHECKER) {
            const bool light = ((x / CHECKER) + (y / CHECKER)) % 2 == 0;
            cairo_set_source_rgb(cairo, light ? 0.82 : 0.62, light ? 0.82 : 0.62, light ? 0.82 : 0.62);
            // Squares at the right and bottom edges are cut to fit: a width of 20 gives squares 8,
            // 8 and 4 wide.
            cairo_rectangle(cairo, left + x, top + y, std::min(CHECKER, width - x), std::min(CHECKER, height - y));
            cairo_fill(cairo);
        }
    }
}

// The width in pixels that drawText gives the text.
int textWidth(cairo_t* cairo, const std::string& text, const char* font) {
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, text.c_str(), -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(description);
    g_object_unref(layout);
    return width;
}

constexpr const char* NAME_FONT = "DejaVu Sans 10";
constexpr const char* SIZE_FONT = "DejaVu Sans 9";

std::string shortest(double value) { return fmt::format("{}", value); }

// The size stays that of the region itself even when it is shown smaller: a region of 2000 by 500
// has the scale 1568 / 2000 = 0.784 and is labelled as 2000 x 500, shown at 78%.
std::string sizeLabel(double width, double height, double shownScale) {
    std::string size = shortest(width) + " x " + shortest(height);
    if (shownScale < 1) size += fmt::format("  (shown at {:.0f}%)", shownScale * 100);
    return size;
}

}  // namespace

void ContactSheet::write(const std::filesystem::path& description, const std::filesystem::path& output) {
    pugi::xml_document xml;
    if (!xml.load_file(description.c_str()) || (!xml.child("TextureAtlas") && !xml.child("font"))) {
        throw PackError(fmt::format("{}: neither a texture atlas nor a bitmap font description", description.string()));
    }
    // An atlas names its regions; a bitmap font's regions are its glyphs, named by the character they draw.
    const pugi::xml_node atlasRoot = xml.child("TextureAtlas");
    const pugi::xml_node fontRoot = xml.child("font");
    const std::string pictureName = atlasRoot ? atlasRoot.attribute("imagePath").as_string()
                                              : fontRoot.child("pages").child("page").attribute("file").as_string();
    const std::filesystem::path picturePath = description.parent_path() / pictureName;
    const std::optional<std::string> bytes = FileIo::read(picturePath);
    std::optional<Bitmap> picture;
    if (bytes) picture = ImageCodec::decode({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    // A picture that cannot be read and one that cannot be decoded both leave this empty and end
    // in the same error.
    if (!picture) throw PackError(fmt::format("{}: not a readable picture", picturePath.string()));

    std::vector<Region> regions;
    // A missing attribute counts as 0.
    const auto add = [&regions](std::string name, const pugi::xml_node& node) {
        regions.push_back({std::move(name), node.attribute("x").as_double(), node.attribute("y").as_double(),
                           node.attribute("width").as_double(), node.attribute("height").as_double()});
    };
    // The root that is absent is a null node with no children, so its loop adds nothing and needs
    // no test.
    for (const pugi::xml_node& sub : atlasRoot.children("SubTexture")) add(sub.attribute("name").as_string(), sub);
    for (const pugi::xml_node& glyph : fontRoot.child("chars").children("char")) {
        const char32_t id = glyph.attribute("id").as_uint();
        // The code point keeps blank glyphs recognisable; id 65 gives the letter A followed by
        // U+0041.
        add(fmt::format("{}  U+{:04X}", encodeUtf8(std::u32string(1, id)), static_cast<std::uint32_t>(id)), glyph);
    }
    // Rows fill from the left and wrap at the sheet's width; a cell is as wide as its picture or its labels.
    cairo_surface_t* measuring = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(measuring);
    int x = MARGIN, y = MARGIN + TITLE_HEIGHT, rowHeight = 0;
    for (Region& region : regions) {
        // Regions are never enlarged: a width up to 1568 keeps the scale 1, and 3136 gets 0.5. The
        // inner maximum avoids dividing by zero for a region without width.
        region.shownScale = std::min(1.0, MAX_SHOWN / std::max(1.0, region.width));
        const int shownWidth = static_cast<int>(std::ceil(region.width * region.shownScale));
        const int shownHeight = static_cast<int>(std::ceil(region.height * region.shownScale));
        region.cellWidth =
            std::max({shownWidth, fontRoot ? MIN_GLYPH_CELL : MIN_REGION_CELL, textWidth(measure, region.name, NAME_FONT),
                      textWidth(measure, sizeLabel(region.width, region.height, region.shownScale), SIZE_FONT)});
        region.cellHeight = shownHeight + LABEL_HEIGHT;
        // The first test keeps a cell wider than the sheet from wrapping at the start of a row,
        // which would leave an empty row above it. With cells of 140 pixels the ninth starts at 16
        // + 8 * 164 = 1328 and ends at 1468; a tenth would end at 1632, past 1584, and wraps.
        if (x > MARGIN && x + region.cellWidth > SHEET_WIDTH - MARGIN) {
            x = MARGIN;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        region.cellX = x;
        region.cellY = y;
        x += region.cellWidth + GAP;
        rowHeight = std::max(rowHeight, region.cellHeight);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(measuring);
    // y is the top of the last row, so that row's height is still to be added. Without regions the
    // sheet is 56 + 0 + 16 = 72 pixels high.
    const int height = y + rowHeight + MARGIN;

    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->width(), picture->height());
    CairoPixels::fromBitmap(*picture, cairo_image_surface_get_data(atlas), cairo_image_surface_get_stride(atlas));
    // The pixels were written directly into memory, and Cairo must be told so before it uses the
    // surface as a source.
    cairo_surface_mark_dirty(atlas);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_WIDTH, height);
    cairo_t* cairo = cairo_create(sheet);
    cairo_set_source_rgb(cairo, 0.16, 0.14, 0.2);
    cairo_paint(cairo);
    drawText(cairo,
             fmt::format("{} in {}  ({} x {} pixels, {} {})", description.filename().string(),
                         description.parent_path().filename().string(), picture->width(), picture->height(), regions.size(),
                         fontRoot ? "glyphs" : "regions"),
             MARGIN, MARGIN, "DejaVu Sans Bold 14", 0.95);
    for (const Region& region : regions) {
        // Rounded exactly as in the layout pass, so that the labels land in the space the cell
        // keeps for them.
        const int shownWidth = static_cast<int>(std::ceil(region.width * region.shownScale));
        const int shownHeight = static_cast<int>(std::ceil(region.height * region.shownScale));
        drawChecker(cairo, region.cellX, region.cellY, shownWidth, shownHeight);
        cairo_save(cairo);
        // The clip is set in sheet pixels, before the scale applies. Without it the paint below
        // would spread the neighbouring regions over the sheet.
        cairo_rectangle(cairo, region.cellX, region.cellY, shownWidth, shownHeight);
        cairo_clip(cairo);
        cairo_translate(cairo, region.cellX, region.cellY);
        cairo_scale(cairo, region.shownScale, region.shownScale);
        // The offset counts in picture pixels because the scale is already in force: a region at
        // 100, 40 shifts the picture by -100, -40, which puts the region's corner on the cell's
        // corner.
        cairo_set_source_surface(cairo, atlas, -region.x, -region.y);
        cairo_paint(cairo);
        cairo_restore(cairo);
        drawText(cairo, region.name, region.cellX, region.cellY + shownHeight + 2, NAME_FONT, 0.95);
        drawText(cairo, sizeLabel(region.width, region.height, region.shownScale), region.cellX, region.cellY + shownHeight + 18,
                 SIZE_FONT, 0.7);
    }
    cairo_destroy(cairo);
    // Pending drawing must reach the surface's memory before that memory is read directly.
    cairo_surface_flush(sheet);
    Bitmap pixels(SHEET_WIDTH, height);
    CairoPixels::toBitmap(cairo_image_surface_get_data(sheet), cairo_image_surface_get_stride(sheet), pixels);
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(atlas);
    if (!FileIo::writeAtomic(output, ImageCodec::encodePng(pixels))) {
        throw PackError(fmt::format("{}: cannot be written", output.string()));
    }
}

}  // namespace rez::pack

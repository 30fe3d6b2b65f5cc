/*
 * Bakes a recipe file into a picture and an XML description of it. `bake` checks the scale and the
 * name, parses the recipe, has the glyphs drawn, lets `pack` place their pictures in one bitmap
 * and `describe` write the numbers, then saves both files. The glyph list and the placements share
 * one index throughout, which is how a character finds its place in the picture. Failures found
 * here are thrown as `BakeError`.
 */
#include "fontbake/FontBaker.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <regex>
#include <sstream>

#include "engine/drawing/AtlasPacker.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/storage/FileIo.hpp"
#include "fontbake/GlyphBaker.hpp"

namespace rez::fontbake {

namespace {

// Pictures of characters are transparent at their edges already; the gap only keeps smoothing at small
// scales from reaching a neighbour.
constexpr AtlasPacker::Options PACKING{.padding = 2, .extrude = 0, .maxSize = 4096, .scale = 1};

// Asset names travel in addresses and file names, where only these are safe.
const std::regex ASSET_NAME("[A-Za-z0-9_-]+");

// The result of `pack`, read by `describe`: `placements[i]` belongs to `font.glyphs[i]`.
struct Packed {
    Bitmap pixels;
    std::vector<Rect> placements;  // one for each glyph; empty for those without a picture
};

Packed pack(const BakedFont& font) {
    AtlasPacker packer(PACKING);
    // Maps the packer's order back to the glyphs'. With three glyphs of which the first has no
    // picture, `drawn` is {1, 2}, and the layout's placement 0 goes to glyph 1. This relies on the
    // layout keeping the order of the `add` calls.
    std::vector<std::size_t> drawn;
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        if (font.glyphs[i].picture.empty()) continue;
        packer.add(std::to_string(font.glyphs[i].id), font.glyphs[i].picture);
        drawn.push_back(i);
    }
    // Starts as a picture of one pixel, so a font with nothing to draw, such as one of blanks
    // alone, still has a bitmap to encode.
    Packed result{Bitmap(1, 1), std::vector<Rect>(font.glyphs.size())};
    if (drawn.empty()) return result;
    auto layout = packer.layout();
    if (!layout) throw BakeError(fmt::format("the characters do not fit a picture of {} pixels", PACKING.maxSize));
    result.pixels = std::move(layout->pixels);
    for (std::size_t k = 0; k < drawn.size(); ++k) result.placements[drawn[k]] = layout->placements[k];
    return result;
}

// Gives the shortest decimal that reads back as the same float: 0.1f is written as 0.1 and not as
// 0.100000001.
std::string shortest(float value) { return fmt::format("{}", value); }

// Builds the XML in memory and returns it as text. `packed` must come from the same `font`, since
// glyphs and placements are matched by index.
std::string describe(const BakedFont& font, const Packed& packed, const std::string& pictureFile, float scale) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("font");
    pugi::xml_node info = root.append_child("info");
    info.append_attribute("face") = font.family.c_str();
    info.append_attribute("size") = shortest(font.size).c_str();
    info.append_attribute("bold") = font.bold ? 1 : 0;
    info.append_attribute("italic") = 0;
    info.append_attribute("charset") = "";
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 1;
    info.append_attribute("aa") = 1;
    info.append_attribute("padding") = "0,0,0,0";
    // Twice the padding, in both directions: a padding of 2 writes "4,4".
    info.append_attribute("spacing") = fmt::format("{0},{0}", PACKING.padding * 2).c_str();
    info.append_attribute("outline") = 0;

    pugi::xml_node common = root.append_child("common");
    common.append_attribute("lineHeight") = font.lineHeight;
    common.append_attribute("base") = font.base;
    common.append_attribute("scaleW") = packed.pixels.width();
    common.append_attribute("scaleH") = packed.pixels.height();
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;

    pugi::xml_node page = root.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    // The bare file name without a folder, so the description and the picture have to stay side by
    // side.
    page.append_attribute("file") = pictureFile.c_str();

    pugi::xml_node chars = root.append_child("chars");
    chars.append_attribute("count") = static_cast<unsigned>(font.glyphs.size());
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const BakedGlyph& glyph = font.glyphs[i];
        const Rect& place = packed.placements[i];
        pugi::xml_node node = chars.append_child("char");
        node.append_attribute("id") = static_cast<unsigned>(glyph.id);
        node.append_attribute("x") = static_cast<int>(place.x);
        node.append_attribute("y") = static_cast<int>(place.y);
        // A glyph without a picture keeps its entry, because its advance still moves the text
        // along; its size is written as 0 by 0.
        node.append_attribute("width") = glyph.picture.empty() ? 0 : glyph.picture.width();
        node.append_attribute("height") = glyph.picture.empty() ? 0 : glyph.picture.height();
        node.append_attribute("xoffset") = glyph.xOffset;
        node.append_attribute("yoffset") = glyph.yOffset;
        node.append_attribute("xadvance") = glyph.xAdvance;
        node.append_attribute("page") = 0;
        node.append_attribute("chnl") = 15;
    }
    // The element is left out altogether when there are no pairs.
    if (!font.kernings.empty()) {
        pugi::xml_node kernings = root.append_child("kernings");
        kernings.append_attribute("count") = static_cast<unsigned>(font.kernings.size());
        for (const KerningPair& pair : font.kernings) {
            pugi::xml_node node = kernings.append_child("kerning");
            node.append_attribute("first") = static_cast<unsigned>(pair.first);
            node.append_attribute("second") = static_cast<unsigned>(pair.second);
            node.append_attribute("amount") = pair.amount;
        }
    }
    // The scale the numbers were drawn at, for whoever reads the file by eye.
    root.prepend_child(pugi::node_comment).set_value(fmt::format(" {} pixels to the design pixel ", shortest(scale)).c_str());
    std::ostringstream out;
    // Naming the encoding keeps the bytes the same whatever the machine's defaults are.
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace

void FontBaker::bake(const std::filesystem::path& recipeFile, const std::filesystem::path& outDir, float scale) const {
    // Written as a negation so that NaN, for which `scale > 0` is false, is refused too.
    if (!(scale > 0) || scale > 8) throw BakeError(fmt::format("the scale {} must lie above 0 and at most 8", scale));
    const std::string name = recipeFile.stem().string();
    // The whole stem must match. Only the last extension is cut off, so "title.big.json" has the
    // stem "title.big" and is refused for its dot.
    if (!std::regex_match(name, ASSET_NAME))
        throw BakeError(fmt::format("\"{}\" is not a font name: use letters, digits, \"_\" and \"-\"", name));
    const auto text = FileIo::read(recipeFile);
    if (!text) throw BakeError(fmt::format("cannot read {}", recipeFile.string()));
    // With exceptions turned off, broken JSON comes back as a discarded value, which is turned
    // into an error naming the file.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) throw BakeError(fmt::format("{} is not JSON", recipeFile.string()));

    const FontRecipe recipe = FontRecipe::fromJson(json, name);
    // The catalogue throws if the face is missing, before anything has been written.
    const BakedFont font = GlyphBaker::bake(recipe, _faces.file(recipe.face, recipe.weight), scale);
    const Packed packed = pack(font);

    const std::string pictureFile = name + ".png";
    const std::vector<std::uint8_t> png = ImageCodec::encodePng(packed.pixels);
    // The picture goes first: if it cannot be written, the function throws before touching the
    // description, so no new description points to a picture that was not saved.
    if (!FileIo::writeAtomic(outDir / pictureFile, png))
        throw BakeError(fmt::format("cannot write {}", (outDir / pictureFile).string()));
    if (!FileIo::writeAtomic(outDir / (name + ".fnt"), describe(font, packed, pictureFile, scale)))
        throw BakeError(fmt::format("cannot write {}", (outDir / (name + ".fnt")).string()));
}

}  // namespace rez::fontbake

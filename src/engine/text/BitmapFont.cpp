/*
 * Turns an XML font description into glyphs, kernings and line measures, all divided by the
 * texture's scale so that later code works in stage pixels. Layout then looks up characters and
 * kerning pairs here and reports the ones it has to skip.
 */
#include "engine/text/BitmapFont.hpp"

#include <pugixml.hpp>

#include <cmath>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {

// No font is drawn larger than a texture: a size beyond it is a broken description, and text set in it would
// shrink a point at a time for ever.
constexpr float MAX_FONT_PIXELS = 4096;

// Refuses NaN and infinity as well as sizes out of range. Negative values down to -4096 pass.
bool usableMeasure(float value) { return std::isfinite(value) && std::abs(value) <= MAX_FONT_PIXELS; }

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::fromXml(std::shared_ptr<Texture> texture, const pugi::xml_document& xml,
                                                std::string name) {
    const pugi::xml_node root = xml.child("font");
    if (!root || !texture) {
        EngineLog::error("BitmapFont", "\"{}\" is not a bitmap font description", name);
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    font->_name = std::move(name);
    font->_texture = std::move(texture);
    // At a scale of 2, a line height of 40 picture pixels becomes 20 here.
    const float scale = font->_texture->scale();

    const pugi::xml_node info = root.child("info");
    const pugi::xml_node common = root.child("common");
    font->_face = info.attribute("face").as_string();
    // Some generators write the size negative to mean "the height of the characters".
    font->_size = std::abs(info.attribute("size").as_float()) / scale;
    font->_lineHeight = common.attribute("lineHeight").as_float() / scale;
    font->_baseline = common.attribute("base").as_float() / scale;
    if (!usableMeasure(font->_size) || !usableMeasure(font->_lineHeight) || !usableMeasure(font->_baseline)) {
        // The name parameter has been moved from by now, so the log takes the font's copy.
        EngineLog::error("BitmapFont", "\"{}\" has a size, line height or baseline no font can have", font->_name);
        return nullptr;
    }
    // Layout divides by the size, so it must not stay zero. A description without one uses its
    // line height, or 1 when that is not positive either.
    if (font->_size <= 0) font->_size = font->_lineHeight > 0 ? font->_lineHeight : 1;

    for (pugi::xml_node node : root.child("chars").children("char")) {
        BitmapGlyph glyph;
        glyph.id = static_cast<char32_t>(node.attribute("id").as_uint());
        const Rect region{node.attribute("x").as_float() / scale, node.attribute("y").as_float() / scale,
                          node.attribute("width").as_float() / scale, node.attribute("height").as_float() / scale};
        glyph.xOffset = node.attribute("xoffset").as_float() / scale;
        glyph.yOffset = node.attribute("yoffset").as_float() / scale;
        glyph.xAdvance = node.attribute("xadvance").as_float() / scale;
        glyph.width = region.width;
        glyph.height = region.height;
        // A character with an empty region keeps a null texture; layout draws nothing for it but
        // still moves on by its advance.
        if (!region.empty()) glyph.texture = Texture::region(font->_texture, region);
        // When an id appears twice, the later entry wins.
        font->_glyphs.insert_or_assign(glyph.id, std::move(glyph));
    }
    for (pugi::xml_node node : root.child("kernings").children("kerning")) {
        const auto first = static_cast<char32_t>(node.attribute("first").as_uint());
        const auto second = static_cast<char32_t>(node.attribute("second").as_uint());
        // The order of the pair matters: the first character fills the upper 32 bits, so 65 then
        // 86 gives 0x4100000056 and 86 then 65 gives another key.
        font->_kernings[pairKey(first, second)] = node.attribute("amount").as_float() / scale;
    }
    return font;
}

// The pointer leads into the font's own map, so whoever keeps it, as a finished layout does, must
// not use it after the font is gone.
const BitmapGlyph* BitmapFont::glyph(char32_t id) const {
    auto it = _glyphs.find(id);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    if (_kernings.empty()) return 0;
    auto it = _kernings.find(pairKey(first, second));
    return it == _kernings.end() ? 0 : it->second;
}

void BitmapFont::warnMissing(char32_t id) const {
    // The insertion succeeds only the first time an id is seen, which keeps repeated layouts from
    // flooding the log.
    if (_warnedMissing.insert(id).second) {
        EngineLog::warn("BitmapFont", "font \"{}\" has no character U+{:04X}; it is left out", _name,
                        static_cast<std::uint32_t>(id));
    }
}

// Glyphs and measures stay, so text in this font can still be laid out after its picture is
// released.
void BitmapFont::dispose() {
    if (_texture) _texture->release();
}

}  // namespace rez

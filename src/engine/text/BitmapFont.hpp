#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/display/Texture.hpp"

namespace pugi {
class xml_document;
}

namespace rez {

/// One character of a bitmap font, measured in stage pixels at the font's own size.
struct BitmapGlyph {
    char32_t id = 0;
    /// The character's picture; none for one that draws nothing, such as a space.
    std::shared_ptr<Texture> texture;
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    float width = 0;
    float height = 0;
};

/// A font drawn from pictures of its characters on one texture, read from the XML ".fnt" form.
class BitmapFont {
public:
    /// Reads a `<font>` description over its picture, which may be a whole texture or an atlas region;
    /// numbers in it are the picture's pixels. None, with a log line, when it is not such a description.
    static std::shared_ptr<BitmapFont> fromXml(std::shared_ptr<Texture> texture, const pugi::xml_document& xml,
                                               std::string name = {});

    const std::string& name() const { return _name; }
    const std::string& face() const { return _face; }
    /// The size the font was drawn at; a text field's font size is measured against it.
    float size() const { return _size; }
    float lineHeight() const { return _lineHeight; }
    /// Distance from the top of a line to the baseline.
    float baseline() const { return _baseline; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    /// The character, or none when the font lacks it.
    const BitmapGlyph* glyph(char32_t id) const;
    /// The adjustment of `second`'s position when it follows `first`.
    float kerning(char32_t first, char32_t second) const;

    /// Logs, once for each character, that the font lacks it; layout calls it as it skips the character.
    void warnMissing(char32_t id) const;

    /// Releases the picture beneath; text drawn with the font then shows nothing. Safe to call again.
    void dispose();

private:
    static std::uint64_t pairKey(char32_t first, char32_t second) { return (std::uint64_t{first} << 32) | second; }

    std::string _name;
    std::string _face;
    float _size = 0;
    float _lineHeight = 0;
    float _baseline = 0;
    std::shared_ptr<Texture> _texture;
    std::unordered_map<char32_t, BitmapGlyph> _glyphs;
    std::unordered_map<std::uint64_t, float> _kernings;
    mutable std::set<char32_t> _warnedMissing;
};

}  // namespace rez

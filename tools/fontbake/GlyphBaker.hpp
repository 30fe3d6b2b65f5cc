#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/Bitmap.hpp"
#include "fontbake/FontRecipe.hpp"
#include "fontbake/KerningTable.hpp"

namespace rez::fontbake {

/// One character drawn, in pixels of the baked scale; offsets place the picture from the pen at the line's top.
struct BakedGlyph {
    char32_t id = 0;
    /// Empty for a character that shows nothing, such as a space.
    Bitmap picture;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

/// Every character of a font drawn at one scale, with the measures of its line, in pixels.
struct BakedFont {
    std::string name;
    std::string family;
    float size = 0;
    bool bold = false;
    int lineHeight = 0;
    int base = 0;
    std::vector<BakedGlyph> glyphs;
    std::vector<KerningPair> kernings;
};

/// Draws each character of a recipe on its own with the engine's text drawing, its fill, rim, highlight and
/// shadow included, cropped to what it paints.
class GlyphBaker {
public:
    /// Draws at `scale` pixels to the design pixel. Only the recipe's face is known while drawing, so that a
    /// character it lacks is found out rather than taken from another face. Throws `BakeError` when the face
    /// cannot be loaded or lacks any of the characters.
    static BakedFont bake(const FontRecipe& recipe, const std::filesystem::path& face, float scale);
};

}  // namespace rez::fontbake

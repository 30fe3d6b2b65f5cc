#pragma once

#include <string_view>
#include <vector>

#include "engine/geom/Geometry.hpp"
#include "engine/text/TextAlign.hpp"

namespace rez {

class BitmapFont;
struct BitmapGlyph;

/// How a bitmap text is set in its box.
struct BitmapTextOptions {
    /// In stage pixels; 0 or less means the font's own size.
    float fontSize = 0;
    TextAlign hAlign = TextAlign::Center;
    VerticalAlign vAlign = VerticalAlign::Center;
    TextAutoSize autoSize = TextAutoSize::None;
    /// Makes the text smaller, a point at a time, until it fits the box without breaking a word or losing a line.
    bool autoScale = false;
    bool kerning = true;
    /// Stage pixels added between neighbouring characters.
    float letterSpacing = 0;
};

/// One character placed in the text's box.
struct PlacedGlyph {
    const BitmapGlyph* glyph = nullptr;
    Rect rect;
};

/// Bitmap text set in a box: lines broken at "\n" and, where the box holds its width, between words
/// (inside a word only when the word alone is too wide), then aligned.
class BitmapTextLayout {
public:
    static BitmapTextLayout arrange(const BitmapFont& font, std::string_view utf8, float boxWidth, float boxHeight,
                                    const BitmapTextOptions& options);

    /// The characters that draw something, in reading order.
    std::vector<PlacedGlyph> glyphs;
    /// Where the drawn characters lie in the box; empty for a text that draws nothing.
    Rect textBounds;
    /// The box, after the sides that follow the text have taken its size.
    float width = 0;
    float height = 0;
    /// The size the text was set at, after any shrinking.
    float fontSize = 0;
    int lineCount = 0;
};

}  // namespace rez

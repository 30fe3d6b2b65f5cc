#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/drawing/TextFormat.hpp"
#include "engine/geom/Geometry.hpp"

struct _cairo;

namespace rez {

/// A text set in the registered faces: its lines, its measures, and the outline of its glyphs.
/// The words are plain text, never markup, so a player's name shows as it was typed.
class TextLayout {
public:
    TextLayout(std::string_view text, const TextFormat& format);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const std::string& text() const { return _text; }
    const TextFormat& format() const { return _format; }

    /// The text's box from (0, 0): as wide as its longest line (or the wrap width) and as tall as its lines.
    Rect bounds() const { return _bounds; }
    /// Where the glyphs' ink lies; it may stand out of the box (italics, accents).
    Rect inkBounds() const { return _inkBounds; }
    /// How wide the longest line is, wrapped or not.
    float linesWidth() const { return _linesWidth; }
    int lineCount() const;
    /// Distance from the top of the box to the first line's baseline.
    float baseline() const;
    /// Characters that no registered face can show.
    int unknownGlyphs() const;

    /// Adds the outlines of the glyphs to a drawing's current path, with the box's top left at `origin`.
    void appendPath(_cairo* cairo, Point origin) const;

private:
    /// Narrows the lines of a centred, wrapped text to even lengths.
    void balanceLines(float wrapWidth);

    struct Pango;
    std::string _text;
    TextFormat _format;
    std::unique_ptr<Pango> _pango;
    Rect _bounds;
    Rect _inkBounds;
    float _linesWidth = 0;
    /// How far the narrowed lines stand in from the wrap width's left edge.
    float _balanceShift = 0;
};

}  // namespace rez

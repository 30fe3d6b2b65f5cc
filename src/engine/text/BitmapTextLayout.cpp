#include "engine/text/BitmapTextLayout.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/BitmapFont.hpp"
#include "engine/text/Utf8.hpp"

namespace rez {

namespace {

// Below this a shrunk text is unreadable anyway; a text that still does not fit stops here.
constexpr float MIN_SHRUNK_SIZE = 3;
// Room for rounding, so that a text exactly as wide as its box is not broken.
constexpr float FIT_TOLERANCE = 1e-3f;

struct LineItem {
    const BitmapGlyph* glyph;
    float pen;          // pen position before the glyph's own offset, in font units
    std::size_t index;  // position in the text, to set a carried word again
    bool space;
};

struct Line {
    std::vector<LineItem> items;
    // Up to the advance of the last character that is not a space.
    float width() const {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!it->space) return it->pen + it->glyph->xAdvance;
        }
        return 0;
    }
};

struct Attempt {
    std::vector<Line> lines;
    bool fits = true;
};

// Sets the text in lines at the font's own size; `maxWidth` and `maxHeight` are in the same units.
Attempt setLines(const BitmapFont& font, const std::u32string& text, float maxWidth, float maxHeight, bool kerning,
                 float spacing) {
    Attempt attempt;
    if (text.empty()) return attempt;
    Line line;
    float pen = 0;
    char32_t previous = 0;
    std::ptrdiff_t lastSpace = -1;
    const auto breakLine = [&] {
        attempt.lines.push_back(std::move(line));
        line = {};
        pen = 0;
        previous = 0;
        lastSpace = -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == '\r') continue;
        if (c == '\n') {
            breakLine();
            continue;
        }
        const BitmapGlyph* glyph = font.glyph(c);
        if (glyph == nullptr) {
            font.warnMissing(c);
            continue;
        }
        const bool space = c == ' ' || c == '\t';
        const float x = pen + (kerning && previous != 0 ? font.kerning(previous, c) : 0);
        const bool overflows = !space && x + glyph->xOffset + glyph->width > maxWidth + FIT_TOLERANCE;
        if (overflows && !line.items.empty()) {
            if (lastSpace >= 0) {
                // The word after the last space moves down and is set again from its first character.
                const std::size_t lastSpaceIndex = static_cast<std::size_t>(lastSpace);
                const std::size_t restart = lastSpaceIndex + 1 < line.items.size() ? line.items[lastSpaceIndex + 1].index : i;
                line.items.resize(lastSpaceIndex);
                breakLine();
                i = restart - 1;
                continue;
            }
            attempt.fits = false;  // one word wider than the box: it breaks where it must
            breakLine();
            --i;
            continue;
        }
        if (overflows) attempt.fits = false;  // alone on its line and still too wide
        if (space) lastSpace = static_cast<std::ptrdiff_t>(line.items.size());
        line.items.push_back(LineItem{glyph, x, i, space});
        pen = x + glyph->xAdvance + spacing;
        previous = c;
    }
    attempt.lines.push_back(std::move(line));

    const float lineHeight = font.lineHeight();
    if (lineHeight > 0 && maxHeight < std::numeric_limits<float>::infinity()) {
        // A box lower than one line still shows that line, but the text does not fit it.
        // Counted as a float: a line next to nothing high leaves room for more lines than a count holds.
        const float room = std::max(0.0f, std::floor(maxHeight / lineHeight + FIT_TOLERANCE));
        if (static_cast<float>(attempt.lines.size()) > room) {
            attempt.lines.resize(std::max<std::size_t>(1, static_cast<std::size_t>(room)));
            attempt.fits = false;
        }
    }
    return attempt;
}

float alignOffset(float room, float used, bool start, bool end) {
    if (start) return 0;
    if (end) return room - used;
    return (room - used) / 2;
}

}  // namespace

BitmapTextLayout BitmapTextLayout::arrange(const BitmapFont& font, std::string_view utf8, float boxWidth, float boxHeight,
                                           const BitmapTextOptions& options) {
    const std::u32string text = decodeUtf8(utf8);
    const bool widthFollows = options.autoSize == TextAutoSize::Horizontal || options.autoSize == TextAutoSize::Both;
    const bool heightFollows = options.autoSize == TextAutoSize::Vertical || options.autoSize == TextAutoSize::Both;
    constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    float size = options.fontSize > 0 ? options.fontSize : font.size();
    float scale = 1;
    Attempt attempt;
    for (;;) {
        scale = size / font.size();
        attempt = setLines(font, text, widthFollows ? UNLIMITED : boxWidth / scale, heightFollows ? UNLIMITED : boxHeight / scale,
                           options.kerning, options.letterSpacing / scale);
        if (!options.autoScale || attempt.fits || size <= MIN_SHRUNK_SIZE) break;
        size = std::max(MIN_SHRUNK_SIZE, size - 1);
    }

    BitmapTextLayout layout;
    layout.fontSize = size;
    layout.lineCount = static_cast<int>(attempt.lines.size());
    float textWidth = 0;
    for (const Line& line : attempt.lines) textWidth = std::max(textWidth, line.width());
    const float textHeight = static_cast<float>(attempt.lines.size()) * font.lineHeight();
    layout.width = widthFollows ? textWidth * scale : boxWidth;
    layout.height = heightFollows ? textHeight * scale : boxHeight;

    const float roomWidth = layout.width / scale;
    const float top = alignOffset(layout.height / scale, textHeight, options.vAlign == VerticalAlign::Top,
                                  options.vAlign == VerticalAlign::Bottom);
    for (std::size_t row = 0; row < attempt.lines.size(); ++row) {
        const Line& line = attempt.lines[row];
        const float left =
            alignOffset(roomWidth, line.width(), options.hAlign == TextAlign::Left, options.hAlign == TextAlign::Right);
        const float lineTop = top + static_cast<float>(row) * font.lineHeight();
        for (const LineItem& item : line.items) {
            if (!item.glyph->texture) continue;
            const Rect rect{(left + item.pen + item.glyph->xOffset) * scale, (lineTop + item.glyph->yOffset) * scale,
                            item.glyph->width * scale, item.glyph->height * scale};
            layout.glyphs.push_back(PlacedGlyph{item.glyph, rect});
            layout.textBounds = layout.textBounds.united(rect);
        }
    }
    return layout;
}

}  // namespace rez

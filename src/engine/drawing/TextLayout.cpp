#include "engine/drawing/TextLayout.hpp"

#include <pango/pangocairo.h>

#include <cmath>

#include "engine/core/EngineLog.hpp"
#include "engine/drawing/FontRegistry.hpp"
#include "engine/text/ArabicForms.hpp"

namespace rez {

struct TextLayout::Pango {
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    ~Pango() {
        if (layout) g_object_unref(layout);
        if (context) g_object_unref(context);
    }
};

namespace {

Rect pixelRect(const PangoRectangle& r) {
    const auto units = [](int value) { return static_cast<float>(value) / PANGO_SCALE; };
    return {units(r.x), units(r.y), units(r.width), units(r.height)};
}

PangoAlignment alignmentOf(TextAlign align) {
    switch (align) {
        case TextAlign::Center: return PANGO_ALIGN_CENTER;
        case TextAlign::Right: return PANGO_ALIGN_RIGHT;
        case TextAlign::Left: break;
    }
    return PANGO_ALIGN_LEFT;
}

std::string familyList(const std::string& alias) {
    if (!FontRegistry::hasAlias(alias) && alias != FontRegistry::FALLBACK)
        EngineLog::warn("TextLayout", "no face is registered as \"{}\"; the fallback is used", alias);
    std::string list;
    for (const std::string& family : FontRegistry::familiesFor(alias)) {
        if (!list.empty()) list += ',';
        list += family;
    }
    return list;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format)
    : _text(text), _format(format), _pango(std::make_unique<Pango>()) {
    _pango->context = pango_font_map_create_context(FontRegistry::fontMap());
    // Outlines at exact positions: a text is drawn at any scale, so nothing snaps to the pixel grid.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(_pango->context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(_pango->context, FALSE);

    _pango->layout = pango_layout_new(_pango->context);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, familyList(format.font).c_str());
    pango_font_description_set_absolute_size(description, std::max(1.0f, format.size) * PANGO_SCALE);
    pango_font_description_set_weight(description, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(_pango->layout, description);
    pango_font_description_free(description);

    pango_layout_set_alignment(_pango->layout, alignmentOf(format.align));
    if (format.wrapWidth > 0) {
        pango_layout_set_width(_pango->layout, static_cast<int>(format.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(_pango->layout, PANGO_WRAP_WORD_CHAR);
    }
    // Plain text: angle brackets and ampersands are letters like any other. Arabic comes as base
    // letters, which the layout joins in reading order; forms shaped beforehand would be joined twice.
    const std::string letters = arabicBaseLetters(_text);
    pango_layout_set_text(_pango->layout, letters.data(), static_cast<int>(letters.size()));

    if (format.wrapWidth > 0 && format.align == TextAlign::Center) balanceLines(format.wrapWidth);

    PangoRectangle ink{}, logical{};
    pango_layout_get_extents(_pango->layout, &ink, &logical);
    ink.x += static_cast<int>(_balanceShift * PANGO_SCALE);
    logical.x += static_cast<int>(_balanceShift * PANGO_SCALE);
    _inkBounds = pixelRect(ink);
    _bounds = pixelRect(logical);
    _linesWidth = _bounds.width;
    // The box starts at the origin; a wrapped text is as wide as its wrap width, whatever its lines.
    _bounds = {0, 0, _bounds.right(), _bounds.bottom()};
    if (format.wrapWidth > 0) _bounds.width = format.wrapWidth;
}

void TextLayout::balanceLines(float wrapWidth) {
    // A centred text that wraps reads best with lines of even length: the narrowest width that keeps the same
    // number of lines, so that no word is left alone on the last one. The lines stay centred on the whole width.
    PangoLayout* layout = _pango->layout;
    const int lines = pango_layout_get_line_count(layout);
    if (lines < 2) return;
    const int full = static_cast<int>(wrapWidth * PANGO_SCALE);
    int fits = full;
    int tooNarrow = full / lines / 2;
    while (fits - tooNarrow > PANGO_SCALE) {
        const int middle = tooNarrow + (fits - tooNarrow) / 2;
        pango_layout_set_width(layout, middle);
        if (pango_layout_get_line_count(layout) <= lines) {
            fits = middle;
        } else {
            tooNarrow = middle;
        }
    }
    pango_layout_set_width(layout, fits);
    _balanceShift = static_cast<float>(full - fits) / 2 / PANGO_SCALE;
}

TextLayout::~TextLayout() = default;

int TextLayout::lineCount() const { return pango_layout_get_line_count(_pango->layout); }

float TextLayout::baseline() const { return static_cast<float>(pango_layout_get_baseline(_pango->layout)) / PANGO_SCALE; }

int TextLayout::unknownGlyphs() const { return pango_layout_get_unknown_glyphs_count(_pango->layout); }

void TextLayout::appendPath(_cairo* cairo, Point origin) const {
    cairo_move_to(cairo, origin.x + _balanceShift, origin.y);
    pango_cairo_layout_path(cairo, _pango->layout);
}

}  // namespace rez

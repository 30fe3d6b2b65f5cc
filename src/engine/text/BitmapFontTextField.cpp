/*
 * Keeps a text with its font, box and options, and sets it lazily. Setters that affect the
 * arrangement mark the layout dirty, and the next call to layout(), from a size query, bounds or
 * drawing, rebuilds it once. Drawing then turns each placed glyph into one quad.
 */
#include "engine/text/BitmapFontTextField.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/text/BitmapFont.hpp"

namespace rez {

BitmapFontTextField::BitmapFontTextField(float width, float height, std::string text, std::shared_ptr<BitmapFont> font,
                                         float fontSize, Rgb color)
    : _text(std::move(text)), _font(std::move(font)), _color(color), _boxWidth(width), _boxHeight(height) {
    _options.fontSize = fontSize;
}

// Every setter that alters an input of the arrangement must end here, or the old layout would go
// on being drawn.
void BitmapFontTextField::changed() {
    _layoutDirty = true;
    markSceneChanged();
}

void BitmapFontTextField::setText(std::string text) {
    // Setting the same text again keeps the finished layout and does not mark the scene.
    if (text == _text) return;
    _text = std::move(text);
    changed();
}

void BitmapFontTextField::setFont(std::shared_ptr<BitmapFont> font) {
    // The old layout's glyph pointers lead into the previous font; marking it dirty makes layout()
    // replace them before they are used again.
    _font = std::move(font);
    changed();
}

void BitmapFontTextField::setFontSize(float size) {
    _options.fontSize = size;
    changed();
}

void BitmapFontTextField::setColor(Rgb color) {
    // Colour is applied while drawing and is no input of the arrangement, so the layout stays
    // valid.
    _color = color;
    markSceneChanged();
}

void BitmapFontTextField::setHAlign(TextAlign align) {
    _options.hAlign = align;
    changed();
}

void BitmapFontTextField::setVAlign(VerticalAlign align) {
    _options.vAlign = align;
    changed();
}

void BitmapFontTextField::setAutoSize(TextAutoSize autoSize) {
    _options.autoSize = autoSize;
    changed();
}

void BitmapFontTextField::setAutoScale(bool autoScale) {
    _options.autoScale = autoScale;
    changed();
}

void BitmapFontTextField::setKerning(bool kerning) {
    _options.kerning = kerning;
    changed();
}

void BitmapFontTextField::setLetterSpacing(float spacing) {
    _options.letterSpacing = spacing;
    changed();
}

void BitmapFontTextField::setBoxSize(float width, float height) {
    _boxWidth = width;
    _boxHeight = height;
    changed();
}

// The value is in scaled units: at a horizontal scale of 2, a width of 100 gives a box of 50. At
// scale 0 it is taken as it is, to avoid dividing by zero.
void BitmapFontTextField::setWidth(float value) { setBoxSize(scaleX() != 0 ? value / scaleX() : value, _boxHeight); }

void BitmapFontTextField::setHeight(float value) { setBoxSize(_boxWidth, scaleY() != 0 ? value / scaleY() : value); }

const BitmapTextLayout& BitmapFontTextField::layout() const {
    if (_layoutDirty) {
        _layoutDirty = false;
        if (_font) {
            _layout = BitmapTextLayout::arrange(*_font, _text, _boxWidth, _boxHeight, _options);
        } else {
            // Without a font there are no glyphs, but the box keeps its size, so bounds still
            // cover it.
            _layout = BitmapTextLayout{};
            _layout.width = _boxWidth;
            _layout.height = _boxHeight;
        }
    }
    return _layout;
}

Rect BitmapFontTextField::bounds(const DisplayObject* space) const {
    const BitmapTextLayout& set = layout();
    return transformTo(space).transformRect(Rect{0, 0, set.width, set.height});
}

void BitmapFontTextField::render(Renderer& renderer, const RenderState& state) {
    // A fully transparent field is skipped, except under BlendMode::None, where its quads are
    // still submitted.
    if (state.alpha <= 0 && state.blend != BlendMode::None) return;
    const std::uint32_t color = premultipliedColor(_color, state.alpha);
    const Matrix& m = state.matrix;
    for (const PlacedGlyph& placed : layout().glyphs) {
        // Never null here, because the arrangement leaves out glyphs that have no texture.
        const Texture& texture = *placed.glyph->texture;
        if (texture.released()) continue;
        const UvRect uv = texture.uv();
        Vertex* corners = renderer.appendQuad(texture.gpu(), state.blend);
        // The renderer may hand back no vertices, in which case this glyph is skipped and the loop
        // goes on.
        if (corners != nullptr) writeCorners(corners, m, placed.rect, uv.u0, uv.v0, uv.u1, uv.v1, color);
    }
}

}  // namespace rez

/*
 * Lays out text in a box, rasterizes it in white to a texture and draws that as one tinted quad.
 * Setters only mark what is out of date; the work waits until a measurement or a frame asks for
 * it. _layoutDirty covers the line layout, the box and the text's origin, while _textureDirty
 * covers the bitmap, so a measurement never rasterizes. render brings the layout up to date before
 * the texture, because redraw draws from _layout.
 */
#include "engine/controls/TextField.hpp"

#include <cmath>

#include "engine/drawing/Shape.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/drawing/TextLayout.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {

// Automatic scaling shrinks the font no further than this, even if the text still does not fit.
constexpr float SMALLEST_SIZE = 4;

bool fits(const TextLayout& layout, float width, float height) {
    const Rect box = layout.bounds();
    // The small allowance keeps rounding in the measured bounds from shrinking a text that really
    // fits.
    return box.width <= width + 0.01f && box.height <= height + 0.01f;
}

// Shares out the free room: 0 puts the text at the start, 1 in the middle and 2 at the end. Room
// is negative when the text is larger than its box; centred text with a room of -20 starts at -10
// and sticks out equally on both sides.
float offsetFor(float room, int where) { return where == 0 ? 0 : where == 1 ? room / 2 : room; }

}  // namespace

TextField::TextField(float width, float height, std::string text, TextFormat format)
    : _text(std::move(text)), _format(std::move(format)), _width(std::max(0.0f, width)), _height(std::max(0.0f, height)) {}

TextField::~TextField() = default;

void TextField::changed() {
    _layoutDirty = true;
    _textureDirty = true;
    markSceneChanged();
}

void TextField::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    changed();
}

void TextField::setFormat(TextFormat format) {
    if (format == _format) return;
    _format = std::move(format);
    changed();
}

void TextField::setWordWrap(bool wrap) {
    if (wrap == _wordWrap) return;
    _wordWrap = wrap;
    changed();
}

void TextField::setVerticalAlign(VerticalAlign align) {
    if (align == _verticalAlign) return;
    _verticalAlign = align;
    // Moves the picture, nothing more.
    _layoutDirty = true;
    markSceneChanged();
}

void TextField::setColor(Rgb color) {
    // The bitmap is white and takes its colour from the vertices in render, so a new colour needs
    // neither layout nor redraw. The mask drops anything above the 24 colour bits.
    _color = color & 0xFFFFFF;
    markSceneChanged();
}

void TextField::setAutoSize(TextAutoSize autoSize) {
    if (autoSize == _autoSize) return;
    _autoSize = autoSize;
    changed();
}

void TextField::setAutoScale(bool autoScale) {
    if (autoScale == _autoScale) return;
    _autoScale = autoScale;
    changed();
}

void TextField::setTextureScale(float scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0) || scale == _textureScale) return;
    _textureScale = scale;
    _textureDirty = true;
    // The text's origin is rounded to texture pixels, so it depends on the scale too.
    _layoutDirty = true;
    markSceneChanged();
}

void TextField::setBoxSize(float width, float height) {
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    changed();
}

float TextField::boxWidth() const {
    layOut();
    return _boxWidth;
}

float TextField::boxHeight() const {
    layOut();
    return _boxHeight;
}

Rect TextField::textBounds() const {
    layOut();
    const Rect box = _layout->bounds();
    return {box.x + _textOrigin.x, box.y + _textOrigin.y, box.width, box.height};
}

float TextField::linesWidth() const {
    layOut();
    return _layout->linesWidth();
}

float TextField::fontSizeUsed() const {
    layOut();
    return _layout->format().size;
}

// Does nothing while the layout is current, so each getter can call it first. It tries the format
// as given, shrinks the font if asked to, then fixes the box and the text's place in it.
void TextField::layOut() const {
    if (!_layoutDirty) return;
    _layoutDirty = false;
    const bool followsAcross = _autoSize == TextAutoSize::Horizontal || _autoSize == TextAutoSize::Both;
    const bool followsDown = _autoSize == TextAutoSize::Vertical || _autoSize == TextAutoSize::Both;
    TextFormat format = _format;
    // A box that takes its width from the text has no width to wrap at, so word wrap is ignored
    // there; 0 stands for no wrapping.
    format.wrapWidth = _wordWrap && !followsAcross ? _width : 0;
    auto layout = std::make_shared<const TextLayout>(_text, format);

    // Scaling needs a box fixed on both sides; a side that follows the text would always fit.
    if (_autoScale && !followsAcross && !followsDown && _width > 0 && _height > 0 && !fits(*layout, _width, _height)) {
        // A line's size is close to proportional to the font size: jump near the answer, then step down.
        const Rect box = layout->bounds();
        // Text 250 by 30 at size 24 in a box of 100 by 20 has ratios 0.4 and 0.67; the smaller
        // gives floor(9.6) = 9. Wrapped text skips the jump, because a smaller font breaks its
        // lines elsewhere and its size does not follow the ratio.
        if (format.wrapWidth <= 0 && box.width > 0 && box.height > 0) {
            const float ratio = std::min(_width / box.width, _height / box.height);
            format.size = std::max(SMALLEST_SIZE, std::floor(format.size * ratio));
            layout = std::make_shared<const TextLayout>(_text, format);
        }
        // Every step lays the text out again. The loop ends at the smallest size at the latest, so
        // the text may still overflow.
        while (!fits(*layout, _width, _height) && format.size > SMALLEST_SIZE) {
            format.size = std::max(SMALLEST_SIZE, format.size - 1);
            layout = std::make_shared<const TextLayout>(_text, format);
        }
    }

    const Rect box = layout->bounds();
    _boxWidth = followsAcross ? box.width : _width;
    _boxHeight = followsDown ? box.height : _height;
    const int across = _format.align == TextAlign::Left ? 0 : _format.align == TextAlign::Center ? 1 : 2;
    const int down = _verticalAlign == VerticalAlign::Top ? 0 : _verticalAlign == VerticalAlign::Center ? 1 : 2;
    // A wrapped text is as wide as the box and aligns its own lines.
    const Point origin{format.wrapWidth > 0 ? 0 : offsetFor(_boxWidth - box.width, across),
                       offsetFor(_boxHeight - box.height, down)};
    // On whole texture pixels, so that the glyphs are not resampled on the way to the screen.
    _textOrigin = {std::round(origin.x * _textureScale) / _textureScale, std::round(origin.y * _textureScale) / _textureScale};
    _layout = std::move(layout);
}

// Needs a current _layout. An empty text gives its texture up, and render then finds none and
// draws nothing.
void TextField::redraw() {
    _textureDirty = false;
    if (_text.empty()) {
        if (_texture) _texture->release();
        _texture.reset();
        return;
    }
    Shape shape;
    shape.drawText(_layout, {0, 0}, Fill::solid(0xFFFFFF));
    const Rect area = ShapeRasterizer::visibleArea(shape);
    const float s = _textureScale;
    // Widens the area outwards to whole texture pixels so that no glyph edge is cut. At scale 2, a
    // left edge of 1.3 becomes floor(2.6) / 2 = 1 and a right edge of 10.2 becomes ceil(20.4) / 2
    // = 10.5, which is 19 pixels across.
    const float l = std::floor(area.x * s) / s, t = std::floor(area.y * s) / s;
    _textureArea = {l, t, std::ceil(area.right() * s) / s - l, std::ceil(area.bottom() * s) / s - t};
    auto bitmap = std::make_shared<const Bitmap>(ShapeRasterizer::rasterize(shape, _textureArea, s));
    ++_redraws;
    // A live texture is refilled in place; one that has been released is replaced.
    if (_texture && !_texture->released())
        _texture->update(std::move(bitmap));
    else
        _texture = GpuTexture::fromBitmap(std::move(bitmap));
}

Rect TextField::bounds(const DisplayObject* space) const {
    layOut();
    // Reports the box rather than the glyphs, so text that overflows the box is not counted.
    return transformTo(space).transformRect(Rect{0, 0, _boxWidth, _boxHeight});
}

void TextField::render(Renderer& renderer, const RenderState& state) {
    if (disposed()) return;
    // An invisible field is skipped before any layout or rasterizing, so pending changes wait
    // until it shows again. BlendMode::None is drawn even at zero alpha.
    if (state.alpha <= 0 && state.blend != BlendMode::None) return;
    layOut();
    if (_textureDirty) redraw();
    if (!_texture) return;
    const Matrix& m = state.matrix;
    const std::uint32_t color = premultipliedColor(_color, state.alpha);
    // The texture's area is relative to the layout, so the text's origin shifts it into the
    // field's own space. The corners then go through the matrix as top left, top right, bottom
    // left and bottom right.
    const float l = _textOrigin.x + _textureArea.x, t = _textOrigin.y + _textureArea.y;
    const float r = l + _textureArea.width, b = t + _textureArea.height;
    const Vertex corners[4] = {{m.a * l + m.c * t + m.tx, m.b * l + m.d * t + m.ty, 0, 0, color},
                               {m.a * r + m.c * t + m.tx, m.b * r + m.d * t + m.ty, 1, 0, color},
                               {m.a * l + m.c * b + m.tx, m.b * l + m.d * b + m.ty, 0, 1, color},
                               {m.a * r + m.c * b + m.tx, m.b * r + m.d * b + m.ty, 1, 1, color}};
    renderer.drawQuad(_texture.get(), corners, state.blend);
}

void TextField::dispose() {
    if (disposed()) return;
    if (_texture) _texture->release();
    _texture.reset();
    _layout.reset();
    DisplayObject::dispose();
}

}  // namespace rez

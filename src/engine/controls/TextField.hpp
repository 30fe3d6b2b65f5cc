#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObject.hpp"
#include "engine/drawing/TextFormat.hpp"
#include "engine/text/TextAlign.hpp"

namespace rez {

class GpuTexture;
class TextLayout;

/// A text on screen in one of the registered outline faces, placed in a box. The glyphs are drawn
/// on the CPU into a texture of the field's own, again only when the words, the format, the box or
/// the texture scale change; the tint is free. Text that overflows the box is not cut: `autoScale`
/// shrinks it until it fits.
class TextField : public DisplayObject {
public:
    TextField(float width, float height, std::string text = {}, TextFormat format = {});
    ~TextField() override;

    const std::string& text() const { return _text; }
    /// Plain words: markup shows as it is written.
    void setText(std::string text);
    /// The face, size, style and horizontal alignment; the format's wrap width is not used.
    const TextFormat& format() const { return _format; }
    void setFormat(TextFormat format);
    /// Wraps lines at the box's width, unless the box follows the text across.
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);
    VerticalAlign verticalAlign() const { return _verticalAlign; }
    void setVerticalAlign(VerticalAlign align);
    /// Multiplies the glyphs' colour, which is white.
    Rgb color() const { return _color; }
    void setColor(Rgb color);
    TextAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextAutoSize autoSize);
    /// Lowers the font size, a pixel at a time, until the text fits the box.
    bool autoScale() const { return _autoScale; }
    void setAutoScale(bool autoScale);
    /// Texture pixels to the field's pixel: draw at the screen's density to stay sharp.
    float textureScale() const { return _textureScale; }
    void setTextureScale(float scale);

    /// The box, in the field's own pixels.
    float boxWidth() const;
    float boxHeight() const;
    void setBoxSize(float width, float height);
    /// Where the lines lie in the field's own coordinates, after alignment, auto size and auto scale.
    Rect textBounds() const;
    /// How wide the longest laid-out line is; a wrapped text's bounds are as wide as the box instead.
    float linesWidth() const;
    /// The font size after auto scale.
    float fontSizeUsed() const;
    /// How many times the glyphs have been drawn into the texture.
    int redraws() const { return _redraws; }

    Rect bounds(const DisplayObject* space) const override;
    void render(Renderer& renderer, const RenderState& state) override;
    /// Releases the texture.
    void dispose() override;

private:
    void changed();
    void layOut() const;
    void redraw();

    std::string _text;
    TextFormat _format;
    bool _wordWrap = false;
    VerticalAlign _verticalAlign = VerticalAlign::Top;
    Rgb _color = 0xFFFFFF;
    TextAutoSize _autoSize = TextAutoSize::None;
    bool _autoScale = false;
    float _textureScale = 1;
    float _width;
    float _height;
    int _redraws = 0;

    // Worked out from the above when first needed after a change.
    mutable bool _layoutDirty = true;
    mutable std::shared_ptr<const TextLayout> _layout;
    mutable float _boxWidth = 0;
    mutable float _boxHeight = 0;
    mutable Point _textOrigin;
    bool _textureDirty = true;
    Rect _textureArea;  // around the text's origin, in the field's pixels
    std::shared_ptr<GpuTexture> _texture;
};

}  // namespace rez

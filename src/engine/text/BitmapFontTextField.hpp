#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObject.hpp"
#include "engine/text/BitmapTextLayout.hpp"

namespace rez {

class BitmapFont;

/// A text in a bitmap font, set in a box: its characters are drawn as quads of the font's texture,
/// so that neighbouring fields of one font go to the GPU together.
class BitmapFontTextField : public DisplayObject {
public:
    /// `fontSize` 0 means the font's own size; white leaves the font's own colours as they are.
    BitmapFontTextField(float width, float height, std::string text, std::shared_ptr<BitmapFont> font, float fontSize = 0,
                        Rgb color = 0xFFFFFF);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::shared_ptr<BitmapFont>& font() const { return _font; }
    void setFont(std::shared_ptr<BitmapFont> font);
    /// The size asked for; with `autoScale` the text may be set smaller (see `layout().fontSize`).
    float fontSize() const { return _options.fontSize; }
    void setFontSize(float size);
    Rgb color() const { return _color; }
    /// Tints the characters: their colours are multiplied by it.
    void setColor(Rgb color);
    TextAlign hAlign() const { return _options.hAlign; }
    void setHAlign(TextAlign align);
    VerticalAlign vAlign() const { return _options.vAlign; }
    void setVAlign(VerticalAlign align);
    TextAutoSize autoSize() const { return _options.autoSize; }
    void setAutoSize(TextAutoSize autoSize);
    bool autoScale() const { return _options.autoScale; }
    void setAutoScale(bool autoScale);
    bool kerning() const { return _options.kerning; }
    void setKerning(bool kerning);
    float letterSpacing() const { return _options.letterSpacing; }
    void setLetterSpacing(float spacing);

    /// The box the text is set in, in the field's own space; sides that follow the text have its size.
    float boxWidth() const { return layout().width; }
    float boxHeight() const { return layout().height; }
    void setBoxSize(float width, float height);
    /// Sets the box, not the scale, so that the text is set again rather than stretched.
    void setWidth(float value) override;
    void setHeight(float value) override;

    /// Where the drawn characters lie, in the field's own space.
    Rect textBounds() const { return layout().textBounds; }
    const BitmapTextLayout& layout() const;

    Rect bounds(const DisplayObject* space) const override;
    void render(Renderer& renderer, const RenderState& state) override;

private:
    void changed();

    std::string _text;
    std::shared_ptr<BitmapFont> _font;
    BitmapTextOptions _options;
    Rgb _color;
    float _boxWidth;
    float _boxHeight;
    mutable BitmapTextLayout _layout;
    mutable bool _layoutDirty = true;
};

}  // namespace rez

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/geom/Geometry.hpp"
#include "engine/text/TextAlign.hpp"
#include "platform/ui/ButtonBase.hpp"

namespace rez {

class DisplayFilter;
class Image;
class Texture;
class TextField;

/// A button whose picture is its own touch area: the body's texture and the label's colour follow the
/// state, and a press that began on the button triggers when it is released, wherever that happens.
class Button : public ButtonBase {
public:
    /// Throws `std::invalid_argument` without a texture.
    explicit Button(std::shared_ptr<Texture> defaultState, const std::string& text = {}, Rgb fontColor = 0);
    ~Button() override;

    /// Shown from the next change into that state on.
    void setUpState(std::shared_ptr<Texture> texture) { _upState = std::move(texture); }
    void setOverState(std::shared_ptr<Texture> texture) { _overState = std::move(texture); }
    void setDownState(std::shared_ptr<Texture> texture) { _downState = std::move(texture); }
    void setDisabledState(std::shared_ptr<Texture> texture) { _disabledState = std::move(texture); }

    void setUpFontColor(Rgb color);
    void setOverFontColor(Rgb color) { _overFontColor = color; }
    void setDownFontColor(Rgb color) { _downFontColor = color; }
    void setDisabledFontColor(Rgb color);

    virtual void setEnabled(bool enabled);

    /// The label's words; "" removes the label.
    std::string text() const;
    void setText(const std::string& text);
    // Each of these makes an empty label first when there is none.
    void setFontName(const std::string& font);
    void setFontSize(int size);
    void setFontBold(bool bold);
    void setTextHAlign(TextAlign align);
    void setTextVAlign(VerticalAlign align);
    /// Where the label lies in the button; at first the rectangle of the constructor's texture.
    Rect textBounds() const { return _textBounds; }
    void setTextBounds(const Rect& bounds);
    /// The label's filter; without a label there is none and writing one is ignored.
    DisplayFilter* textFilter() const;
    void setTextFilter(std::shared_ptr<DisplayFilter> filter);

    /// Decorations above body and label, made on first use.
    Container& overlay();

    /// Releases the state textures (each once), the label and the filter, then the children.
    void dispose() override;

protected:
    void onTouch(const TouchEvent& event) override;

    std::shared_ptr<Texture> _upState;
    std::shared_ptr<Texture> _overState;
    std::shared_ptr<Texture> _downState;
    std::shared_ptr<Texture> _disabledState;
    Rgb _upFontColor = 0;
    Rgb _overFontColor = 0;
    Rgb _downFontColor = 0;
    Rgb _disabledFontColor = 0;
    std::shared_ptr<Image> _body;
    std::shared_ptr<Container> _content;
    std::shared_ptr<TextField> _field;

private:
    void createTextField();
    void show(std::string_view state, const std::shared_ptr<Texture>& texture, Rgb color);

    std::shared_ptr<Container> _overlay;
    Rect _textBounds;
};

}  // namespace rez

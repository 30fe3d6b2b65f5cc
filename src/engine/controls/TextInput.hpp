#pragma once

#include <memory>
#include <string>

#include "engine/display/Container.hpp"
#include "engine/drawing/TextFormat.hpp"

namespace rez {

class Quad;
class TextField;
struct KeyEvent;
struct TextInputEvent;
struct TouchEvent;

/// A one-line text input: a tap gives it the keyboard focus, typed text goes in at the caret, and
/// the line slides sideways so that the caret stays in its box.
class TextInput : public Container {
public:
    TextInput(float width, float height, TextFormat format);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    /// At most this many characters (code points); 0 for no limit.
    void setMaxChars(std::size_t count) { _maxChars = count; }
    Rgb color() const;
    void setColor(Rgb color);
    /// The caret's place, in bytes of the text, always on a character boundary.
    std::size_t caret() const { return _caret; }

    bool focused() const;
    void setFocused(bool focused);

    /// Builds the field and starts listening; called once the input is made.
    void start();
    void dispose() override;

private:
    void onTouch(const TouchEvent& event);
    void onText(const TextInputEvent& event);
    void onKey(const KeyEvent& event);
    void onFocus(const bool& focused);
    void insert(const std::string& typed);
    void refresh();
    float widthOf(std::size_t bytes) const;

    float _width;
    float _height;
    TextFormat _format;
    std::string _text;
    std::size_t _caret = 0;
    std::size_t _maxChars = 0;
    float _scroll = 0;
    std::shared_ptr<Container> _line;
    std::shared_ptr<TextField> _field;
    std::shared_ptr<Quad> _caretMark;
    std::shared_ptr<Quad> _hitArea;
};

namespace TextInputEvents {
/// Raised on the input, bubbling, when its text changes by typing.
inline constexpr Event<std::string> CHANGED{"text input changed"};
/// Raised on the input, bubbling, when Enter is pressed.
inline constexpr Event<std::string> ENTERED{"text input entered"};
}  // namespace TextInputEvents

}  // namespace rez

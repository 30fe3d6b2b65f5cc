/*
 * Runs a button whose body texture and label colour follow its state. Touches arrive in `onTouch`,
 * which picks the new state and lets `show` store its name and apply texture and colour together;
 * a release also raises `TRIGGERED`. `setEnabled` goes the same way but switches touch handling
 * too. The label is optional, and the format setters go through `createTextField`, which makes it
 * or fits it to the current bounds.
 */
#include "platform/ui/Button.hpp"

#include "engine/controls/TextField.hpp"
#include "engine/display/DisplayFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "platform/ui/ButtonParts.hpp"

namespace rez {

Button::Button(std::shared_ptr<Texture> defaultState, const std::string& text, Rgb fontColor)
    : _upState(button_parts::required(defaultState)),
      _overState(defaultState),
      _downState(defaultState),
      _disabledState(defaultState),
      _upFontColor(fontColor),
      _overFontColor(fontColor),
      _downFontColor(fontColor),
      _disabledFontColor(fontColor),
      _body(std::make_shared<Image>(defaultState)),
      _content(std::make_shared<Container>()),
      _textBounds{0, 0, defaultState->width(), defaultState->height()} {
    _content->addChild(_body);
    setText(text);
    setTouchGroup(true);
    handleTouches(true);
    addChild(_content);
}

Button::~Button() = default;

void Button::setUpFontColor(Rgb color) {
    _upFontColor = color;
    // Recolours at once only when the label is showing the up look; otherwise the colour waits for
    // the next change to UP.
    if (_field && _currentState == UP) _field->setColor(color);
}

void Button::setDisabledFontColor(Rgb color) {
    _disabledFontColor = color;
    if (_field && _currentState == DISABLED) _field->setColor(color);
}

void Button::setEnabled(bool enabled) {
    // Set before `handleTouches`, which refreshes the hand pointer from this flag. The look
    // changes only when touch handling really switches, so repeating a call does not redraw the
    // state.
    _enabled = enabled;
    if (enabled && !handlesTouches()) {
        handleTouches(true);
        show(UP, _upState, _upFontColor);
    } else if (!enabled && handlesTouches()) {
        handleTouches(false);
        show(DISABLED, _disabledState, _disabledFontColor);
    }
}

std::string Button::text() const { return _field ? _field->text() : std::string(); }

void Button::setText(const std::string& text) {
    if (!text.empty()) {
        if (!_field) {
            createTextField();
            _field->setColor(_upFontColor);
        }
        _field->setText(text);
    } else if (_field) {
        // The label's format goes with it: words set later start again from the defaults, arial at
        // size 12, centred.
        _field->removeFromParent();
        _field.reset();
    }
}

void Button::setFontName(const std::string& font) {
    createTextField();
    // Edits the current format and writes it back whole, so size, weight and alignment survive a
    // change of font; the next three setters work alike.
    TextFormat format = _field->format();
    format.font = font;
    _field->setFormat(format);
}

void Button::setFontSize(int size) {
    createTextField();
    TextFormat format = _field->format();
    format.size = static_cast<float>(size);
    _field->setFormat(format);
}

void Button::setFontBold(bool bold) {
    createTextField();
    TextFormat format = _field->format();
    format.bold = bold;
    _field->setFormat(format);
}

void Button::setTextHAlign(TextAlign align) {
    createTextField();
    TextFormat format = _field->format();
    format.align = align;
    _field->setFormat(format);
}

void Button::setTextVAlign(VerticalAlign align) {
    createTextField();
    _field->setVerticalAlign(align);
}

void Button::setTextBounds(const Rect& bounds) {
    // Stored first, because `createTextField` reads the bounds to size and place the label.
    _textBounds = bounds;
    createTextField();
}

DisplayFilter* Button::textFilter() const { return _field ? _field->filter() : nullptr; }

void Button::setTextFilter(std::shared_ptr<DisplayFilter> filter) {
    if (_field) _field->setFilter(std::move(filter));
}

Container& Button::overlay() {
    if (!_overlay) {
        _overlay = std::make_shared<Container>();
        _content->addChild(_overlay);
    }
    return *_overlay;
}

void Button::onTouch(const TouchEvent& event) {
    updatePointer();
    const Touch* touch = event.touch(*this);
    if (touch == nullptr) {
        // The hovering pointer has left.
        show(UP, _upState, _upFontColor);
    } else if (touch->phase == TouchPhase::Began) {
        if (_currentState != DOWN) show(DOWN, _downState, _downFontColor);
    } else if (touch->phase == TouchPhase::Hover) {
        if (_currentState != OVER) show(OVER, _overState, _overFontColor);
    } else if (touch->phase == TouchPhase::Ended) {
        // Began then Ended goes DOWN, UP and triggers once; an Ended that finds the button already
        // UP is ignored.
        if (_currentState != UP) {
            // The up look comes before the event, so listeners find the button already released.
            show(UP, _upState, _upFontColor);
            dispatchEvent(ButtonEvents::TRIGGERED, true);
        }
    }
    // A `TRIGGERED` listener may have disposed the button during the dispatch above, and then the
    // body must be left alone.
    if (!disposed()) _body->readjustSize();
}

void Button::show(std::string_view state, const std::shared_ptr<Texture>& texture, Rgb color) {
    _currentState = state;
    _body->setTexture(texture);
    if (_field) _field->setColor(color);
}

// Can be called repeatedly: an existing label keeps its words, format and colour, and only its box
// and position are set again from `_textBounds`.
void Button::createTextField() {
    if (!_field) {
        TextFormat format;
        format.font = "arial";
        format.size = 12;
        format.align = TextAlign::Center;
        _field = std::make_shared<TextField>(_textBounds.width, _textBounds.height, std::string(), format);
        _field->setVerticalAlign(VerticalAlign::Center);
        _field->setColor(_upFontColor);
        _field->setTouchable(false);
        _field->setAutoScale(true);
        _content->addChild(_field);
    } else {
        _field->setBoxSize(_textBounds.width, _textBounds.height);
    }
    _field->setPosition(_textBounds.x, _textBounds.y);
}

void Button::dispose() {
    if (disposed()) return;
    handleTouches(false);
    // A new button holds one texture in all four states, which must be released once, not four
    // times. Only textures held now are released, not those a setter replaced earlier.
    button_parts::releaseOnce({_upState, _overState, _downState, _disabledState});
    if (_field) _field->dispose();
    if (filter() != nullptr) setFilter(nullptr);
    Container::dispose();
}

}  // namespace rez

/*
 * Keeps one line of UTF-8 text and a caret counted in bytes, and shows both through a text field
 * and a thin quad that share one sliding container. Touch, typing and key events change the text
 * or the caret, then call refresh, which copies the text to the field, measures up to the caret
 * and shifts the container. Edits by typing or deleting also raise CHANGED. The display parts
 * exist only after start, while text set earlier is kept and shown once they are built.
 */
#include "engine/controls/TextInput.hpp"

#include <algorithm>

#include "engine/controls/TextField.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/drawing/TextLayout.hpp"
#include "engine/text/Utf8.hpp"

namespace rez {

namespace {

constexpr float CARET_WIDTH = 2;
constexpr float CARET_HEIGHT_PER_SIZE = 1.2f;

/// Typed text without line breaks or other control characters: the input holds one line.
std::string printable(const std::string& typed) {
    std::string result;
    for (char byte : typed) {
        // The cast matters: where char is signed, the bytes of multi-byte characters are negative
        // and would be dropped as control characters.
        if (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) result.push_back(byte);
    }
    return result;
}

}  // namespace

TextInput::TextInput(float width, float height, TextFormat format) : _width(width), _height(height), _format(std::move(format)) {
    // The same format measures the caret's position in widthOf, so it must not wrap.
    _format.wrapWidth = 0;
}

void TextInput::start() {
    if (_field) return;
    _hitArea = std::make_shared<Quad>(_width, _height);
    // The line above it takes no touches, so taps reach this box even where the text is short or
    // empty.
    _hitArea->setAlpha(0);  // still touched
    addChild(_hitArea);
    _line = std::make_shared<Container>();
    _line->setTouchable(false);
    addChild(_line);
    _field = std::make_shared<TextField>(_width, _height, _text, _format);
    _field->setAutoSize(TextAutoSize::Horizontal);
    _field->setVerticalAlign(VerticalAlign::Center);
    _line->addChild(_field);
    // A font size of 20 in a box 40 high gives a caret 24 high, placed at y 8.
    const float caretHeight = std::min(_height, _format.size * CARET_HEIGHT_PER_SIZE);
    _caretMark = std::make_shared<Quad>(CARET_WIDTH, caretHeight);
    _caretMark->setY((_height - caretHeight) / 2);
    _caretMark->setVisible(false);
    _line->addChild(_caretMark);
    setClipRect(Rect{0, 0, _width, _height});

    listen(this, DisplayEvents::TOUCH, &TextInput::onTouch);
    listen(this, DisplayEvents::TEXT_INPUT, &TextInput::onText);
    listen(this, DisplayEvents::KEY_DOWN, &TextInput::onKey);
    listen(this, DisplayEvents::FOCUS_CHANGED, &TextInput::onFocus);
    refresh();
}

// Puts the caret at the end and raises no CHANGED; the character limit is not applied here.
void TextInput::setText(std::string text) {
    _text = printable(text);
    _caret = _text.size();
    refresh();
}

Rgb TextInput::color() const { return _field ? _field->color() : 0xFFFFFF; }

void TextInput::setColor(Rgb color) {
    if (_field) _field->setColor(color);
    if (_caretMark) _caretMark->setColor(color);
}

bool TextInput::focused() const {
    const Stage* s = stage();
    return s != nullptr && s->focus() == this;
}

void TextInput::setFocused(bool focused) {
    Stage* s = stage();
    if (s == nullptr) return;
    if (focused) {
        // Giving up focus clears it only when this input holds it, so another object's focus is
        // left alone.
        s->setFocus(this);
    } else if (s->focus() == this) {
        s->setFocus(nullptr);
    }
}

void TextInput::onTouch(const TouchEvent& event) {
    if (const Touch* ended = event.touch(*this, TouchPhase::Ended)) {
        const Point local = ended->location(*this);
        if (Rect{0, 0, _width, _height}.contains(local)) {
            setFocused(true);
            // The caret goes to the character boundary nearest the tap.
            const float target = local.x + _scroll;
            std::size_t best = 0;
            // The start of the text is the first candidate, at distance target. With later
            // boundaries at 10 and 22, a target of 17 gives distances 17, 7 and 5, so the caret
            // goes to 22. On a tie the earlier boundary stays.
            float bestDistance = target;
            for (std::size_t at = nextUtf8Boundary(_text, 0); at <= _text.size() && !_text.empty();
                 at = nextUtf8Boundary(_text, at)) {
                const float distance = std::abs(widthOf(at) - target);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = at;
                }
                // The loop condition admits the end of the text, so the search has to stop here
                // once that is measured.
                if (at == _text.size()) break;
            }
            _caret = best;
            refresh();
        }
    }
}

void TextInput::onText(const TextInputEvent& event) { insert(event.text); }

void TextInput::insert(const std::string& typed) {
    std::string clean = printable(typed);
    if (_maxChars > 0) {
        // Text already over the limit leaves no room instead of wrapping the unsigned subtraction.
        // With a limit of 5 and 3 characters present, the first 2 typed are kept, cut between
        // whole characters.
        const std::size_t room = _maxChars > utf8Length(_text) ? _maxChars - utf8Length(_text) : 0;
        std::size_t end = 0;
        for (std::size_t taken = 0; end < clean.size() && taken < room; ++taken) end = nextUtf8Boundary(clean, end);
        clean.resize(end);
    }
    if (clean.empty()) return;
    _text.insert(_caret, clean);
    _caret += clean.size();
    refresh();
    dispatchEvent(TextInputEvents::CHANGED, _text, true);
}

void TextInput::onKey(const KeyEvent& event) {
    switch (event.key) {
        case Key::Backspace:
            if (_caret > 0) {
                // Removes a whole character: after a two-byte letter the caret moves back by 2.
                const std::size_t from = previousUtf8Boundary(_text, _caret);
                _text.erase(from, _caret - from);
                _caret = from;
                refresh();
                dispatchEvent(TextInputEvents::CHANGED, _text, true);
            }
            break;
        case Key::Delete:
            if (_caret < _text.size()) {
                _text.erase(_caret, nextUtf8Boundary(_text, _caret) - _caret);
                refresh();
                dispatchEvent(TextInputEvents::CHANGED, _text, true);
            }
            break;
        case Key::Left:
            _caret = previousUtf8Boundary(_text, _caret);
            refresh();
            break;
        case Key::Right:
            _caret = nextUtf8Boundary(_text, _caret);
            refresh();
            break;
        case Key::Home:
            _caret = 0;
            refresh();
            break;
        case Key::End:
            _caret = _text.size();
            refresh();
            break;
        case Key::Enter: dispatchEvent(TextInputEvents::ENTERED, _text, true); break;
        case Key::Tab:
        case Key::Other: break;
    }
}

void TextInput::onFocus(const bool& focused) {
    if (_caretMark) _caretMark->setVisible(focused);
}

// Lays out the text's first bytes afresh on each call; the count should fall on a character
// boundary.
float TextInput::widthOf(std::size_t bytes) const {
    if (bytes == 0) return 0;
    const TextLayout layout(std::string_view(_text).substr(0, bytes), _format);
    return layout.bounds().right();
}

// Has to follow each change of the text or caret, or the display and scroll go stale.
void TextInput::refresh() {
    if (!_field) return;
    _field->setText(_text);
    const float caretX = widthOf(_caret);
    const float lineWidth = _caret == _text.size() ? caretX : widthOf(_text.size());
    // Slide the line so that the caret stays inside the box.
    if (caretX - _scroll > _width - CARET_WIDTH) _scroll = caretX - (_width - CARET_WIDTH);
    if (caretX - _scroll < 0) _scroll = caretX;
    // After a deletion, pulls the line right to fill space freed at its end. In a box 100 wide, 98
    // is usable: a line of 120 scrolled by 52 goes back to 22, and one shorter than 98 to 0.
    if (lineWidth - _scroll < _width - CARET_WIDTH) _scroll = std::max(0.0f, lineWidth - (_width - CARET_WIDTH));
    _line->setX(-_scroll);
    // The mark is a child of the line, so the scroll is not subtracted again.
    _caretMark->setX(caretX);
}

void TextInput::dispose() {
    if (disposed()) return;
    // Focus is dropped before the base class disposes, since setFocused does nothing without a
    // stage.
    setFocused(false);
    Container::dispose();
}

}  // namespace rez

/*
 * Lays out a dialog from plain quads and text fields, in screen coordinates worked out once from
 * the screen size and the number of lines. build() stacks the backdrop, frame, panel and band,
 * then walks down the panel to place the title, the lines and the row of buttons. Each button
 * carries its outcome's callback and is also kept in _buttons, where button() finds it by label.
 */
#include "standins/StandInSheet.hpp"

#include <algorithm>
#include <utility>

#include "engine/controls/TextField.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Touch.hpp"

namespace rez {

namespace {

constexpr Rgb BACKDROP = 0x000000;
constexpr float BACKDROP_ALPHA = 0.6f;
constexpr Rgb PANEL = 0xF7F5F0;
constexpr Rgb FRAME = 0x3A3A3A;
constexpr Rgb BAND = 0xF2C200;
constexpr Rgb BAND_TEXT = 0x1E1A24;
constexpr Rgb TITLE_TEXT = 0x1E1A24;
constexpr Rgb BODY_TEXT = 0x4A4650;
constexpr Rgb BUTTON_TEXT = 0xFFFFFF;

constexpr float FRAME_WIDTH = 2;
constexpr float BAND_HEIGHT = 30;
constexpr float PADDING = 22;
constexpr float TITLE_HEIGHT = 30;
constexpr float LINE_HEIGHT = 22;
constexpr float GAP = 14;
constexpr float BUTTON_GAP = 12;

constexpr float BAND_SIZE = 13;
constexpr float TITLE_SIZE = 20;
constexpr float BODY_SIZE = 14;
constexpr float BUTTON_SIZE = 15;

Rgb colorOf(StandInSheet::Tone tone) {
    switch (tone) {
        case StandInSheet::Tone::Confirm: return 0x2F8F3A;
        case StandInSheet::Tone::Fail: return 0xB8322A;
        case StandInSheet::Tone::Neutral: break;
    }
    // Neutral leaves the switch and takes this grey, as would a value outside the enum.
    return 0x6B6870;
}

std::shared_ptr<TextField> text(float width, float height, const std::string& words, float size, bool bold, TextAlign align,
                                Rgb color) {
    TextFormat format;
    format.size = size;
    format.bold = bold;
    format.align = align;
    auto field = std::make_shared<TextField>(width, height, words, format);
    field->setVerticalAlign(VerticalAlign::Center);
    field->setColor(color);
    // The words take no touches themselves, so a press on a button's label goes to the button's
    // quad below it.
    field->setTouchable(false);
    return field;
}

std::shared_ptr<Quad> quad(float x, float y, float width, float height, Rgb color) {
    auto shape = std::make_shared<Quad>(width, height, color);
    shape->setPosition(x, y);
    return shape;
}

}  // namespace

StandInSheet::StandInSheet(float screenWidth, float screenHeight, const std::string& service, const std::string& title,
                           const std::vector<std::string>& lines, std::vector<Outcome> outcomes)
    : _screenWidth(screenWidth),
      _screenHeight(screenHeight),
      _service(service),
      _title(title),
      _lines(lines),
      _outcomes(std::move(outcomes)) {}

// Call it once: a second call would add every part again and list each button twice.
void StandInSheet::build() {
    auto backdrop = quad(0, 0, _screenWidth, _screenHeight, BACKDROP);
    backdrop->setAlpha(BACKDROP_ALPHA);
    addChild(backdrop);

    const float linesHeight = static_cast<float>(_lines.size()) * LINE_HEIGHT;
    // Must add up the same steps that y takes below. With two lines it is 30 + 22 + 30 + 14 + 44 +
    // 14 + 44 + 22 = 220.
    const float height = BAND_HEIGHT + PADDING + TITLE_HEIGHT + GAP + linesHeight + GAP + BUTTON_HEIGHT + PADDING;
    // On a screen 1000 wide the panel starts at (1000 - 460) / 2 = 270. On one 400 wide the result
    // would be -30, so it is held at 0 and the panel runs over the right edge instead.
    const float left = std::max(0.0f, (_screenWidth - PANEL_WIDTH) / 2);
    const float top = std::max(0.0f, (_screenHeight - height) / 2);
    const float inner = PANEL_WIDTH - 2 * PADDING;

    // Later children cover earlier ones: the panel hides all of this quad but a rim of
    // FRAME_WIDTH, and the band then covers the panel's top.
    addChild(quad(left - FRAME_WIDTH, top - FRAME_WIDTH, PANEL_WIDTH + 2 * FRAME_WIDTH, height + 2 * FRAME_WIDTH, FRAME));
    addChild(quad(left, top, PANEL_WIDTH, height, PANEL));
    addChild(quad(left, top, PANEL_WIDTH, BAND_HEIGHT, BAND));
    auto band = text(PANEL_WIDTH, BAND_HEIGHT, "TEST  \u00b7  " + _service + " stand-in  \u00b7  not the real service", BAND_SIZE,
                     true, TextAlign::Center, BAND_TEXT);
    band->setPosition(left, top);
    addChild(band);

    // With top at 0 and two lines, the title sits at 52, the lines at 96 and 118, and the buttons
    // at 154, which leaves PADDING below them.
    float y = top + BAND_HEIGHT + PADDING;
    auto title = text(inner, TITLE_HEIGHT, _title, TITLE_SIZE, true, TextAlign::Center, TITLE_TEXT);
    title->setPosition(left + PADDING, y);
    addChild(title);
    y += TITLE_HEIGHT + GAP;
    for (const std::string& line : _lines) {
        auto field = text(inner, LINE_HEIGHT, line, BODY_SIZE, false, TextAlign::Center, BODY_TEXT);
        field->setPosition(left + PADDING, y);
        addChild(field);
        y += LINE_HEIGHT;
    }
    y += GAP;

    const float count = static_cast<float>(_outcomes.size());
    // The buttons share the inner width of 416 equally: three of them get (416 - 24) / 3, about
    // 130.7 each. Without outcomes the division is skipped.
    const float buttonWidth = count > 0 ? (inner - (count - 1) * BUTTON_GAP) / count : 0;
    float x = left + PADDING;
    for (const Outcome& outcome : _outcomes) {
        auto button = makeButton(outcome, buttonWidth);
        button->setPosition(x, y);
        addChild(button);
        _buttons.push_back(button);
        x += buttonWidth + BUTTON_GAP;
    }
}

std::shared_ptr<DisplayObject> StandInSheet::makeButton(const Outcome& outcome, float width) {
    auto button = std::make_shared<Container>();
    button->setName(outcome.label);
    button->addChild(quad(0, 0, width, BUTTON_HEIGHT, colorOf(outcome.tone)));
    button->addChild(text(width, BUTTON_HEIGHT, outcome.label, BUTTON_SIZE, true, TextAlign::Center, BUTTON_TEXT));
    button->setHandCursor(true);
    // A press counts when the finger is lifted over the button it went down on.
    button->listen(*this, DisplayEvents::TOUCH, [raw = button.get(), choose = outcome.choose](const TouchEvent& event) {
        const Touch* touch = event.touch(*raw, TouchPhase::Ended);
        if (touch == nullptr) return;
        // Bounds and touch are both taken in the button's own coordinates, so its place on the
        // sheet does not matter. The pointer is raw because a shared one, held by the button's own
        // listener, would keep the button alive.
        if (raw->bounds(raw).contains(touch->location(*raw))) choose();
    });
    return button;
}

// Finds nothing before build() has run. If two outcomes share a label, the first one is returned.
std::shared_ptr<DisplayObject> StandInSheet::button(const std::string& label) const {
    for (const auto& button : _buttons)
        if (button->name() == label) return button;
    return nullptr;
}

}  // namespace rez

/*
 * Collects log and printed lines in a bounded queue and draws the newest of them on a panel. Every
 * line passes through `print`, which flattens it, drops the oldest beyond the limit and redraws
 * only while the panel is on the stage. The panel is built at the first `show` and kept through
 * `hide`, so its size and row count stay those of the stage at that moment.
 */
#include "platform/utils/common/DebugConsole.hpp"

#include <algorithm>
#include <cmath>

#include "engine/controls/TextField.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr Rgb PANEL_COLOR = 0x120822;
constexpr float PANEL_ALPHA = 0.78f;
constexpr Rgb TEXT_COLOR = 0xE8F4D8;
constexpr float PADDING = 12;
constexpr float LINE_HEIGHT = 1.3f;  // of the font size
constexpr float MIN_FONT_SIZE = 11;
constexpr float ROWS_PER_SCREEN = 44;  // the font follows the stage's height
// Lines longer than a panel can show are cut, so that a huge one cannot make a huge texture.
constexpr std::size_t LONGEST_LINE = 400;

// Breaks become blanks because `refresh` counts one kept line as one row and joins rows with its
// own breaks.
std::string oneLine(std::string_view text) {
    std::string line(text.substr(0, LONGEST_LINE));
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return line;
}

}  // namespace

DebugConsole::DebugConsole(Stage& stage) : _stage(stage) {}

DebugConsole::~DebugConsole() {
    if (_view) _view->removeFromParent(true);
}

void DebugConsole::start() { Logging::events().listen(this, LoggingEvent::LINE_WRITTEN, &DebugConsole::onLogLine); }

void DebugConsole::onLogLine(const LogLine& line) { print(line.levelName + " " + line.loggerName + " " + line.text); }

void DebugConsole::print(std::string_view line) {
    _lines.push_back(oneLine(line));
    while (_lines.size() > KEPT_LINES) _lines.pop_front();
    // While hidden only the queue grows; `show` catches up. The test also keeps `refresh` from
    // running before `build` has made the text field.
    if (shown()) refresh();
}

bool DebugConsole::shown() const { return _view && _view->parent() != nullptr; }

void DebugConsole::show() {
    if (!_view) build();
    // Beneath what else the overlay holds, such as the statistics panel.
    if (!shown()) _stage.overlay().addChildAt(_view, 0);
    refresh();
}

void DebugConsole::hide() {
    if (shown()) _view->removeFromParent();
}

void DebugConsole::build() {
    const auto width = static_cast<float>(_stage.stageWidth());
    const float height = std::floor(static_cast<float>(_stage.stageHeight()) * (1 - FREE_BOTTOM));
    const float fontSize = std::max(MIN_FONT_SIZE, std::floor(static_cast<float>(_stage.stageHeight()) / ROWS_PER_SCREEN));
    // A stage 1136 high gives a panel of 1022 and a font of 25, so (1022 - 24) / 32.5 = 30.7 makes
    // 30 rows. At least one row remains on a tiny stage.
    _rows = static_cast<std::size_t>(std::max(1.0f, std::floor((height - 2 * PADDING) / (fontSize * LINE_HEIGHT))));

    _view = std::make_shared<Container>();
    _view->setTouchable(false);
    auto panel = std::make_shared<Quad>(width, height, PANEL_COLOR);
    panel->setAlpha(PANEL_ALPHA);
    _view->addChild(panel);

    TextFormat format;
    format.font = "arial";
    format.size = fontSize;
    _text = std::make_shared<TextField>(width - 2 * PADDING, height - 2 * PADDING, std::string(), format);
    _text->setPosition(PADDING, PADDING);
    // Text rests on the lower edge, so the newest line keeps its place while the panel is not yet
    // full.
    _text->setVerticalAlign(VerticalAlign::Bottom);
    _text->setColor(TEXT_COLOR);
    _view->addChild(_text);
}

std::string DebugConsole::shownText() const { return _text ? _text->text() : std::string(); }

void DebugConsole::refresh() {
    // With 500 lines and 30 rows it starts at 470. The comparison comes first because the unsigned
    // difference would wrap with fewer lines than rows.
    const std::size_t first = _lines.size() > _rows ? _lines.size() - _rows : 0;
    std::string text;
    for (std::size_t i = first; i < _lines.size(); ++i) {
        if (!text.empty()) text += '\n';
        text += _lines[i];
    }
    _text->setText(std::move(text));
}

}  // namespace rez

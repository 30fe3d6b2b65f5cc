/*
 * Shows a panel of counters, written in dots that are drawn as quads. `start` puts a
 * `StatsCounter` on the clock, which calls `countFrame` for each frame; every half second or so
 * that turns the collected frames into a rate and reads the memory again. `render` builds the
 * lines from these figures and the renderer's last frame, then draws the panel and the text over
 * it. The counter refers to the panel only weakly, so it does not keep it alive.
 */
#include "engine/display/StatsDisplay.hpp"

#include <fmt/format.h>

#include "engine/device/DeviceFacts.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {

constexpr int GLYPH_WIDTH = 3;
constexpr int GLYPH_HEIGHT = 5;
constexpr float DOT = 2.0f;  // stage pixels to one dot of a glyph
constexpr float PADDING = 4.0f;
constexpr float LINE_GAP = 2.0f;
constexpr int COLUMNS = 12;
constexpr double SAMPLE_SECONDS = 0.5;
constexpr Rgb TEXT_COLOR = 0xFFFFFF;
constexpr Rgb PANEL_COLOR = 0x000000;
constexpr float PANEL_ALPHA = 0.6f;
constexpr std::uint64_t MEGABYTE = 1024 * 1024;

/// Five rows of three dots, top row in the highest bits.
constexpr std::uint16_t glyph(char c) {
    switch (c) {
        case '0': return 0b111'101'101'101'111;
        // Read row by row from the top: 010 lights the middle dot, 110 the left two, 010 twice the
        // stem, and 111 the whole foot.
        case '1': return 0b010'110'010'010'111;
        case '2': return 0b111'001'111'100'111;
        case '3': return 0b111'001'011'001'111;
        case '4': return 0b101'101'111'001'001;
        case '5': return 0b111'100'111'001'111;
        case '6': return 0b111'100'111'101'111;
        case '7': return 0b111'001'010'010'010;
        case '8': return 0b111'101'111'101'111;
        case '9': return 0b111'101'111'001'111;
        case 'A': return 0b010'101'111'101'101;
        case 'B': return 0b110'101'110'101'110;
        case 'D': return 0b110'101'101'101'110;
        case 'E': return 0b111'100'111'100'111;
        case 'F': return 0b111'100'110'100'100;
        case 'J': return 0b001'001'001'101'010;
        case 'M': return 0b101'111'111'101'101;
        case 'O': return 0b010'101'101'101'010;
        case 'P': return 0b110'101'110'100'100;
        case 'Q': return 0b010'101'101'110'011;
        case 'R': return 0b110'101'110'101'101;
        case 'S': return 0b011'100'010'001'110;
        case 'U': return 0b101'101'101'101'111;
        case 'W': return 0b101'101'101'111'101;
        // Characters without a pattern, such as the space in "FPS 60", light no dots, but
        // `drawText` still moves on by a full cell.
        default: return 0;
    }
}

void addRect(Renderer& renderer, const Matrix& m, float l, float t, float r, float b, std::uint32_t color, BlendMode blend) {
    Vertex* corners = renderer.appendQuad(nullptr, blend);
    if (corners == nullptr) return;
    writeCorners(corners, m, Rect{l, t, r - l, b - t}, 0.5f, 0.5f, 0.5f, 0.5f, color);
}

/// Advances the panel once a frame, for as long as the panel lives.
class StatsCounter final : public Animatable {
public:
    // The display must already be held by a shared pointer; otherwise `_alive` is empty from the
    // start and the counter is finished at once.
    explicit StatsCounter(StatsDisplay& display) : _display(&display), _owner(display), _alive(display.weak_from_this()) {}
    void advanceTime(double seconds) override {
        // `_display` is a plain pointer, so it may be used only after `finished` has shown that
        // the panel is still there.
        if (!finished()) _display->countFrame(seconds);
    }
    bool finished() const override { return !_owner.alive() || _alive.expired(); }
    const void* target() const override { return _display; }

private:
    StatsDisplay* _display;
    OwnerLink _owner;
    std::weak_ptr<DisplayObject> _alive;
};

}  // namespace

std::shared_ptr<StatsDisplay> StatsDisplay::showOn(Stage& stage, FrameClock& clock) {
    auto display = std::make_shared<StatsDisplay>();
    stage.overlay().addChild(display);
    display->start(clock);
    return display;
}

void StatsDisplay::start(FrameClock& clock) {
    // Read once up front, so that the panel does not show 0 megabytes until the first sample is
    // complete.
    _memoryMegabytes = DeviceFacts::residentMemoryBytes() / MEGABYTE;
    clock.add(std::make_shared<StatsCounter>(*this));
}

void StatsDisplay::countFrame(double seconds) {
    _sampleTime += seconds;
    ++_sampleFrames;
    if (_sampleTime < SAMPLE_SECONDS - 1e-9) return;  // frame times summed in binary fall a hair short
    // Divides by the time that really passed, which may exceed the sample length, and rounds to
    // the nearest: 30 frames in 0.51 seconds are 58.8, shown as 59.
    const int fps = static_cast<int>(_sampleFrames / _sampleTime + 0.5);
    _sampleTime = 0;
    _sampleFrames = 0;
    const std::uint64_t memory = DeviceFacts::residentMemoryBytes() / MEGABYTE;
    // The scene is marked only when a figure shown has changed, so a steady rate causes no
    // redrawing by itself.
    if (fps != _fps || memory != _memoryMegabytes) {
        _fps = fps;
        _memoryMegabytes = memory;
        markSceneChanged();
    }
}

Rect StatsDisplay::bounds(const DisplayObject* space) const {
    // Twelve columns of 8 pixels and two paddings make 104. The height is 66: five lines of 12 and
    // the paddings, less the gap after the last line.
    const float width = PADDING * 2 + COLUMNS * (GLYPH_WIDTH + 1) * DOT;
    const float height = PADDING * 2 + static_cast<float>(_lines.size()) * (GLYPH_HEIGHT * DOT + LINE_GAP) - LINE_GAP;
    return transformTo(space).transformRect(Rect{0, 0, width, height});
}

void StatsDisplay::drawText(Renderer& renderer, const Matrix& m, float x, float y, const std::string& text, std::uint32_t color,
                            BlendMode blend) {
    for (char c : text) {
        const std::uint16_t dots = glyph(c);
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            // The top row sits highest, so row 0 shifts by 12 bits and row 4 by none, leaving
            // three bits with the left dot as the highest.
            const int bits = (dots >> ((GLYPH_HEIGHT - 1 - row) * GLYPH_WIDTH)) & 0b111;
            // One quad for each run of lit dots in the row.
            for (int column = 0; column < GLYPH_WIDTH;) {
                if ((bits & (1 << (GLYPH_WIDTH - 1 - column))) == 0) {
                    ++column;
                    continue;
                }
                // `end` stops one past the last lit dot: a row of 111 becomes one quad, while 101
                // becomes two.
                int end = column;
                while (end < GLYPH_WIDTH && (bits & (1 << (GLYPH_WIDTH - 1 - end))) != 0) ++end;
                const float l = x + static_cast<float>(column) * DOT, t = y + static_cast<float>(row) * DOT;
                const float r = x + static_cast<float>(end) * DOT, b = t + DOT;
                addRect(renderer, m, l, t, r, b, color, blend);
                column = end;
            }
        }
        x += (GLYPH_WIDTH + 1) * DOT;
    }
}

void StatsDisplay::render(Renderer& renderer, const RenderState& state) {
    // The frame being drawn is not complete yet, so the counts shown are those of the one before.
    const RenderStats& last = renderer.lastFrameStats();
    _lines = {fmt::format("FPS {}", _fps), fmt::format("DRAW {}", last.drawCalls), fmt::format("QUAD {}", last.quads),
              fmt::format("OBJ {}", last.displayObjects), fmt::format("MEM {}M", _memoryMegabytes)};
    const Matrix& m = state.matrix;
    // Asked for in the panel's own space, because `addRect` applies the matrix to the corners
    // afterwards.
    const Rect panel = bounds(this);
    const std::uint32_t panelColor = premultipliedColor(PANEL_COLOR, PANEL_ALPHA * state.alpha);
    addRect(renderer, m, panel.x, panel.y, panel.right(), panel.bottom(), panelColor, state.blend);
    const std::uint32_t textColor = premultipliedColor(TEXT_COLOR, state.alpha);
    float y = PADDING;
    for (const std::string& line : _lines) {
        drawText(renderer, m, PADDING, y, line, textColor, state.blend);
        y += GLYPH_HEIGHT * DOT + LINE_GAP;
    }
}

}  // namespace rez

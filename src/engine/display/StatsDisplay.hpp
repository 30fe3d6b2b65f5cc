#pragma once

#include <array>
#include <string>

#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayObject.hpp"

namespace rez {

class Stage;

/// A small panel of the renderer's counters: frames per second, draw calls, quads and display
/// objects of the last frame, and the memory the process holds, in megabytes. It draws its letters
/// itself, from a built-in pixel pattern, with quads.
class StatsDisplay : public DisplayObject {
public:
    /// Puts a panel at the top left of the stage's overlay layer, counting frames on `clock`.
    static std::shared_ptr<StatsDisplay> showOn(Stage& stage, FrameClock& clock);

    /// Starts counting frames on `clock`; the counting ends with this panel.
    void start(FrameClock& clock);

    int framesPerSecond() const { return _fps; }
    /// The resident memory at the last sample, in whole megabytes.
    std::uint64_t memoryMegabytes() const { return _memoryMegabytes; }
    /// The lines shown, as last drawn.
    const std::array<std::string, 5>& lines() const { return _lines; }

    Rect bounds(const DisplayObject* space) const override;
    void render(Renderer& renderer, const RenderState& state) override;

    /// Counts one frame of `seconds`; the clock calls it.
    void countFrame(double seconds);

private:
    static void drawText(Renderer& renderer, const Matrix& m, float x, float y, const std::string& text, std::uint32_t color,
                         BlendMode blend);

    std::array<std::string, 5> _lines;
    double _sampleTime = 0;
    int _sampleFrames = 0;
    int _fps = 0;
    std::uint64_t _memoryMegabytes = 0;
};

}  // namespace rez

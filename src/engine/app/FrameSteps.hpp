#pragma once

#include <functional>
#include <vector>

namespace rez {

class FrameClock;
class FramePump;
class WallClock;

/// The work of one frame that does not need a window, in its fixed order: other threads' log lines, replies, wall
/// timers, the frame clock, bound values; drawing comes between `advance` and `release`. The game loop runs it with
/// a window, scenarios run it on virtual time.
class FrameSteps {
public:
    FrameSteps(FrameClock& frameClock, WallClock& wallClock) : _frameClock(frameClock), _wallClock(wallClock) {}

    void addPump(FramePump& pump) { _pumps.push_back(&pump); }
    /// Runs after the frame clock, before drawing: the wiring delivers bound values here.
    void setAfterClock(std::function<void()> hook) { _afterClock = std::move(hook); }

    /// Everything before drawing, `seconds` of frame time; each step inside the error boundary.
    void advance(double seconds);
    /// Lets go of what was dropped during the frame.
    static void release();
    /// Whether a pump has work under way: replies or files that will come without input.
    bool pumping() const;

private:
    FrameClock& _frameClock;
    WallClock& _wallClock;
    std::vector<FramePump*> _pumps;
    std::function<void()> _afterClock;
};

}  // namespace rez

#include "engine/app/FrameSteps.hpp"

#include <algorithm>

#include "engine/app/FramePump.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/ErrorBoundary.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/core/WallClock.hpp"

namespace rez {

void FrameSteps::advance(double seconds) {
    // What other threads logged since the last frame reaches the game's log here, on its own thread.
    ErrorBoundary::guard("log lines", [] { EngineLog::deliverPending(); });
    for (FramePump* pump : _pumps) ErrorBoundary::guard("replies", [pump] { pump->poll(); });
    ErrorBoundary::guard("timers", [&] { _wallClock.runDue(); });
    ErrorBoundary::guard("frame clock", [&] { _frameClock.advanceTime(seconds); });
    if (_afterClock) ErrorBoundary::guard("bound values", _afterClock);
}

void FrameSteps::release() { ReleasePool::drain(); }

bool FrameSteps::pumping() const {
    return std::any_of(_pumps.begin(), _pumps.end(), [](const FramePump* pump) { return pump->busy(); });
}

}  // namespace rez

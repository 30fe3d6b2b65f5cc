#pragma once

namespace rez {

/// The match moments that the stuck detection tracks ("UserTrackingController").
class IMatchTracking {
public:
    virtual ~IMatchTracking() = default;

    virtual void playerStuckChanged(bool stuck) = 0;
    virtual void endGameTimerStarted() = 0;
    virtual void endGameTimerPaused() = 0;
    virtual void endGameTimerEnded() = 0;
};

}  // namespace rez

#pragma once

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"

namespace rez {

class ServerApiService;

/// Asks the back end every few seconds whether it answers, for a screen that waits offline and sends nothing of its
/// own. The connectivity flag moves only on an answer, so after a reply that never came, or a refused login that
/// left no session to poll with, nothing else would bring the next report and the screen would stay offline for good.
class BackEndProbe {
public:
    /// The pause between two probes.
    static constexpr WallClock::Milliseconds PERIOD_MS = 5000;

    /// Probes while `wanted` holds and stops when it no longer does; a call while probing keeps the running timer.
    void follow(bool wanted, WallClock& clock, ServerApiService& api);

private:
    Owner _timer;
    bool _probing = false;
};

}  // namespace rez

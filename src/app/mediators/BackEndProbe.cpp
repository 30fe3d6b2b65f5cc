#include "app/mediators/BackEndProbe.hpp"

#include <utility>

#include "platform/services/serverapi/ServerApiService.hpp"

namespace rez {

void BackEndProbe::follow(bool wanted, WallClock& clock, ServerApiService& api) {
    if (!wanted) {
        _timer.endRegistrations();
        _probing = false;
        return;
    }
    if (std::exchange(_probing, true)) return;
    // Every answer of the probe is a connectivity report, whether or not it differs from the last one.
    clock.setInterval(_timer, PERIOD_MS, [&api] { api.assetLoadingPoling(); });
}

}  // namespace rez

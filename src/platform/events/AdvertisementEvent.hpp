#pragma once

#include <string>

#include "engine/core/Event.hpp"

namespace rez {

/// Whether a rewarded video can be had now: one is loaded ("adv_loaded"), or one may be watched ("adv_ready").
struct AdvReadiness {
    bool isReady = false;
};

/// A rewarded video has ended: watched to the end or not, and the transaction id it was played under.
struct AdvCompletion {
    bool wasSuccessfulView = false;
    std::string transactionID;
};

/// The rewarded-video events, raised on the global dispatcher.
namespace AdvertisementEvent {
inline constexpr Event<AdvReadiness> ADV_LOADED{"adv_loaded"};
inline constexpr Event<AdvCompletion> ADV_COMPLETE{"adv_complete"};
inline constexpr Event<> ADV_STARTED{"adv_started"};
inline constexpr Event<AdvReadiness> ADV_READY{"adv_ready"};

/// Every event above, in the order of the catalogue.
inline constexpr EventName ALL[] = {ADV_LOADED, ADV_COMPLETE, ADV_STARTED, ADV_READY};
}  // namespace AdvertisementEvent

}  // namespace rez

#include "app/controllers/MobileNoNetworkController.hpp"

#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"

namespace rez {

SupervisedPopups MobileNoNetworkController::devicePopups() {
    // The result scenes are not part of the game yet: until they are, a redirect never waits.
    SupervisedPopups popups;
    popups.liveCountdown = &BettingLiveCountdownPopup::CLASS;
    return popups;
}

MobileNoNetworkController::MobileNoNetworkController() : NoNetworkController(devicePopups()) {}

MobileNoNetworkController::~MobileNoNetworkController() = default;

}  // namespace rez

#include "app/controllers/MobileNoNetworkController.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"

namespace rez {

SupervisedPopups MobileNoNetworkController::devicePopups() {
    // The live countdown and the result scenes are not part of the game yet: until they are, no popup on screen
    // is taken for one, and a redirect never waits.
    return SupervisedPopups{};
}

MobileNoNetworkController::MobileNoNetworkController() : NoNetworkController(devicePopups()) {}

MobileNoNetworkController::~MobileNoNetworkController() = default;

}  // namespace rez

/*
 * Supplies the base supervision with the popup classes it compares the popup on screen against;
 * all reactions stay in the base.
 */
#include "app/controllers/MobileNoNetworkController.hpp"

#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/popups/collections/CollectionPopup.hpp"
#include "app/views/common/popups/collections/CollectionRewardPopup.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"

namespace rez {

SupervisedPopups MobileNoNetworkController::devicePopups() {
    SupervisedPopups popups;
    // With this popup up, a lost connection redirects without checking that the match has ended.
    popups.liveCountdown = &BettingLiveCountdownPopup::CLASS;
    popups.endGameSequence = &EndGameSequence::CLASS;
    // A popup missing here holds no redirect back: processDialog would remove it at once.
    popups.matchEndPopups = {&CollectionPopup::CLASS, &CollectionRewardPopup::CLASS, &LevelUpPopup::CLASS};
    return popups;
}

// Runs before the base exists, which works because devicePopups is static.
MobileNoNetworkController::MobileNoNetworkController() : NoNetworkController(devicePopups()) {}

MobileNoNetworkController::~MobileNoNetworkController() = default;

}  // namespace rez

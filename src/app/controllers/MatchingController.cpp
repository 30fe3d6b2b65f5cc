/*
 * Holds a search for an opponent as a handful of flags and one timer, which the event handlers set
 * and checkForReasonToContinueMatching reads. startMatching resets the flags, arms the watchdog
 * and sends the request; a found opponent or an ended search stops the watchdog. A relogin, a
 * return to the foreground and the watchdog's expiry each run the decision, which ends the search
 * with the redirect dialog, calls startMatching again or leaves things alone. A configuration that
 * becomes ready is a separate way to a restart and does not pass through that decision.
 */
#include "app/controllers/MatchingController.hpp"

#include "app/enums/PopupPriorityEnum.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/IMatchingApi.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

/// The redirect dialog drops the waiting requests below this priority; those above stay.
constexpr int KEPT_QUEUE_PRIORITY = 1;

}  // namespace

MatchingController::MatchingController()
    : _log(Logging::getLogger<MatchingController>()),
      _events(this),
      _clock(this),
      _api(this, "ApiService"),
      _match(this, "MatchManager"),
      _popupManager(this, "PopupManager"),
      _popupProvider(this, "PopupProvider"),
      _boundConnected(this, "NetworkManager", &IConnectivity::isConnected, &MatchingController::setConnected),
      _boundConfigReady(this, "ConfigManager", &AppConfigManager::configReady, &MatchingController::setConfigReady) {}

MatchingController::~MatchingController() = default;

void MatchingController::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::START_MATCHING_SUCCESS, &MatchingController::onStartMatchingSuccess);
    events.listen(this, PlatformEvent::START_MATCHING_FAILED, &MatchingController::onStartMatchingFailed);
    events.listen(this, PlatformEvent::FINISH_MATCHING_SUCCESS, &MatchingController::onFinishMatchingSuccess);
    events.listen(this, PlatformEvent::FINISH_MATCHING_FAILED, &MatchingController::onFinishMatchingFailed);
    events.listen(this, PlatformEvent::SERVICE_RELOGIN_SUCCESS, &MatchingController::onRelogin);
    events.listen(this, PlatformEvent::GUEST_RELOGIN_SUCCESS, &MatchingController::onRelogin);
    events.listen(this, PlatformEvent::SUITABLE_MATCHING_FOUND, &MatchingController::onSuitableMatchFound);
    events.listen(this, PlatformEvent::MATCHING_FINISHED, &MatchingController::onMatchingFinished);
    events.listen(this, PlatformEvent::APP_DEACTIVATE, &MatchingController::onAppDeactivate);
    events.listen(this, PlatformEvent::APP_ACTIVATE, &MatchingController::onAppActivate);
}

void MatchingController::preDestroy() {
    // Both this test and the one on the clock in stopWatchdog let teardown run when the dependency
    // is not set.
    if (_events) _events->unlistenAll(*this);
    stopWatchdog();
}

void MatchingController::startMatching(int locationId) {
    // Flags and watchdog are set before the request goes out, so an answer handled during the call
    // would find the new state and could still stop the timer. Clearing the relogin and timeout
    // flags keeps a reason left by the previous attempt from ending or repeating this one.
    _isMatchingStarted = true;
    _isMatchingFound = false;
    _isReloginDuringMatching = false;
    _isMatchingFailedByTimeout = false;
    restartWatchdog();
    logState("startMatching");
    _api->startMatching(locationId);
}

bool MatchingController::isWatchdogRunning() const { return _clock && _clock->pending(_matchingFailedTimer); }

// The back end's answers and events.

void MatchingController::onStartMatchingSuccess() {
    // The watchdog is left alone: its 90 seconds count from the request, not from this
    // confirmation.
    _isMatchingStarted = true;
    _isMatchingFound = false;
    logState("onStartMatchingSuccess");
}

void MatchingController::onStartMatchingFailed() {
    _isMatchingStarted = false;
    _isMatchingFound = false;
    stopWatchdog();
    logState("onStartMatchingFailed");
}

void MatchingController::onFinishMatchingSuccess() {
    _isMatchingStarted = false;
    _isMatchingFound = false;
    stopWatchdog();
    logState("onFinishMatchingSuccess");
}

void MatchingController::onFinishMatchingFailed() {
    _isMatchingStarted = false;
    _isMatchingFound = false;
    stopWatchdog();
    logState("onFinishMatchingFailed");
}

void MatchingController::onRelogin() {
    // A relogin outside a search leaves no mark. Within one, the check below gives the search up
    // at once if no opponent has been found, even while the app is in the background.
    if (_isMatchingStarted) _isReloginDuringMatching = true;
    logState("onRelogin");
    checkForReasonToContinueMatching();
}

void MatchingController::onSuitableMatchFound() {
    // _isMatchingStarted stays set; the found flag alone blocks both branches of
    // checkForReasonToContinueMatching.
    _isMatchingFound = true;
    stopWatchdog();
    logState("onSuitableMatchFound");
}

void MatchingController::onMatchingFinished() {
    _isMatchingFound = false;
    stopWatchdog();
    logState("onMatchingFinished");
}

void MatchingController::onAppDeactivate() {
    // The timer keeps running in the background. If it expires there, the timeout flag waits for
    // onAppActivate: leave 80 seconds into a search and return at 200, and the new request goes
    // out at 200, not at 90.
    _isInBackground = true;
    logState("onAppDeactivate");
}

void MatchingController::onAppActivate() {
    _isInBackground = false;
    logState("onAppActivate");
    checkForReasonToContinueMatching();
}

void MatchingController::onMatchingFailedTimer() {
    stopWatchdog();
    _isMatchingFailedByTimeout = true;
    logState("onMatchingFailedTimer");
    checkForReasonToContinueMatching();
}

// The decision.

void MatchingController::checkForReasonToContinueMatching() {
    logState("checkForReasonToContinueMatching");
    // Tested before the timeout, so when both reasons hold the player gets the dialog and no new
    // request is sent.
    if (_isMatchingStarted && !_isMatchingFound && _isReloginDuringMatching) {
        _log->info("relogin event after start matching....");
        // With the search marked as ended, a second relogin event no longer meets this condition
        // and brings no second dialog.
        _isMatchingStarted = false;
        addRedirectDialog();
        return;
    }
    if (_isMatchingFailedByTimeout && !_isInBackground && _isMatchingStarted && !_isMatchingFound) {
        _log->info("try start matching again (after fail by timeout)");
        const std::shared_ptr<LocationData> location = _match->location();
        // This clears the timeout flag and arms the watchdog anew, so a search that stays without
        // an opponent is repeated after each further 90 seconds. Without a location the request
        // carries id 0.
        startMatching(location ? location->id() : 0);
    }
}

void MatchingController::addRedirectDialog() {
    // The countdown on screen goes quietly: its decline would lead to the lobby a second time. It goes at once:
    // a notice of the dialog's own class still fading out (the table's loading notice) would have the dialog
    // refused as its duplicate, and the player would stay on a table whose countdown is gone.
    _popupManager->clearQueue(KEPT_QUEUE_PRIORITY);
    _popupManager->removePopup(std::nullopt, {}, 0);
    _popupManager->add(&_popupProvider->genericPopup(), {}, PlatformEvent::BACK_TO_LOBBY, std::nullopt,
                       PopupPriorityEnum::DISCONNECT_POPUP, false, GenericPopupOptions::redirectToLobby());
}

// Bound inputs.

void MatchingController::setConnected(bool connected) { _isConnected = connected; }

void MatchingController::setConfigReady(bool ready) {
    // A configuration that stops being ready keeps the relogin flag for the moment it is ready
    // again.
    if (!ready) return;
    const std::shared_ptr<LocationData> location = _match->location();
    // onRelogin has already cleared _isMatchingStarted where no opponent was known, so this holds,
    // for example, when one had been found before the relogin. Unlike the retry after a timeout,
    // this restart needs a location and has no fallback to id 0.
    if (_isMatchingStarted && _isReloginDuringMatching && _isConnected && location) {
        _log->info("start matching  by old case!");
        startMatching(location->id());
    }
    // Cleared with or without a restart, so one relogin is not counted again at the next ready
    // configuration.
    _isReloginDuringMatching = false;
}

// The watchdog.

void MatchingController::stopWatchdog() {
    if (_clock) _clock->cancel(_matchingFailedTimer);
    _matchingFailedTimer = {};
}

void MatchingController::restartWatchdog() {
    // Keeps at most one timer armed: without it, a restart 60 seconds into a search would leave
    // the old timer to fire 30 seconds into the new one.
    stopWatchdog();
    _matchingFailedTimer = _clock->setTimeout(*this, MATCHING_FAILED_TIMEOUT_MS, [this] { onMatchingFailedTimer(); });
}

void MatchingController::logState(std::string_view handler) const {
    // The handlers call this after setting their flags, so the line shows the state they leave
    // behind; the watchdog's state is asked from the clock at that moment.
    _log->info(
        "{} _isMatchingStarted={} _isMatchingFound={} _isRelogin={} _isConnected={} _isInBackground={} "
        "_isMatchingFailedByTimeout={} _matchingFailedTimer.running={}",
        handler, _isMatchingStarted, _isMatchingFound, _isReloginDuringMatching, _isConnected, _isInBackground,
        _isMatchingFailedByTimeout, isWatchdogRunning());
}

}  // namespace rez

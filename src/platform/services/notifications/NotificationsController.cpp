/*
 * Holds the push choice in memory and reports it to the back end together with the device token.
 * Both kinds of login and both switch events end in report, which reads the current token each
 * time, so a token granted after start is picked up by the next login or switch.
 */
#include "platform/services/notifications/NotificationsController.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/notifications/INotificationService.hpp"
#include "platform/services/notifications/NotificationsChoice.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

NotificationsController::NotificationsController()
    : _log(Logging::getLogger<NotificationsController>()),
      _events(this),
      _notifications(this, "NotificationsService"),
      _api(this, "ApiService") {}

NotificationsController::~NotificationsController() = default;

void NotificationsController::postConstruct() {
    // Read once a run.
    _notifTurnedOn = NotificationsChoice::read();
    _events->listen(this, PlatformEvent::SERVICE_LOGIN_SUCCESS, &NotificationsController::onLogin);
    _events->listen(this, PlatformEvent::GUEST_LOGIN_SUCCESS, &NotificationsController::onLogin);
    _events->listen(this, PlatformEvent::TURN_NOTIFICATIONS_ON, &NotificationsController::onTurnedOn);
    _events->listen(this, PlatformEvent::TURN_NOTIFICATIONS_OFF, &NotificationsController::onTurnedOff);
}

void NotificationsController::preDestroy() {
    if (_events) _events->unlistenAll(*this);
}

// The reply is not read: the login only marks a moment to report at.
void NotificationsController::onLogin(const ServerReply& /*reply*/) { report(); }

void NotificationsController::onTurnedOn() { setChoice(true); }

void NotificationsController::onTurnedOff() { setChoice(false); }

// The choice is stored and remembered before it is reported, so a switch made without a token is
// not lost: the next login that finds a token sends it.
void NotificationsController::setChoice(bool on) {
    SharedObjectUtil::write(INotificationService::NOTIFICATIONS_ON_KEY, on);
    _notifTurnedOn = on;
    report();
}

void NotificationsController::report() {
    const std::optional<std::string>& token = _notifications->token();
    if (!token) return;
    _log->info("the device's push setting goes to the back end: {}", _notifTurnedOn);
    _api->saveSettings(*token, _notifTurnedOn);
}

}  // namespace rez

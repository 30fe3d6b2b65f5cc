#include "platform/services/notifications/PushWooshService.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/EventDispatcher.hpp"
#include "engine/services/IPushService.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

PushWooshService::PushWooshService(IPushService* extension)
    : _extension(extension), _log(Logging::getLogger<PushWooshService>()), _events(this) {}

PushWooshService::~PushWooshService() = default;

void PushWooshService::postConstruct() {
    if (_extension == nullptr) return;
    // The device registers as the game starts, so that its token is there before the first login reports it.
    EventDispatcher& service = _extension->events();
    service.listen(this, PushEvent::PERMISSION_GIVEN, &PushWooshService::onPermissionGiven);
    service.listen(this, PushEvent::PERMISSION_REFUSED, &PushWooshService::onPermissionRefused);
    service.listen(this, PushEvent::RECEIVED, &PushWooshService::onReceived);
    _extension->onDeviceReady();
    _extension->registerForPushes();
}

void PushWooshService::preDestroy() {
    if (_extension != nullptr) _extension->events().unlistenAll(*this);
}

bool PushWooshService::supported() const { return _extension != nullptr && _extension->supported(); }

void PushWooshService::notify(const std::string& title, const std::string& body, int delaySeconds, const std::string& /*data*/) {
    if (_extension == nullptr) return;
    const nlohmann::json alert = {{"alertAction", title}, {"alertBody", body}, {"badge", 1}};
    _extension->scheduleLocalNotification(delaySeconds, alert.dump());
    _log->info("LOCAL NOTIFICATION SET");
}

void PushWooshService::cancel() {
    if (_extension != nullptr) _extension->clearLocalNotifications();
}

void PushWooshService::onPermissionGiven(const PushPermission& permission) {
    _ready = true;
    _token = permission.deviceToken;
}

void PushWooshService::onPermissionRefused(const PushRefusal& refusal) {
    // The token granted earlier stays: the back end may still hold it, and only the switch tells it otherwise.
    _ready = false;
    _log->error("ON NOTIFICATION PERMISSION_REFUSED_EVENT: {}", refusal.reason);
}

void PushWooshService::onReceived(const PushArrival& arrival) {
    // Data that cannot be read, or holds no text under "u", is a push with the empty text.
    std::string text;
    const nlohmann::json data = nlohmann::json::parse(arrival.customData, nullptr, false);
    if (data.is_object()) {
        const auto u = data.find(PROPERTY_U);
        if (u != data.end() && u->is_string()) text = u->get<std::string>();
    }
    if (!_events) return;
    // Dispatch is synchronous: every listener of the first has run when the second goes out.
    _events->dispatch(PlatformEvent::APP_INVOKED_FROM_NOTIFICATION, NotificationOpening{text});
    _events->dispatch(PlatformEvent::APP_INVOKED_FROM_NOTIFICATION_LAST_EVENT, NotificationOpening{text});
}

}  // namespace rez

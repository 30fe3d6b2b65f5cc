#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/services/notifications/INotificationService.hpp"

namespace rez {

class EventDispatcher;
class ILogger;
class IPushService;
struct PushArrival;
struct PushPermission;
struct PushRefusal;

/// The game's side of the push service, registered as "NotificationsService": it registers the device, keeps the
/// token the service grants, and turns every push that reaches the game into "app is invoked from notification"
/// and then "app_invoked_from_notification_last_event", both with the push's "u" text.
///
/// On a device without the service it is never enabled and raises nothing.
class PushWooshService final : public Wireable, public INotificationService {
public:
    /// The member of a push's custom data that the game reads.
    static constexpr std::string_view PROPERTY_U = "u";

    /// `extension` is none on a device without a push service.
    explicit PushWooshService(IPushService* extension);
    ~PushWooshService() override;

    void postConstruct() override;
    void preDestroy() override;

    void notify(const std::string& title, const std::string& body, int delaySeconds, const std::string& data) override;
    void cancel() override;
    const std::optional<std::string>& token() const override { return _token; }
    bool supported() const override;
    bool enabled() const override { return _ready; }

private:
    void onPermissionGiven(const PushPermission& permission);
    void onPermissionRefused(const PushRefusal& refusal);
    void onReceived(const PushArrival& arrival);

    IPushService* _extension;
    std::shared_ptr<ILogger> _log;
    std::optional<std::string> _token;
    bool _ready = false;

    Inject<EventDispatcher> _events;
};

}  // namespace rez

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rez {

/// The push service as the game reaches it ("NotificationsService"): whether pushes can reach this device, its
/// token, and notifications of the device's own.
class INotificationService {
public:
    /// Where the player's own choice is kept in the local settings: false once turned off, absent or true means on.
    static constexpr std::string_view NOTIFICATIONS_ON_KEY = "notificationsOn";

    virtual ~INotificationService() = default;

    /// Puts up a notification `delaySeconds` from now with a title and a body; `data` goes nowhere.
    virtual void notify(const std::string& title, const std::string& body, int delaySeconds, const std::string& data) = 0;
    /// Takes back every notification scheduled and not yet shown.
    virtual void cancel() = 0;
    /// The device's token; none until the push service has granted one.
    virtual const std::optional<std::string>& token() const = 0;
    /// Whether the push service works on this device.
    virtual bool supported() const = 0;
    /// True once the player allowed notifications and the service has handed over a device token.
    virtual bool enabled() const = 0;
};

}  // namespace rez

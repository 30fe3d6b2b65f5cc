#pragma once

#include <string_view>

namespace rez {

/// The push service as the game reaches it ("NotificationsService"): whether pushes can reach this device.
class INotificationService {
public:
    /// Where the player's own choice is kept in the local settings: false once turned off, absent or true means on.
    static constexpr std::string_view NOTIFICATIONS_ON_KEY = "notificationsOn";

    virtual ~INotificationService() = default;

    /// True once the player allowed notifications and the service has handed over a device token.
    virtual bool enabled() const = 0;
};

}  // namespace rez

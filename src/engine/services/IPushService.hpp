#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez {

/// The device's address for pushes, which the game's back end sends them to.
struct PushPermission {
    std::string deviceToken;
};

/// Why pushes cannot reach the device: the player said no, or the service could not register it.
struct PushRefusal {
    std::string reason;
};

/// A push that reached the device: the custom data it was sent with, as raw JSON text (empty when it had none).
struct PushArrival {
    std::string customData;
};

namespace PushEvent {
inline constexpr Event<PushPermission> PERMISSION_GIVEN{"push permission given"};
inline constexpr Event<PushRefusal> PERMISSION_REFUSED{"push permission refused"};
inline constexpr Event<PushArrival> RECEIVED{"push received"};
}  // namespace PushEvent

/// The push service as the game reaches it: the device registers, is given a token (or refused), and hears
/// the pushes sent to that token; it can also put up notifications of its own at a later time.
///
/// Calls return at once. Every notice comes later, on the service's own dispatcher, never during the call that
/// caused it.
class IPushService {
public:
    virtual ~IPushService() = default;

    /// Where the notices are raised.
    virtual EventDispatcher& events() = 0;
    /// Whether pushes can reach this device at all.
    virtual bool supported() const = 0;
    /// Tells the service that the application is ready to hear what it holds.
    virtual void onDeviceReady() = 0;
    /// Asks for the device's token; the answer is a permission or a refusal.
    virtual void registerForPushes() = 0;
    /// Puts up a notification of the device's own `delaySeconds` from now, described by the alert's JSON text.
    virtual void scheduleLocalNotification(int delaySeconds, const std::string& alert) = 0;
    /// Takes back every notification scheduled and not yet shown.
    virtual void clearLocalNotifications() = 0;
};

}  // namespace rez

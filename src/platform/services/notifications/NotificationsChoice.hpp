#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace rez {

/// The player's own choice of pushes as the local settings keep it under "notificationsOn", read the same way by
/// the push setting and by the settings panel's switch: nothing stored means on, a stored flag means itself, and a
/// value of any other kind, which the game never writes, means off.
class NotificationsChoice {
public:
    NotificationsChoice() = delete;

    /// The choice that `stored` tells.
    static bool isOn(const std::optional<nlohmann::json>& stored);
    /// The choice as the settings store holds it now.
    static bool read();
};

}  // namespace rez

/*
 * Reduces the stored push setting to a plain yes or no.
 */
#include "platform/services/notifications/NotificationsChoice.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/notifications/INotificationService.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"

namespace rez {

bool NotificationsChoice::isOn(const std::optional<nlohmann::json>& stored) {
    // The kind is checked first because get<bool> throws on a value that is not a boolean.
    return !stored || (stored->is_boolean() && stored->get<bool>());
}

bool NotificationsChoice::read() { return isOn(SharedObjectUtil::read(INotificationService::NOTIFICATIONS_ON_KEY)); }

}  // namespace rez

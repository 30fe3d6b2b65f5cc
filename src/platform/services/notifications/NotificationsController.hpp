#pragma once

#include <memory>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class ILogger;
class INotificationService;
class ServerApiService;
struct ServerReply;

/// The player's push setting, registered as "NotificationsController": it keeps the choice of the settings
/// panel's switch in the local settings and tells the back end where and whether to send pushes ("sds"), at every
/// login and every switch. Without a device token the back end is told nothing: there is nowhere to send to.
class NotificationsController final : public Wireable {
public:
    NotificationsController();
    ~NotificationsController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The player's choice: on unless turned off.
    bool notificationsTurnedOn() const { return _notifTurnedOn; }

private:
    void onLogin(const ServerReply& reply);
    void onTurnedOn();
    void onTurnedOff();
    void setChoice(bool on);
    void report();

    std::shared_ptr<ILogger> _log;
    bool _notifTurnedOn = true;

    Inject<EventDispatcher> _events;
    Inject<INotificationService> _notifications;
    Inject<ServerApiService> _api;
};

}  // namespace rez

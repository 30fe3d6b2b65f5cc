#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class IAttributionService;
class ILogger;
class ServerApiService;
struct AttributionAnswer;

/// The game's side of the install-attribution service, registered as "AppsFlyerService": it starts the
/// service for the player, keeps its user id current, passes on in-app events and their currency, and reports
/// where the install came from to the back end ("ssrc").
class AppsFlyerService : public Wireable {
public:
    AppsFlyerService();
    ~AppsFlyerService() override;

    /// Stops hearing the service and forgets that it was started.
    void preDestroy() override;

    /// Starts the service for this player and asks for the install's conversion data.
    void init(const std::string& userId, bool isNewUser, const std::string& developerKey,
              const std::optional<std::string>& appId = std::nullopt);
    /// Gives the service a new user id; the same one again does nothing.
    void updateUserID(const std::string& userId);
    void setCurrency(const std::string& code);
    void sendTrackingWithEvent(const std::string& name, const std::string& value);

    bool inited() const { return _inited; }

private:
    void onInstallDataLoaded(const AttributionAnswer& answer);
    void onInstallDataFailed(const AttributionAnswer& answer);

    bool _inited = false;
    std::optional<std::string> _userId;
    bool _isNewUser = false;
    std::shared_ptr<ILogger> _log;

    // Made in the constructor, so that a file including this header needs neither class.
    Inject<IAttributionService> _sdk;
    Inject<ServerApiService> _api;
};

}  // namespace rez

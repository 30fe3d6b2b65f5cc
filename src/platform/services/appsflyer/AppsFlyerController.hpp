#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"

namespace rez {

class AppsFlyerService;
class EventDispatcher;
class ILogger;
struct StoreEventData;

/// Decides when the install-attribution service hears of the player, registered as "AppsFlyerController": it
/// starts the service once the user id of a login is known, gives it every later user id, and reports each
/// completed purchase as the in-app event "paid".
class AppsFlyerController : public Wireable {
public:
    static constexpr std::string_view PAID_EVENT = "paid";

    /// `developerKey` is the key the service issued to this application, from the deployment's settings;
    /// `appID` the application id beside it, where the platform needs one.
    explicit AppsFlyerController(std::string developerKey, std::optional<std::string> appID = std::nullopt);
    ~AppsFlyerController() override;

    void postConstruct() override;
    void preDestroy() override;

private:
    void onUserId(const std::optional<std::string>& userId);
    void startOrUpdate();
    void onPurchaseCompleted(const StoreEventData& purchase);

    std::string _developerKey;
    std::optional<std::string> _appID;
    std::shared_ptr<ILogger> _log;

    // Made in the constructor, so that a file including this header needs no more than it declares.
    Inject<EventDispatcher> _events;
    Inject<AppsFlyerService> _service;
    Inject<AppConfigManager> _config{this, "ConfigManager"};
    Bound<std::optional<std::string>> _userId{this, "ConfigManager", &AppConfigManager::userId, &AppsFlyerController::onUserId};
};

}  // namespace rez

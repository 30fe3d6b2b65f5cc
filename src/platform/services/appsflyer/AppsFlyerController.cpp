/*
 * Links logins and store purchases to the attribution service. Both `postConstruct` and each
 * change of the bound user id lead to `startOrUpdate`, which either starts the service or hands it
 * the new id. Purchases arrive separately through the global dispatcher and go straight on to the
 * service.
 */
#include "platform/services/appsflyer/AppsFlyerController.hpp"

#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/services/IAttributionService.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/services/appsflyer/AppsFlyerService.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

// Wiring a component that holds the back-end client takes the client's own needs whole.
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

AppsFlyerController::AppsFlyerController(std::string developerKey, std::optional<std::string> appID)
    : _developerKey(std::move(developerKey)),
      _appID(std::move(appID)),
      _log(Logging::getLogger<AppsFlyerController>()),
      _events(this),
      _service(this, "AppsFlyerService") {}

AppsFlyerController::~AppsFlyerController() = default;

void AppsFlyerController::postConstruct() {
    _events->listen(this, StoreEvent::PURCHASE_COMPLETED, &AppsFlyerController::onPurchaseCompleted);
    // The user id may be known by now, so the start is tried here as well as on a change of the
    // id.
    startOrUpdate();
}

void AppsFlyerController::preDestroy() { _events->unlistenAll(*this); }

void AppsFlyerController::onUserId(const std::optional<std::string>&) { startOrUpdate(); }

void AppsFlyerController::startOrUpdate() {
    // A call without the service or a user id does nothing; a later call makes up for it. With ids
    // "7" and then "9", the first starts the service and the second only updates it.
    if (!_service || !_userId->has_value()) return;
    if (_service->inited()) {
        _service->updateUserID(**_userId);
    } else {
        // Started once a run, with the new-user flag of the first login; later users only change the id.
        _service->init(**_userId, _config->isNewUser(), _developerKey, _appID);
    }
}

void AppsFlyerController::onPurchaseCompleted(const StoreEventData& purchase) {
    _log->debug("onPurchaseCompleted title {}, currency {}, local price {}", purchase.product ? purchase.product->title() : "",
                purchase.currency, purchase.localPrice);
    // The currency goes first, because the event itself carries only the price.
    _service->setCurrency(purchase.currency);
    _service->sendTrackingWithEvent(std::string(PAID_EVENT), purchase.localPrice);
}

}  // namespace rez

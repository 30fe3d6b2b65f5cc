#include "platform/services/stores/InAppStoreProxy.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/stores/IStoreProvider.hpp"

// Wiring a component that holds the back-end client takes the client's own needs whole.
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

InAppStoreProxy::InAppStoreProxy()
    : _events(this), _stats(this, "StatsModel"), _api(this, "ApiService"), _provider(this, "StoreProvider") {}

InAppStoreProxy::~InAppStoreProxy() = default;

void InAppStoreProxy::postConstruct() {
    _store = _provider->createStore(*_events, *_api);
    _store->postConstruct();
}

bool InAppStoreProxy::purchase(const std::shared_ptr<const StoreProduct>& product) {
    if (!_store) return false;
    // Asked first, so that a refused purchase leaves the shown wallet live; the store logs the refusal itself.
    if (!_store->isReady()) return _store->purchase(product);
    _stats->enabledSynchWithServer(false);
    return _store->purchase(product);
}

void InAppStoreProxy::closePendingTransactions() {
    if (_store) _store->closePendingTransactions();
}

}  // namespace rez

#pragma once

#include <memory>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/services/stores/IInAppStore.hpp"

namespace rez {

class EventDispatcher;
class IMatchWallet;
class IStoreProvider;
class ServerApiService;

/// The store every buy control calls, registered as "InAppStore": it makes the device's billing store and hands
/// it each purchase, freezing what the player's wallet shows while the purchase runs, so that the back end's
/// credit shows only when the success popup hands the coins over.
class InAppStoreProxy : public Wireable, public IInAppStore {
public:
    InAppStoreProxy();
    ~InAppStoreProxy() override;

    void postConstruct() override;
    /// Freezes the shown wallet only when the store takes the purchase: a refused one leaves nothing frozen.
    bool purchase(const std::shared_ptr<const StoreProduct>& product) override;
    void closePendingTransactions() override;
    bool isReady() const override { return _store && _store->isReady(); }

private:
    Inject<EventDispatcher> _events;
    Inject<IMatchWallet> _stats;
    Inject<ServerApiService> _api;
    Inject<IStoreProvider> _provider;
    std::unique_ptr<IInAppStore> _store;
};

}  // namespace rez

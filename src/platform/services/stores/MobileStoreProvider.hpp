#pragma once

#include <memory>

#include "engine/wiring/Wireable.hpp"
#include "platform/services/stores/IStoreProvider.hpp"

namespace rez {

class IBillingService;
class KeyValueStore;
class WallClock;

/// The device's billing store: `GooglePlayStore` on the platform's billing, keeping its receipts in the encrypted
/// store until the back end has answered them.
class MobileStoreProvider : public Wireable, public IStoreProvider {
public:
    MobileStoreProvider(IBillingService& billing, KeyValueStore& receipts, WallClock& clock);
    ~MobileStoreProvider() override;

    std::unique_ptr<IInAppStore> createStore(EventDispatcher& events, ServerApiService& api) override;

private:
    IBillingService& _billing;
    KeyValueStore& _receipts;
    WallClock& _clock;
};

}  // namespace rez

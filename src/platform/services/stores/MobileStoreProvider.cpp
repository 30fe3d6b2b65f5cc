/*
 * Makes a `GooglePlayStore` from two sources: the dispatcher and back-end client come with the
 * call, while billing, receipts and clock are references kept since construction, so those three
 * must outlive this provider.
 */
#include "platform/services/stores/MobileStoreProvider.hpp"

#include "platform/services/stores/GooglePlayStore.hpp"

namespace rez {

MobileStoreProvider::MobileStoreProvider(IBillingService& billing, KeyValueStore& receipts, WallClock& clock)
    : _billing(billing), _receipts(receipts), _clock(clock) {}

MobileStoreProvider::~MobileStoreProvider() = default;

std::unique_ptr<IInAppStore> MobileStoreProvider::createStore(EventDispatcher& events, ServerApiService& api) {
    return std::make_unique<GooglePlayStore>(events, api, _billing, _receipts, _clock);
}

}  // namespace rez

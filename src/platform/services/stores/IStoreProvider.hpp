#pragma once

#include <memory>

namespace rez {

class EventDispatcher;
class IInAppStore;
class ServerApiService;

/// Makes the platform's billing store, registered as "StoreProvider": what it is made of is the device's affair.
class IStoreProvider {
public:
    virtual ~IStoreProvider() = default;

    /// A store that raises its events on `events` and reports its receipts through `api`.
    virtual std::unique_ptr<IInAppStore> createStore(EventDispatcher& events, ServerApiService& api) = 0;
};

}  // namespace rez

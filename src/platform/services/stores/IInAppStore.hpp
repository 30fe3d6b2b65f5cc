#pragma once

#include <memory>

namespace rez {

class StoreProduct;

/// A store that sells the back end's products through the platform's billing: one purchase at a time, each one
/// reported to the back end and announced by the store's events.
class IInAppStore {
public:
    virtual ~IInAppStore() = default;

    /// Starts the store; a purchase an earlier run paid for and did not settle is settled on the way.
    virtual void postConstruct() = 0;
    /// Buys the product; false, raising nothing, when the store cannot take a purchase now.
    virtual bool purchase(const std::shared_ptr<const StoreProduct>& product) = 0;
    /// Called when a store popup appears.
    virtual void closePendingTransactions() = 0;
    /// Whether a purchase would be taken now.
    virtual bool isReady() const = 0;
};

}  // namespace rez

#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez {

/// A purchase the billing service holds for the player: bought, not yet consumed.
struct OwnedPurchase {
    std::string itemId;
    /// The purchase record as the service wrote it, and the service's signature over exactly that text.
    std::string json;
    std::string signature;
};

/// How the billing service shows one of its products.
struct ProductDetails {
    std::string itemId;
    /// The price as the player's shop writes it, such as "$0.99" or "US$0.99".
    std::string localizedPrice;
};

/// A request the billing service could not carry out: its code, its own message and the item it was about.
struct BillingFailure {
    int code = 0;
    std::string message;
    std::string itemId;
};

struct OwnedPurchases {
    std::vector<OwnedPurchase> purchases;
};

struct ProductDetailsList {
    std::vector<ProductDetails> details;
};

struct BoughtPurchase {
    std::string json;
    std::string signature;
    std::string token;
};

namespace BillingEvent {
inline constexpr Event<> READY{"billing ready"};
inline constexpr Event<> NOT_SUPPORTED{"billing not supported"};
inline constexpr Event<OwnedPurchases> INVENTORY_LOADED{"billing inventory loaded"};
inline constexpr Event<BillingFailure> INVENTORY_FAILED{"billing inventory failed"};
inline constexpr Event<ProductDetailsList> DETAILS_LOADED{"billing details loaded"};
inline constexpr Event<BillingFailure> DETAILS_FAILED{"billing details failed"};
inline constexpr Event<BoughtPurchase> PURCHASE_SUCCEEDED{"billing purchase succeeded"};
inline constexpr Event<BillingFailure> PURCHASE_FAILED{"billing purchase failed"};
}  // namespace BillingEvent

/// The platform's in-app billing as the game reaches it: started with the application's public key, it lists the
/// purchases the player holds, describes products, buys one item at a time and consumes what was bought.
///
/// Calls return at once; every answer comes later on the service's own dispatcher, never during the call that
/// asked for it. A purchase stays owned, also over a restart, until it is consumed.
class IBillingService {
public:
    /// The codes of `BillingFailure` the game tells apart.
    static constexpr int USER_CANCELED = 1;
    static constexpr int ERROR = 6;

    virtual ~IBillingService() = default;

    virtual EventDispatcher& events() = 0;
    /// Whether the device has billing at all.
    virtual bool isSupported() const = 0;
    /// Starts the service with the application's public key: READY or NOT_SUPPORTED.
    virtual void init(const std::string& publicKey) = 0;
    /// INVENTORY_LOADED with the owned purchases, or INVENTORY_FAILED.
    virtual void loadInventory() = 0;
    /// DETAILS_LOADED with the details of those ids it knows, or DETAILS_FAILED.
    virtual void loadDetails(const std::vector<std::string>& itemIds) = 0;
    /// PURCHASE_SUCCEEDED or PURCHASE_FAILED; the player decides on what the service shows.
    virtual void purchase(const std::string& itemId) = 0;
    /// Lets go of an owned purchase of the item; nothing is answered.
    virtual void consume(const std::string& itemId) = 0;
};

}  // namespace rez

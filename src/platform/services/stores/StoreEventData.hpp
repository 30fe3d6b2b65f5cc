#pragma once

#include <memory>
#include <string>

namespace rez {

class StoreProduct;

/// A purchase the back end has confirmed: the product, and the price as the billing service showed it.
struct StoreEventData {
    std::shared_ptr<const StoreProduct> product;
    /// The first three characters of the localized price, taken as the currency code.
    std::string currency;
    /// The localized price text, whole.
    std::string localPrice;
};

}  // namespace rez

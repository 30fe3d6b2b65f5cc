#pragma once

#include <memory>

#include "platform/ui/IPopup.hpp"

namespace rez {

class StoreProduct;

/// A purchase popup's request: the product the purchase was for.
struct StoreProductOptions : PopupOptions {
    explicit StoreProductOptions(std::shared_ptr<const StoreProduct> bought) : product(std::move(bought)) {}

    std::shared_ptr<const StoreProduct> product;

    nlohmann::json toJson() const override;
};

}  // namespace rez

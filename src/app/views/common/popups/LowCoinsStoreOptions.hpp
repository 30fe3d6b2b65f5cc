#pragma once

#include <memory>
#include <string>

#include "platform/ui/IPopup.hpp"

namespace rez {

class StoreProduct;

/// The low-coins offer's request: the pack it offers and what asked for the offer.
struct LowCoinsStoreOptions : PopupOptions {
    std::shared_ptr<const StoreProduct> product;
    std::string source;

    nlohmann::json toJson() const override;
};

}  // namespace rez

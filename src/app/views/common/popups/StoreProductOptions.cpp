/*
 * Adds the product's id to the base options' JSON; without a product the key is left out.
 */
#include "app/views/common/popups/StoreProductOptions.hpp"

#include <nlohmann/json.hpp>

#include "platform/features/vo/store/StoreProduct.hpp"

namespace rez {

nlohmann::json StoreProductOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    if (product) json["product"] = product->id();
    return json;
}

}  // namespace rez

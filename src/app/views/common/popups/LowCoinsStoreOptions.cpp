/*
 * Extends the base options' JSON with the source and, when a product is set, that product's id
 * alone.
 */
#include "app/views/common/popups/LowCoinsStoreOptions.hpp"

#include <nlohmann/json.hpp>

#include "platform/features/vo/store/StoreProduct.hpp"

namespace rez {

nlohmann::json LowCoinsStoreOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    if (product) json["product"] = product->id();
    json["source"] = source;
    return json;
}

}  // namespace rez

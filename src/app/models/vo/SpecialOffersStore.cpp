/*
 * Indexes the products of one store record by their type, so that a popup can look up its offer
 * directly.
 */
#include "app/models/vo/SpecialOffersStore.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"

namespace rez {

SpecialOffersStore::SpecialOffersStore(const nlohmann::json* storeRecord) {
    if (storeRecord == nullptr) return;
    const JsonReader store(*storeRecord, "special offers store");
    if (!store.isObject()) return;
    _id = store.get<std::string>("id", "");
    if (store.has("attributes")) {
        if (const auto attributes = store.object("attributes")) _type = attributes->get<std::string>("type", "");
    }
    const auto products = store.array("products");
    if (!products) return;
    for (std::size_t i = 0; i < products->size(); ++i) {
        // The store's type must be read before this loop, because it is handed to each product.
        auto product = std::make_shared<StoreProduct>(_type, products->at(i).value());
        // std::move is only a cast here, so type() is still read from a full pointer before the
        // assignment empties it.
        _products[product->type()] = std::move(product);
    }
}

std::shared_ptr<StoreProduct> SpecialOffersStore::getProductByType(std::string_view type) const {
    const auto found = _products.find(type);
    return found == _products.end() ? nullptr : found->second;
}

}  // namespace rez

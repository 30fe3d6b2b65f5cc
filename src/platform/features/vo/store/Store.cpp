/*
 * Checks the shape of a store record, builds its products and groups them by slot. The checked way
 * in tests the shape before constructing, while the constructor alone takes partial records and
 * leaves what it cannot read empty. Lookups hand out pointers into the slot map, so they are valid
 * only as long as the store.
 */
#include "platform/features/vo/store/Store.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

std::shared_ptr<Store> Store::fromRecord(const nlohmann::json& storeRecord) {
    if (!hasStoreShape(storeRecord)) return nullptr;
    return std::make_shared<Store>(storeRecord);
}

bool Store::hasStoreShape(const nlohmann::json& storeRecord) {
    // The order matters: operator[] on a const json needs the key to exist, so each contains test
    // guards the access after it.
    const bool usable = storeRecord.is_object() && storeRecord.contains("id") && storeRecord.contains("attributes") &&
                        storeRecord["attributes"].is_object() && storeRecord.contains("products") &&
                        storeRecord["products"].is_array();
    if (!usable) Logging::getLogger<Store>()->error("Error with pData in Store.parse");
    return usable;
}

Store::Store(const nlohmann::json& storeRecord) {
    const JsonReader store(storeRecord, "store");
    if (!store.isObject()) return;
    _id = store.get<std::string>("id", "");
    // Read before the products, because each of them is given a copy of the type.
    if (const auto attributes = store.object("attributes")) _type = attributes->get<std::string>("type", "");
    const auto products = store.array("products");
    if (!products) return;
    for (std::size_t i = 0; i < products->size(); ++i) {
        auto product = std::make_shared<StoreProduct>(_type, products->at(i).value());
        // A product whose record names no slot reports 0 and so joins the list of slot 0.
        _slots[product->slot()].push_back(std::move(product));
    }
}

const Store::Products* Store::getProductsForSlot(std::int32_t slot) const {
    // Uses find rather than operator[], so asking for an unknown slot adds no empty list.
    const auto found = _slots.find(slot);
    return found == _slots.end() ? nullptr : &found->second;
}

Store::Products* Store::getProductsForSlot(std::int32_t slot) {
    const auto found = _slots.find(slot);
    return found == _slots.end() ? nullptr : &found->second;
}

}  // namespace rez

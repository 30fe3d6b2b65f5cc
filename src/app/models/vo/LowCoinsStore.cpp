/*
 * Reads the low-coins offer's settings on top of what the base store reads, and finds the product
 * that marks the offer as present.
 */
#include "app/models/vo/LowCoinsStore.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"

namespace rez {

std::shared_ptr<LowCoinsStore> LowCoinsStore::fromRecord(const nlohmann::json& storeRecord) {
    if (!hasStoreShape(storeRecord)) return nullptr;
    return std::make_shared<LowCoinsStore>(storeRecord);
}

// Without usable attributes the background stays empty and the percentage 0.
LowCoinsStore::LowCoinsStore(const nlohmann::json& storeRecord) : Store(storeRecord) {
    const JsonReader store(storeRecord, "low coins store");
    if (!store.isObject() || !store.has("attributes")) return;
    if (const auto attributes = store.object("attributes")) {
        _backGround = attributes->get<std::string>("bg", "");
        _percent = attributes->get<int>("percent", 0);
    }
}

// A slot can be missing or empty, and front() on an empty list is undefined, so both are tested
// first.
std::shared_ptr<StoreProduct> LowCoinsStore::getLowCoinsProduct() const {
    const Products* first = getProductsForSlot(0);
    return first == nullptr || first->empty() ? nullptr : first->front();
}

}  // namespace rez

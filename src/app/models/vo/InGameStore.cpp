/*
 * Indexes the in-match products by item class and moves their current prices during a match. The
 * booster and the purchases both multiply the current price, so their effects add up until reset
 * restores the starting prices. A reset therefore has to come before the booster, or it would wipe
 * it out.
 */
#include "app/models/vo/InGameStore.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/models/vo/InGameProduct.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Numbers.hpp"

namespace rez {

InGameStore::InGameStore(const nlohmann::json* storeRecord) {
    if (storeRecord == nullptr) return;
    const JsonReader store(*storeRecord, "in-match store");
    const auto products = store.array("products");
    if (!products) return;
    for (std::size_t p = 0; p < products->size(); ++p) {
        const JsonReader product = products->at(p);
        if (!product.isObject() || !product.has("items")) continue;
        const auto items = product.array("items");
        if (!items) continue;
        // A product that gives two things is found under both, as two products of its own.
        for (std::size_t i = 0; i < items->size(); ++i) {
            if (const auto classId = items->at(i).get<std::string>("classId")) {
                // Each class gets its own product object, so raising the price under one class
                // leaves the other class's price alone.
                _products[*classId] = std::make_shared<InGameProduct>(product.value());
            }
        }
    }
}

void InGameStore::reset() {
    for (auto& [classId, product] : _products) product->setPrice(product->initPrice());
}

void InGameStore::setLocationBoosterMultiplier(double multiplier) {
    // Calling this twice compounds: 100 with a booster of 1.5 becomes 150, then 225.
    for (auto& [classId, product] : _products) product->setPrice(product->price() * multiplier);
}

void InGameStore::buyItem(std::string_view classId) {
    // With a multiplier of 2, a price of 100 goes to 200 and then to 400.
    if (const auto bought = product(classId)) bought->setPrice(bought->price() * bought->multiplier());
}

std::int32_t InGameStore::minPrice() const {
    std::int32_t lowest = 0;
    for (const auto& [classId, product] : _products) {
        const std::int32_t price = truncateToInt(product->initPrice());
        // The starting 0 means no price yet, so the first product replaces it: 250.9 and 300 give
        // 250.
        lowest = lowest <= 0 ? price : std::min(lowest, price);
    }
    return lowest;
}

std::shared_ptr<InGameProduct> InGameStore::product(std::string_view classId) const {
    // The map's transparent comparison finds a string_view without building a string. An absent
    // class gives null, which buyItem relies on.
    const auto found = _products.find(classId);
    return found == _products.end() ? nullptr : found->second;
}

}  // namespace rez

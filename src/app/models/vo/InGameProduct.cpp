/*
 * Flattens a nested store record into the few values a purchase needs, with a default for each
 * absent part. The starting price is kept apart from the current one, so raises can be undone.
 */
#include "app/models/vo/InGameProduct.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"

namespace rez {

InGameProduct::InGameProduct(const nlohmann::json& productRecord) {
    const JsonReader product(productRecord, "in-match product");
    _id = product.get<std::string>("id", "");
    if (const auto items = product.array("items"); items && items->size() > 0) {
        _classId = items->at(0).get<std::string>("classId", "");
    }
    if (const auto price = product.object("price")) {
        _initPrice = price->get<double>("value", 0);
        if (const auto currency = price->object("currency")) _currency = currency->get<std::string>("code", "");
    }
    _price = _initPrice;
    // Starts as an empty object so that the attributes pointer is set even when the record has
    // none.
    nlohmann::json attributes = nlohmann::json::object();
    if (product.has("attributes")) {
        if (const auto found = product.object("attributes")) {
            attributes = found->value();
            _multiplier = found->get<double>("multiplier", 1);
        }
    }
    _attributes = std::make_shared<const nlohmann::json>(std::move(attributes));
}

}  // namespace rez

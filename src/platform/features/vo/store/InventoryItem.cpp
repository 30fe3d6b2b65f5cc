/*
 * Turns an item-class record and an optional owned count into the values of one tile, all settled
 * at construction.
 */
#include "platform/features/vo/store/InventoryItem.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"

namespace rez {

InventoryItem::InventoryItem(const nlohmann::json& itemClassRecord, std::optional<std::int32_t> ownedQuantity)
    : _quantity(ownedQuantity.value_or(0)) {
    const JsonReader itemClass(itemClassRecord, "item class");
    _id = itemClass.get<std::string>("id", "");
    if (!itemClass.has("attributes")) return;
    const auto attributes = itemClass.array("attributes");
    if (!attributes) return;
    for (std::size_t i = 0; i < attributes->size(); ++i) {
        const JsonReader attribute = attributes->at(i);
        // The first attribute named "image" wins and ends the search; entries that are not objects
        // are passed over, and without a match the image id stays empty.
        if (attribute.isObject() && attribute.get<std::string>("name", "") == "image") {
            _imageID = attribute.get<std::string>("value", "");
            return;
        }
    }
}

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace rez {

/// What an owned-item tile shows: the item class, its picture and how many the player holds.
class InventoryItem {
public:
    /// Reads an item-class record {id, attributes [{name, value}]}; `ownedQuantity` is the `qty` of the
    /// player's matching owned item, none when the player owns none.
    InventoryItem(const nlohmann::json& itemClassRecord, std::optional<std::int32_t> ownedQuantity);

    const std::string& id() const { return _id; }
    /// The value of the class's "image" attribute.
    const std::string& imageID() const { return _imageID; }
    std::int32_t quantity() const { return _quantity; }

private:
    std::string _id;
    std::string _imageID;
    std::int32_t _quantity = 0;
};

}  // namespace rez

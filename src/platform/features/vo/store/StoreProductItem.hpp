#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace rez {

/// One thing a store product gives: an item class and how many, with the tile's amount and picture.
class StoreProductItem {
public:
    /// Reads {classId, value, attributes {amount, image}}.
    explicit StoreProductItem(const nlohmann::json& itemRecord);

    const std::string& classID() const { return _classID; }
    std::int32_t value() const { return _value; }
    std::int32_t amount() const { return _amount; }
    const std::string& imageID() const { return _imageID; }

private:
    std::string _classID;
    std::int32_t _value = 0;
    std::int32_t _amount = 0;
    std::string _imageID;
};

}  // namespace rez

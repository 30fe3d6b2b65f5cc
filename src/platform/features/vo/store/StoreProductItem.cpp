/*
 * Reads one entry of a product's item list.
 */
#include "platform/features/vo/store/StoreProductItem.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"

namespace rez {

StoreProductItem::StoreProductItem(const nlohmann::json& itemRecord) {
    const JsonReader item(itemRecord, "store product item");
    _classID = item.get<std::string>("classId", "");
    _value = item.get<int>("value", 0);
    // Attributes are optional: without them the amount stays 0 and the image id empty, while the
    // class id and value read above still hold.
    if (item.has("attributes")) {
        if (const auto attributes = item.object("attributes")) {
            _amount = attributes->get<int>("amount", 0);
            _imageID = attributes->get<std::string>("image", "");
        }
    }
}

}  // namespace rez

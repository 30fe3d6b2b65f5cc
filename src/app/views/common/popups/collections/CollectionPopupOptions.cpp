/*
 * Adds the album's position and location id to the base options' JSON, leaving out whichever is
 * not set.
 */
#include "app/views/common/popups/collections/CollectionPopupOptions.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json CollectionPopupOptions::toJson() const {
    nlohmann::json record = PopupOptions::toJson();
    if (locationPos) record["locationPos"] = *locationPos;
    if (locationId) record["locationId"] = *locationId;
    return record;
}

}  // namespace rez

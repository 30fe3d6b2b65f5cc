/*
 * Adds the prize record to the base options' JSON, leaving the key out when there is no record.
 */
#include "app/views/common/popups/rateus/RateUsPopupOptions.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json RateUsPopupOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    if (prize) json["prize"] = *prize;
    return json;
}

}  // namespace rez

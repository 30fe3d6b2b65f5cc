/*
 * Writes quantity and price into the base options' JSON, even at their defaults.
 */
#include "app/views/common/popups/WelcomeBonusOptions.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json WelcomeBonusOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    json["quantity"] = quantity;
    json["price"] = price;
    return json;
}

}  // namespace rez

/*
 * Serialises the reward popup's options by adding five keys to the object the base PopupOptions
 * returns, overwriting on equal names.
 */
#include "app/views/common/popups/freecoins/CollectWatchRewardOptions.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json CollectWatchRewardOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    json["title"] = title;
    json["desc"] = desc;
    json["buttonText"] = buttonText;
    json["bonus"] = bonus;
    json["image"] = image;
    return json;
}

}  // namespace rez

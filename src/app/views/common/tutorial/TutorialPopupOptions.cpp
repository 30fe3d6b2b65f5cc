/*
 * Adds a step's own fields to the JSON of the base options, leaving out each one that holds no
 * value.
 */
#include "app/views/common/tutorial/TutorialPopupOptions.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json TutorialPopupOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    if (message) json["message"] = *message;
    if (tutorialKey) json["tutorialKey"] = *tutorialKey;
    if (cards) json["cards"] = *cards;
    return json;
}

}  // namespace rez

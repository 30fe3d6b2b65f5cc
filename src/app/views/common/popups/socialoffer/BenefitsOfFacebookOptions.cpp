/*
 * Writes the offer as JSON by adding its four fields, empty texts and a zero bonus included, to
 * what the base gives.
 */
#include "app/views/common/popups/socialoffer/BenefitsOfFacebookOptions.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json BenefitsOfFacebookOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    json["popup_title"] = popup_title;
    json["button_text"] = button_text;
    json["popup_content"] = popup_content;
    json["bonus"] = bonus;
    return json;
}

}  // namespace rez

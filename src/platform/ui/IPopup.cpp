/*
 * Writes just the options that are present, so an absent key stays distinct from one set to false
 * or zero.
 */
#include "platform/ui/IPopup.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json PopupOptions::toJson() const {
    nlohmann::json json = nlohmann::json::object();
    if (x) json["x"] = *x;
    if (y) json["y"] = *y;
    if (hasBackground) json["hasBackground"] = *hasBackground;
    if (tween) json["tween"] = *tween;
    return json;
}

}  // namespace rez

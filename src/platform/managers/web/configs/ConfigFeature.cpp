/*
 * Turns one JSON entry into a plain id, an on/off flag and, where given, a settings object.
 */
#include "platform/managers/web/configs/ConfigFeature.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"

namespace rez {

ConfigFeature::ConfigFeature(const nlohmann::json& entry) {
    const JsonReader reader(entry, "configuration feature");
    _id = reader.get<std::string>("id").value_or("");
    _enabled = reader.get<bool>("enabled", false);
    if (entry.is_object()) {
        const auto settings = entry.find("settings");
        // The settings are copied, so they outlive `entry`; a JSON null counts as none.
        if (settings != entry.end() && !settings->is_null()) _settings = std::make_shared<const nlohmann::json>(*settings);
    }
}

}  // namespace rez

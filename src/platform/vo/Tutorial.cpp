/*
 * Fills a step's settings from JSON; a configuration that is not an object leaves the member
 * defaults.
 */
#include "platform/vo/Tutorial.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"

namespace rez {

Tutorial::Tutorial(const nlohmann::json& config) {
    const JsonReader reader(config, "tutorial settings");
    if (!reader.isObject()) return;
    _enabled = reader.get<bool>("enabled", false);
    _completed = reader.get<bool>("completed", false);
    // Keeps a missing message apart from an empty one.
    if (reader.has("message")) _message = reader.get<std::string>("message");
}

}  // namespace rez

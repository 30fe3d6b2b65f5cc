#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "platform/events/EventData.hpp"

namespace rez {

/// One feature flag of the back end's configuration: its id, whether it is on, and its own settings.
class ConfigFeature {
public:
    /// Reads one entry of the configuration's `features` list; a missing or mistyped member is logged and read as empty.
    explicit ConfigFeature(const nlohmann::json& entry);

    const std::string& id() const { return _id; }
    bool enabled() const { return _enabled; }
    /// The feature's settings object; null when the entry has none.
    const SharedJson& settings() const { return _settings; }

private:
    std::string _id;
    bool _enabled = false;
    SharedJson _settings;
};

}  // namespace rez

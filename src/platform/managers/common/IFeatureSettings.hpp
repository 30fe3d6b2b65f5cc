#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace rez {

/// The settings of the configuration's features, for records that adjust themselves to a feature.
class IFeatureSettings {
public:
    virtual ~IFeatureSettings() = default;

    /// The settings object of the feature when the configuration has it enabled; null when it is absent or disabled.
    virtual const nlohmann::json* enabledFeatureSettings(std::string_view featureId) const = 0;
};

}  // namespace rez

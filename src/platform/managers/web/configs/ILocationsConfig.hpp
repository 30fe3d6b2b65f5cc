#pragma once

#include "platform/events/EventData.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"

namespace rez {

/// What the lobby's locations need of the configuration ("ConfigManager"): the configuration's location
/// entries, and the features that give a location its defaults.
class ILocationsConfig : public IFeatureSettings {
public:
    /// The configuration's `locations` array as received; null before a configuration is applied. Bound
    /// users follow this getter: the configuration announces it each time it applies a configuration.
    virtual SharedJson locations() const = 0;
};

}  // namespace rez

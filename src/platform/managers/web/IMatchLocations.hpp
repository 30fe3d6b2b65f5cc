#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace rez {

class LocationData;

/// What the match context needs of the lobby's locations ("LocationsController"). The location records are
/// the game's own, so the lobby answers for them what a match needs to know.
class IMatchLocations {
public:
    virtual ~IMatchLocations() = default;

    /// The first location with that id in the lobby's order; none while no location is known or none has it.
    virtual std::shared_ptr<LocationData> firstLocationWithId(int id) const = 0;
    /// The practice ("single") locations in the lobby's order; none while no location is known.
    virtual std::optional<std::vector<std::shared_ptr<LocationData>>> practiceLocations() const = 0;
    /// What a match at the location costs, in coins.
    virtual int entranceFee(const LocationData& location) const = 0;
};

}  // namespace rez

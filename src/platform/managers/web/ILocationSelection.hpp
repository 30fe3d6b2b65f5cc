#pragma once

namespace rez {

/// Where the lobby tells the match context ("MatchManager") which location its match is played at.
class ILocationSelection {
public:
    virtual ~ILocationSelection() = default;

    /// Selects the first location with that id; nothing changes without locations or for an unknown id.
    virtual void selectLocationById(int id) = 0;
};

}  // namespace rez

#pragma once

namespace rez {

/// The search for a live opponent ("MatchingController"), as the game screen starts it again after a match.
class IMatchingController {
public:
    virtual ~IMatchingController() = default;

    /// Asks the back end for an opponent at the location.
    virtual void startMatching(int locationId) = 0;
};

}  // namespace rez

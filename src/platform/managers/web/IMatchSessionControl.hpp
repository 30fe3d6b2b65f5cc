#pragma once

#include <string>

namespace rez {

/// What the supervisors of a match change in the match context ("MatchManager"): the kind of match that comes
/// next, and the end of a live match's context.
class IMatchSessionControl {
public:
    virtual ~IMatchSessionControl() = default;

    /// "single", "multi", "tournament" or "tutorial"; announced to bound users.
    virtual void setGameMode(std::string mode) = 0;
    /// No opponent, no matching, the practice match id; with `clearLocation` also no opponent profile and no
    /// location, and mode "single".
    virtual void clear(bool clearLocation) = 0;
};

}  // namespace rez

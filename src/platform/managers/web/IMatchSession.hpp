#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rez {

class LocationData;
class UserAvatar;

/// What the match models need of the match context ("MatchManager"): the kind of match, its location and id,
/// both players' profiles, and where the spread in play and the readiness of practice are told.
class IMatchSession {
public:
    virtual ~IMatchSession() = default;

    /// "single", "multi", "tournament" or "tutorial".
    virtual const std::string& gameMode() const = 0;
    /// The selected location, or none.
    virtual std::shared_ptr<LocationData> location() const = 0;
    /// "practice_mode" outside live matches.
    virtual std::string matchID() const = 0;
    /// Never null.
    virtual const std::shared_ptr<UserAvatar>& userAvatar() const = 0;
    /// Never null: a made-up guest while none is known.
    virtual const std::shared_ptr<UserAvatar>& opponentAvatar() const = 0;
    /// The spread in play, which tracking records carry.
    virtual void setSpreadID(std::optional<std::string> id) = 0;
    /// The stored spreads are read: sets the flag and announces it.
    virtual void announcePracticeModeReady() = 0;
};

}  // namespace rez

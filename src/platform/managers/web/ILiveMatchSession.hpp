#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rez {

class UserAvatar;

/// What a live match reads and changes in the match context ("MatchManager") beyond what every match model
/// does: the game server's match id, the matching under way and its opponent, the entrance fee, and the end of
/// the live context.
class ILiveMatchSession {
public:
    virtual ~ILiveMatchSession() = default;

    /// The game server's id of the match being played; not announced.
    virtual void setMatchID(std::string id) = 0;
    /// The back end's id of the matching under way; none outside matching.
    virtual const std::optional<std::string>& matchingId() const = 0;
    /// The opponent the matching found; none outside matching.
    virtual const std::optional<std::string>& opponentId() const = 0;
    /// Sets the opponent's profile without announcing it: in a tournament it comes from the room's seats.
    virtual void setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) = 0;
    /// Whether the selected location's entrance fee can be paid; false with no location selected.
    virtual bool isUserCanBuyGame() = 0;
    /// No opponent, no matching, the practice match id; with `clearLocation` also no opponent profile and no
    /// location, and mode "single".
    virtual void clear(bool clearLocation) = 0;
};

}  // namespace rez

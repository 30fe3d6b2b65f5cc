#pragma once

#include <memory>

namespace rez {

class UserAvatar;

/// The opponent of the match context ("MatchManager"), for the readers that show it.
class IMatchOpponent {
public:
    virtual ~IMatchOpponent() = default;

    /// Never null: a made-up guest while no opponent is known.
    virtual const std::shared_ptr<UserAvatar>& opponentAvatar() const = 0;
};

}  // namespace rez

#pragma once

#include <memory>

namespace rez {

class MatchModel;

/// The live match as the game screen and the connection supervision see it: the component "LiveModel", which
/// serves the model of the current one-against-one or tournament match.
class ILiveModel {
public:
    virtual ~ILiveModel() = default;

    /// The live model as the rules model the game screen plays on; the screen keeps the one it took.
    virtual std::shared_ptr<MatchModel> asMatchModel() = 0;
    /// Leaves the game server, finishes the matching with the back end and clears the match context, with its
    /// location when asked.
    virtual void disconnectFromServers(bool clearLocation) = 0;
    /// Whether the player reached this gold card before the opponent did; the table picks the card's flight by it.
    virtual bool isCardCollectedByUserFirst(int cardId) const = 0;
    /// Whether the player holds this gold card too.
    virtual bool isCardCollectedByUser(int cardId) const = 0;
    /// The match is over as far as connection handling goes: also before the first live match and from the
    /// player's own resignation or end on.
    virtual bool isMatchEnded() const = 0;
};

}  // namespace rez

#pragma once

#include "platform/managers/web/IGameMode.hpp"

namespace rez {

/// What the start of a match asks of the match context ("MatchManager"): the game mode, and whether the
/// selected location's entrance fee can be paid.
class IMatchStartCheck : public IGameMode {
public:
    /// False with no location selected; asking may raise "out_of_currency" when the coins fall short.
    virtual bool isUserCanBuyGame() = 0;
};

}  // namespace rez

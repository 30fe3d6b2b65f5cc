#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/events/EventData.hpp"

namespace rez {

/// What the game screen asks of the player model ("StatsModel") around a match: the in-match purchases, the
/// wallet fetched again, the stats frozen for the match, and the level changes still to be shown.
class IMatchWallet {
public:
    virtual ~IMatchWallet() = default;

    /// Takes a whole price from the shown wallet; false, changing nothing, when it cannot be paid.
    virtual bool buyItem(std::string_view currency, std::int32_t price) = 0;
    /// Asks the back end for the wallet again.
    virtual void updateWallet() = 0;
    /// Re-arms the rewards that a match pays once.
    virtual void startMatch() = 0;
    /// False freezes the shown stats and wallet for the match; true shows the live ones again.
    virtual void enabledSynchWithServer(bool synchWithServer) = 0;
    /// The level changes received and not yet shown, the oldest first; whoever shows them takes them out.
    virtual std::vector<SharedJson>& levelAwards() = 0;
};

}  // namespace rez

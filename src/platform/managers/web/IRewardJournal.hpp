#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rez {

/// One claimed game action: its name, and how many times when it counts units.
struct ClaimedAction {
    std::string action;
    std::optional<int> count;

    bool operator==(const ClaimedAction&) const = default;
};

/// What a match books in the transaction journal ("ProgressManager"): the game actions it pays and the in-match
/// purchases.
class IRewardJournal {
public:
    virtual ~IRewardJournal() = default;

    /// Queues one "game_action" record per action, stamped in whole seconds, without sending.
    virtual void claimReward(const std::optional<std::string>& matchID, const std::vector<ClaimedAction>& actions,
                             std::int32_t timestamp, std::int32_t locID = 0) = 0;
    /// Queues one "buy" record of a product at the price paid, which may hold a fraction.
    virtual void buyItem(const std::optional<std::string>& matchID, std::int32_t timestamp, const std::string& productId,
                         double price, const std::string& storeID, const std::string& storeSlotID, const std::string& storeSort,
                         std::int32_t locID = 0) = 0;
    /// Sends every waiting record, when the client holds a session and the device is connected.
    virtual void sendProgress() = 0;
};

}  // namespace rez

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

/// What the match models book in the transaction journal ("ProgressManager"): the game actions a match pays.
class IRewardJournal {
public:
    virtual ~IRewardJournal() = default;

    /// Queues one "game_action" record per action, stamped in whole seconds, without sending.
    virtual void claimReward(const std::optional<std::string>& matchID, const std::vector<ClaimedAction>& actions,
                             std::int32_t timestamp, std::int32_t locID = 0) = 0;
    /// Sends every waiting record, when the client holds a session and the device is connected.
    virtual void sendProgress() = 0;
};

}  // namespace rez

#pragma once

#include <functional>
#include <map>
#include <string>

namespace rez {

/// What one game action pays.
struct GameActionReward {
    int xp = 0;
    int coins = 0;

    bool operator==(const GameActionReward&) const = default;
};

/// Game-action rewards of one kind by action name ("s5", "win_gc1", ...).
using GameActionRewards = std::map<std::string, GameActionReward, std::less<>>;

}  // namespace rez

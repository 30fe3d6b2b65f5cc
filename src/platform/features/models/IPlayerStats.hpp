#pragma once

#include <memory>

namespace rez {

class Stats;

/// The player's experience record as the game shows it ("StatsModel"): the frozen copy while a match runs.
class IPlayerStats {
public:
    virtual ~IPlayerStats() = default;

    virtual std::shared_ptr<Stats> userStats() const = 0;
};

}  // namespace rez

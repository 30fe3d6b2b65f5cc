#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

namespace rez {

/// The player's experience record: XP, level and the limits of the level, as the back end counts them.
class Stats {
public:
    std::int32_t xp = 0;
    /// XP at which the current level ends.
    std::int32_t xpLimit = 0;
    std::int32_t level = 0;
    /// XP at which the current level began.
    std::int32_t xpPrevLimit = 0;
    /// The limit and level to show once the current limit is reached: equal to `xpLimit` and `level` except
    /// in a frozen copy that a level-up overtook.
    std::int32_t nextLimit = 0;
    std::int32_t nextLevel = 0;

    /// Reads the back end's keys ("xp", "lvl_limit", "lvl", "lvl_prev_limit") or, where those are missing, the
    /// record's own names as the device stores them; a missing value reads as 0. The next limit and level
    /// follow the current ones.
    void fromData(const nlohmann::json& data);
    /// The six values under the record's own names, as `fromData` reads them back.
    nlohmann::json toJson() const;

    std::shared_ptr<Stats> clone() const { return std::make_shared<Stats>(*this); }

    bool operator==(const Stats&) const = default;
};

}  // namespace rez

#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace rez {

/// The daily bonus waiting for the player, as the owned items show it; empty texts and zeros when none waits.
struct DailyBonusVO {
    /// The item class of the bonus, "daily_bonus"; empty when the player owns none.
    std::string classId;
    /// The picture's image token; empty when the item names none.
    std::string image;
    std::int32_t qty = 0;
    /// The coins the bonus grants.
    std::int32_t dailyBonusAmount = 0;

    static DailyBonusVO create(std::string classId, std::string image, std::int32_t qty, std::int32_t dailyBonusAmount) {
        return DailyBonusVO{std::move(classId), std::move(image), qty, dailyBonusAmount};
    }

    bool operator==(const DailyBonusVO&) const = default;
};

}  // namespace rez

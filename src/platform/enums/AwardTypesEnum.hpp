#pragma once

#include <string_view>

namespace rez {

/// The kinds of a reward, carried in the `cid` of an award entry.
class AwardTypesEnum final {
public:
    AwardTypesEnum() = delete;

    static constexpr std::string_view AWARD_TYPE_COINS = "coins";
    /// A location unlocked by a level.
    static constexpr std::string_view AWARD_TYPE_LOCATION = "location";
    static constexpr std::string_view AWARD_TYPE_XP = "xp";
};

}  // namespace rez

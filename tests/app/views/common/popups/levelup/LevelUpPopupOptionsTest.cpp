#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace rez::test {
namespace {

struct AwardCase {
    const char* record;
    int level;
    std::optional<int> unlocked;
    std::int32_t coins;
    bool updated;
};

// The news of a level as the back end words it, and what the popup and its mediator read from it alike.
TEST(LevelUpPopupOptions, ReadTheLevelItsRewardsAndUpdatesFromTheBackEndsRecord) {
    const AwardCase cases[] = {
        {R"({"v": 5, "award": [{"cid": "location", "v": 3}, {"cid": "coins", "v": 500}]})", 5, 3, 500, false},
        // The last coins entry counts, the first location.
        {R"({"v": 6, "award": [{"cid": "coins", "v": 50}, {"cid": "location", "v": 4}, {"cid": "location", "v": 5},
             {"cid": "coins", "v": 70}]})",
         6, 4, 70, false},
        {R"({"v": 7, "updated_locations": [{"id": 1}]})", 7, std::nullopt, 0, true},
        {R"({"v": 8, "award": [], "updated_locations": []})", 8, std::nullopt, 0, false},
        // Entries of another shape are passed over; a record without a level shows none.
        {R"({"award": [{"cid": "coins", "v": "lots"}, 7, {"cid": "location"}], "updated_locations": {}})", 0, std::nullopt, 0,
         false},
        {R"([1, 2])", 0, std::nullopt, 0, false},
    };
    for (const AwardCase& each : cases) {
        const LevelUpPopupOptions options(std::make_shared<const nlohmann::json>(nlohmann::json::parse(each.record)));
        EXPECT_EQ(options.level, each.level) << each.record;
        EXPECT_EQ(options.unlockedLocationId, each.unlocked) << each.record;
        EXPECT_EQ(options.coinBonus, each.coins) << each.record;
        EXPECT_EQ(options.hasUpdate, each.updated) << each.record;
    }
    EXPECT_EQ(LevelUpPopupOptions(nullptr).level, 0);
}

}  // namespace
}  // namespace rez::test

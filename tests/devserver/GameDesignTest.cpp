#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "devserver/BackendFixture.hpp"
#include "devserver/GameDesign.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

// The design files are read by the game as its configuration: these are the promises the game relies on.
TEST(GameDesignTest, LocationsKeepTheGamesRules) {
    const devserver::GameDesign design = devserver::GameDesign::load(designFolder());
    std::map<std::string, int> types;
    std::set<int> ids;
    std::set<std::string> itemIds;
    int multiPosition = 0;
    for (const auto& location : design.locations()) {
        const std::string name = location["name"];
        types[location["type"]]++;
        EXPECT_TRUE(ids.insert(location["id"].get<int>()).second) << name;
        EXPECT_NE(location["id"], 0) << name;
        const auto& attributes = location["attributes"];
        EXPECT_EQ(attributes["icon"], "locations-assets") << name;
        EXPECT_TRUE(attributes["background"].is_string() && attributes["token"].is_string()) << name;
        if (location["type"] == "multi") {
            EXPECT_EQ(attributes["position"], ++multiPosition) << name;
        }
        if (location["type"] == "single") {
            EXPECT_EQ(attributes["entrance_fee"], 0) << name;
        }
        if (location["type"] == "tournament") {
            EXPECT_TRUE(location["collection"].empty()) << name;
        }
        EXPECT_LE(location["collection"].size(), 24U) << name;
        if (!location["collection"].empty()) {
            EXPECT_GT(location["strk_len"], 0) << name;
        }
        for (const auto& item : location["collection"]) {
            EXPECT_TRUE(itemIds.insert(item["id"].get<std::string>()).second) << item["id"];
            EXPECT_EQ(item["award"]["items"].size(), 1U) << item["id"];
        }
    }
    EXPECT_EQ(types, (std::map<std::string, int>{{"multi", 5}, {"tournament", 2}, {"single", 1}}));
    EXPECT_EQ(design.locations()[0]["name"], "Egypt Live");
}

TEST(GameDesignTest, EconomyLetsANewPlayerGetGoing) {
    const devserver::GameDesign design = devserver::GameDesign::load(designFolder());
    // A match pays about 40 XP on average: a loss its streaks and golden cards, a win also the end-game actions.
    EXPECT_LE(design.levelFor(0).xpTo, 3 * 40);
    int secondLocationLevel = 0;
    std::int64_t cheapestFee = 0;
    for (const auto& location : design.locations()) {
        if (location["type"] != "multi") continue;
        if (location["attributes"]["position"] == 2) secondLocationLevel = location["level"];
        if (location["attributes"]["position"] == 1) cheapestFee = location["attributes"]["entrance_fee"];
    }
    ASSERT_NE(design.level(secondLocationLevel), nullptr);
    EXPECT_LE(design.level(secondLocationLevel)->xpFrom, 10 * 40);
    EXPECT_GE(design.startingCoins(), 5 * cheapestFee);
    // A player who lost everything can play the cheapest location again from one timed bonus, however it has risen.
    for (int level = 1; level <= design.levelFor(std::numeric_limits<std::int64_t>::max()).level; ++level) {
        for (const auto& location : design.locationsAt(level)) {
            if (location["attributes"]["position"] == 1 && location["type"] == "multi") {
                EXPECT_GE(design.coinsBonusCoins(), location["attributes"]["entrance_fee"]) << "level " << level;
            }
        }
    }
}

// A player is served each location as its upgrades stand at the player's level, and each level's news carries the
// records whose fee or prize that very level raises.
TEST(GameDesignTest, LocationsAreServedAsTheirUpgradesStandAtThePlayersLevel) {
    const devserver::GameDesign design = devserver::GameDesign::load(designFolder());
    struct Case {
        int level;
        int egyptFee, egyptPrize;
        std::vector<int> upgraded;
    };
    const Case cases[] = {
        {1, 100, 180, {}},  {3, 100, 180, {}},  {4, 125, 225, {1}}, {5, 125, 225, {}},
        {6, 125, 225, {6}}, {8, 150, 270, {1}}, {9, 150, 270, {2}}, {20, 150, 270, {}},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE("level " + std::to_string(scenario.level));
        const nlohmann::json served = design.locationsAt(scenario.level);
        ASSERT_EQ(served.size(), design.locations().size());
        for (const auto& location : served) EXPECT_FALSE(location.contains("upgrades")) << location["name"];
        EXPECT_EQ(served[0]["name"], "Egypt Live");
        EXPECT_EQ(served[0]["attributes"]["entrance_fee"], scenario.egyptFee);
        EXPECT_EQ(served[0]["attributes"]["prize"], scenario.egyptPrize);

        std::vector<int> upgraded;
        for (const auto& record : design.locationsUpgradedAt(scenario.level)) {
            upgraded.push_back(record["id"].get<int>());
            // The whole record, as the player of that level is served it, so that the game can read it as any other.
            const auto same = std::find_if(served.begin(), served.end(), [&](const auto& l) { return l["id"] == record["id"]; });
            ASSERT_NE(same, served.end());
            EXPECT_EQ(record, *same);
        }
        EXPECT_EQ(upgraded, scenario.upgraded);
    }
}

TEST(GameDesignTest, MissingOrBrokenFilesAreClearErrors) {
    EXPECT_THROW(devserver::GameDesign::load("/nonexistent"), std::runtime_error);

    // What the game would read with the wrong type stops the server at start, not at the first reply.
    struct Case {
        const char* file;
        const char* pointer;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"benefits.json", "/video_ads/enabled", "yes"},
        {"benefits.json", "/social_login/show_popup_after", 1.5},
        {"benefits.json", "/social_login/popup_title", nullptr},
        {"loading_tips.json", "/tips/0", 3},
        {"economy.json", "/video_bonus/interval_seconds", 0},
        // The server hosts the pictures itself: a name that is a path or an address could reach outside its folder.
        {"image_assets.json", "/default_avatar", "../books.sqlite"},
        {"image_assets.json", "/image_assets/level-up-share", "http://pictures.test/level-up.png"},
        // Egypt Live opens at level 1 and rises at 4 and 8; Greek opens at 4.
        {"locations.json", "/0/upgrades/0/prize", "lots"},
        {"locations.json", "/0/upgrades/1/level", 4},
        {"locations.json", "/0/upgrades/0/entrance_fee", -125},
        {"locations.json", "/1/upgrades/0/level", 4},
        {"locations.json", "/2/upgrades", nlohmann::json::object()},
        {"friends.json", "/friends/0/picture", "../books.sqlite"},
        {"friends.json", "/inbox/0/from", 99},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(std::string(scenario.file) + scenario.pointer);
        TempFolder folder;
        std::filesystem::copy(designFolder(), folder.path(), std::filesystem::copy_options::recursive);
        std::ifstream original(folder / scenario.file);
        nlohmann::json broken = nlohmann::json::parse(original);
        original.close();
        broken[nlohmann::json::json_pointer(scenario.pointer)] = scenario.value;
        std::ofstream(folder / scenario.file) << broken.dump();
        EXPECT_THROW(devserver::GameDesign::load(folder.path()), std::runtime_error);
    }
}

}  // namespace
}  // namespace rez::test

#include <fstream>
#include <map>
#include <set>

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
    // A player who lost everything can play the cheapest location again from one timed bonus.
    EXPECT_GE(design.coinsBonusCoins(), cheapestFee);
    EXPECT_GE(design.startingCoins(), 5 * cheapestFee);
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

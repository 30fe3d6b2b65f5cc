/*
 * Checks a location record from its JSON entry through upgrades, copying, comparison and list
 * loading. Small builders patch a base entry so that each case states only what differs, and a
 * fake feature source supplies the betting tip that can stand in for a location's own. The final
 * test loads the development server's data file, so edits to that file can change its result.
 */
#include "app/models/vo/LocationData.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/models/vo/CollectionItem.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// Features as a configuration would give them: only the enabled ones answer.
class FakeFeatures final : public IFeatureSettings {
public:
    explicit FakeFeatures(json betting, bool enabled = true) : _betting(std::move(betting)), _enabled(enabled) {}

    // Hands out a pointer to the fake's own member, so the fake must outlive whoever keeps that
    // pointer. Any other feature id, or a disabled fake, gives null.
    const json* enabledFeatureSettings(std::string_view featureId) const override {
        return _enabled && featureId == "betting" ? &_betting : nullptr;
    }

private:
    json _betting;
    bool _enabled;
};

// Keys in extra replace the top-level defaults, so a test can swap the id or type. The default id
// 3 is what makes the expected default position 4 in the table below.
json entry(json attributes, json extra = json::object()) {
    json result = {{"id", 3}, {"name", "Greek"}, {"type", "multi"}, {"attributes", std::move(attributes)}};
    result.update(extra);
    return result;
}

const json BASE_ATTRIBUTES = {{"icon", "locations-assets"}, {"background", "greek-background"}, {"token", "greek"}};

// Patches a copy, so the shared base attributes stay the same for every test. A key already
// present is replaced and a new one is added.
json with(json patch) {
    json attributes = BASE_ATTRIBUTES;
    attributes.update(patch);
    return attributes;
}

TEST(LocationData, ReadsAnEntryWithItsDefaultsAndRules) {
    const FakeFeatures betting10(json{{"tip", 10}});
    const FakeFeatures bettingNegative(json{{"tip", -4}});
    const FakeFeatures bettingOff(json{{"tip", 10}}, false);
    struct Case {
        const char* what;
        json attributes;
        const IFeatureSettings* features;
        int tip;
        double xp;
        int booster;
        int position;
    };
    // An own tip above 0 wins over the betting tip. A missing, zero or negative one gives way to
    // it when betting is enabled, even to a lower value: -3 with a betting tip of -4 gives -4.
    // Without betting settings the own value stays, so -3 remains -3. Fractions of tip and booster
    // are cut (7.9 to 7, 2.7 to 2), while xp keeps its fraction. Zero is treated differently too:
    // xp 0 becomes 1, but booster 0 stays 0.
    const Case cases[] = {
        {"defaults", BASE_ATTRIBUTES, nullptr, 0, 1, 1, 4},
        {"own tip", with({{"tip", 5}}), &betting10, 5, 1, 1, 4},
        {"betting tip for none", BASE_ATTRIBUTES, &betting10, 10, 1, 1, 4},
        {"betting tip for 0", with({{"tip", 0}}), &betting10, 10, 1, 1, 4},
        {"betting disabled", with({{"tip", 0}}), &bettingOff, 0, 1, 1, 4},
        {"negative own tip", with({{"tip", -3}}), nullptr, -3, 1, 1, 4},
        {"negative betting tip", with({{"tip", -3}}), &bettingNegative, -4, 1, 1, 4},
        {"fractional tip", with({{"tip", 7.9}}), nullptr, 7, 1, 1, 4},
        {"xp 0 reads as 1", with({{"xp_multiplayer", 0}}), nullptr, 0, 1, 1, 4},
        {"xp fraction stays", with({{"xp_multiplayer", 1.5}}), nullptr, 0, 1.5, 1, 4},
        {"booster cut", with({{"coins_booster_multiplayer", 2.7}}), nullptr, 0, 1, 2, 4},
        {"booster 0 stays", with({{"coins_booster_multiplayer", 0}}), nullptr, 0, 1, 0, 4},
        {"own position", with({{"position", 2}}), nullptr, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        const json source = entry(c.attributes);
        const LocationData location(&source, c.features);
        EXPECT_EQ(location.tipPercents(), c.tip) << c.what;
        EXPECT_DOUBLE_EQ(location.xpMultiplayer(), c.xp) << c.what;
        EXPECT_EQ(location.coinsBoosterMultiplier(), c.booster) << c.what;
        EXPECT_EQ(location.position(), c.position) << c.what;
        // None of the cases sets these fields, so the checks from here on pin the defaults: zeros,
        // no share image, locked and not visible.
        EXPECT_EQ(location.level(), 0) << c.what;
        EXPECT_EQ(location.streakLength(), 0) << c.what;
        EXPECT_EQ(location.gameCostCoins(), 0) << c.what;
        EXPECT_EQ(location.gamePrize(), 0) << c.what;
        EXPECT_FALSE(location.shareImageId().has_value()) << c.what;
        EXPECT_TRUE(location.locked()) << c.what;
        EXPECT_FALSE(location.visible()) << c.what;
    }
}

TEST(LocationData, NamesItsAssetsAfterItsToken) {
    // The id arrives as the string "12.8" and must still read as the number 12. The level 4.9 is
    // cut to 4, and the position, not given here, follows as 12 + 1 = 13.
    const json multi = entry(with({{"share_image", "greek-share"}}), {{"id", "12.8"}, {"level", 4.9}});
    const LocationData location(&multi);
    EXPECT_EQ(location.id(), 12);
    EXPECT_EQ(location.level(), 4);
    EXPECT_EQ(location.position(), 13);
    EXPECT_EQ(location.atlasID(), "locations-assets");
    EXPECT_EQ(location.background(), "greek-background");
    EXPECT_EQ(location.symbolID(), "greek-icon");
    EXPECT_EQ(location.openSymbolID(), "greek-icon-open");
    EXPECT_EQ(location.textID(), "greek-text");
    EXPECT_EQ(location.shirtID(), "greek-shirt");
    EXPECT_EQ(location.musicFile(), "greek_music");
    EXPECT_EQ(location.shareImageId(), std::optional<std::string>("greek-share"));

    // The tournament type adds "-cup" to the open icon; the token is the same as above.
    const json cup = entry(BASE_ATTRIBUTES, {{"type", "tournament"}});
    EXPECT_EQ(LocationData(&cup).openSymbolID(), "greek-icon-open-cup");
}

TEST(LocationData, ABlankEntryHasNothing) {
    // A null entry is accepted, and setting the size afterwards must not disturb the empty state.
    // A blank record must also equal its own clone.
    LocationData blank(nullptr);
    blank.init(120, 80, false);
    EXPECT_EQ(blank.id(), 0);
    EXPECT_TRUE(blank.name().empty());
    EXPECT_TRUE(blank.collection().empty());
    EXPECT_TRUE(blank.locked());
    EXPECT_FALSE(blank.visible());
    EXPECT_TRUE(blank.isEqual(*blank.clone()));
}

TEST(LocationData, UpgradesSurviveACopyAndEqualityIgnoresThePreviousValues) {
    const json source = entry(with({{"entrance_fee", 100}, {"prize", 180}}),
                              {{"collection", {{{"id", "g1"}, {"collect_order", 2}}, {{"id", "g2"}, {"collect_order", 1}}}}});
    LocationData location(&source);
    const json second = entry(with({{"entrance_fee", 200}, {"prize", 350}}));
    const json third = entry(with({{"entrance_fee", 500}, {"prize", 900}}));
    // Each upgrade moves the current fee and prize into the previous ones before taking the new
    // values. The fee goes 100, 200, 500, so after the second upgrade the previous fee is 200 and
    // the first 100 is gone.
    location.upgradeLocation(LocationData(&second));
    location.upgradeLocation(LocationData(&third));
    EXPECT_EQ(location.gameCostCoins(), 500);
    EXPECT_EQ(location.gameCostCoinsPrevious(), 200);
    EXPECT_EQ(location.gamePrize(), 900);
    EXPECT_EQ(location.gamePrizePrevious(), 350);

    location.unlock();
    location.init(200, 150);
    // Swaps the two items, so "g2" comes first. The unlock on the next line therefore hits "g2",
    // and the copy must keep both the order and the flag.
    location.updateCollection({location.collection()[1], location.collection()[0]});
    location.collection()[0]->unlock();
    location.updateCollectionProgress(1);
    location.updateStarsTotal(4);

    const auto copy = location.clone();
    EXPECT_EQ(copy->gameCostCoins(), 500);
    EXPECT_EQ(copy->gameCostCoinsPrevious(), 200);
    EXPECT_EQ(copy->gamePrizePrevious(), 350);
    EXPECT_FALSE(copy->locked());
    EXPECT_DOUBLE_EQ(copy->width(), 200);
    ASSERT_EQ(copy->collection().size(), 2U);
    EXPECT_EQ(copy->collection()[0]->id(), "g2");
    EXPECT_FALSE(copy->collection()[0]->isLocked());
    // The items themselves are cloned, not shared: the pointers differ although the records
    // compare equal.
    EXPECT_NE(copy->collection()[0], location.collection()[0]);
    EXPECT_TRUE(location.isEqual(*copy));

    // Only the previous values differ: the upgrade leaves fee and prize where they were.
    const auto samePrices = location.clone();
    // Upgrading with a record of equal prices moves 500 into the previous fee while the current
    // one stays 500. The two records then differ only in their previous values.
    samePrices->upgradeLocation(location);
    EXPECT_NE(samePrices->gameCostCoinsPrevious(), 200);
    EXPECT_TRUE(location.isEqual(*samePrices));

    // Collection progress does count in the comparison, unlike the previous prices, so moving from
    // 1 to 2 ends the equality.
    copy->updateCollectionProgress(2);
    EXPECT_FALSE(location.isEqual(*copy));
}

TEST(LocationData, ToStringShowsIdNameAndLock) {
    const json source = entry(BASE_ATTRIBUTES, {{"id", 7}});
    LocationData location(&source);
    location.unlock();
    EXPECT_EQ(location.toString(), "7 Greek locked=false");
    location.lock();
    EXPECT_EQ(location.toString(), "7 Greek locked=true");
}

TEST(LocationData, AListLeavesOutEntriesWithoutAttributes) {
    test::LogRecorder log;
    // Only ids 1 and 6 have an attributes object. The other four lack it, hold null, hold a
    // string, or are a bare number, and each is skipped with one error in the log. The order of
    // the remaining records is kept.
    const json locations =
        json::array({entry(BASE_ATTRIBUTES, {{"id", 1}}), json{{"id", 2}, {"name", "Bare"}}, entry(nullptr, {{"id", 4}}),
                     entry("icon", {{"id", 5}}), 17, entry(BASE_ATTRIBUTES, {{"id", 6}})});
    const auto records = LocationData::listFromConfig(locations);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0]->id(), 1);
    EXPECT_EQ(records[1]->id(), 6);
    EXPECT_EQ(log.count("ERROR"), 4U) << log.all();
    // A value that is not an array gives an empty list.
    EXPECT_TRUE(LocationData::listFromConfig(json::object()).empty());
}

TEST(LocationData, ReadsTheDevelopmentServersLocations) {
    // Without the environment variable the path is taken from the working directory, so the test
    // then has to be run from the source root.
    const char* root = std::getenv("REZ_SOURCE_DIR");
    std::ifstream file(std::string(root != nullptr ? root : ".") + "/data/devserver/locations.json");
    ASSERT_TRUE(file.is_open());
    test::LogRecorder log;
    const FakeFeatures betting(json{{"tip", 10}});
    // The parsed document is a temporary that is gone after this statement, so the records read
    // below must not depend on it.
    const auto records = LocationData::listFromConfig(json::parse(file), &betting);
    EXPECT_TRUE(log.lines().empty()) << log.all();
    ASSERT_EQ(records.size(), 8U);

    const LocationData& egypt = *records[0];
    EXPECT_EQ(egypt.name(), "Egypt Live");
    EXPECT_EQ(egypt.type(), "multi");
    EXPECT_EQ(egypt.token(), "egypt");
    EXPECT_EQ(egypt.gameCostCoins(), 100);
    EXPECT_EQ(egypt.gamePrize(), 180);
    EXPECT_EQ(egypt.streakLength(), 3);
    ASSERT_EQ(egypt.collection().size(), 6U);
    EXPECT_EQ(egypt.collection()[1]->awards()[0].classId, "xp");
    EXPECT_EQ(egypt.collection()[0]->imageLocationToken(), "egypt");

    const LocationData& cup = *records[5];
    EXPECT_EQ(cup.type(), "tournament");
    EXPECT_EQ(cup.openSymbolID(), "sphinx-cup-icon-open-cup");
    EXPECT_EQ(cup.tipPercents(), 10);
    EXPECT_DOUBLE_EQ(cup.xpMultiplayer(), 2);
    EXPECT_TRUE(cup.collection().empty());

    EXPECT_EQ(records[7]->type(), "single");
    EXPECT_EQ(records[7]->gameCostCoins(), 0);
    // Only the first five records are expected to have positions counting up from 1 in list order.
    for (std::size_t index = 0; index < 5; ++index) EXPECT_EQ(records[index]->position(), static_cast<int>(index) + 1);
}

}  // namespace
}  // namespace rez

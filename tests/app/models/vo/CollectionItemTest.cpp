/*
 * Checks a collection item built straight from a JSON element and a location token. One shared
 * element feeds the tests, which read its fields back, leave fields out, and follow the token
 * through the theme to the atlas names. The last test covers how a clone shares its awards with
 * the source while holding its own lock flag.
 */
#include "app/models/vo/CollectionItem.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using nlohmann::json;

// The awards sit one level down, under "items" inside "award". The two orders differ (3 and 1), so
// a mix-up between them would show.
const json ELEMENT = {
    {"id", "c12"},           {"name", "Golden mask"},
    {"image_token", "mask"}, {"collect_order", 3},
    {"display_order", 1},    {"award", {{"items", {{{"classId", "coins"}, {"value", 500}}, {{"classId", "xp"}, {"value", 20}}}}}},
};

TEST(CollectionItem, ReadsItsElementAndStartsLocked) {
    test::LogRecorder log;
    const CollectionItem item(ELEMENT, "aztec");
    EXPECT_EQ(item.id(), "c12");
    EXPECT_EQ(item.name(), "Golden mask");
    EXPECT_EQ(item.imageToken(), "mask");
    EXPECT_EQ(item.collectOrder(), 3);
    EXPECT_EQ(item.displayOrder(), 1);
    ASSERT_EQ(item.awards().size(), 2U);
    EXPECT_EQ(item.awards()[0].classId, "coins");
    EXPECT_EQ(item.awards()[0].value, 500);
    EXPECT_EQ(item.awards()[1].classId, "xp");
    EXPECT_TRUE(item.isLocked());
    // Reading a complete element must log nothing at all, not merely no errors.
    EXPECT_TRUE(log.lines().empty());
}

TEST(CollectionItem, MissingOrdersAndAwardsReadAsNothing) {
    // Three forms of having no awards: the key is absent, the object has no "items", or the value
    // is null. Each must give an empty list, and missing orders must read as 0.
    for (const json& element :
         {json{{"id", "a"}}, json{{"id", "a"}, {"award", json::object()}}, json{{"id", "a"}, {"award", nullptr}}}) {
        const CollectionItem item(element, "greek");
        EXPECT_EQ(item.collectOrder(), 0) << element.dump();
        EXPECT_EQ(item.displayOrder(), 0) << element.dump();
        EXPECT_TRUE(item.awards().empty()) << element.dump();
    }
}

TEST(CollectionItem, DrawsFromTheThemeOfItsLocation) {
    // Several tokens borrow the art of another theme, for example "japanese" gives "greek" and so
    // "collections-greek-small". "botticelli" and "egypt" map to themselves.
    const std::pair<const char*, const char*> themes[] = {
        {"aztec", "egypt"}, {"japanese", "greek"}, {"indian", "monet"}, {"botticelli", "botticelli"}, {"egypt", "egypt"}};
    for (const auto& [token, theme] : themes) {
        const CollectionItem item(ELEMENT, token);
        EXPECT_EQ(item.imageLocationToken(), theme);
        EXPECT_EQ(item.smallAtlas(), std::string("collections-") + theme + "-small");
        EXPECT_EQ(item.bigAtlas(), std::string("collections-") + theme + "-big");
    }
}

TEST(CollectionItem, ACopyKeepsTheFlagAndThenGoesItsOwnWay) {
    CollectionItem item(ELEMENT, "aztec");
    item.unlock();
    const auto copy = item.clone();
    EXPECT_FALSE(copy->isLocked());
    EXPECT_EQ(copy->id(), "c12");
    EXPECT_EQ(copy->imageLocationToken(), "egypt");
    // The addresses are compared, not the contents: a clone must refer to the very same award list
    // as its source.
    EXPECT_EQ(&copy->awards(), &item.awards());
    copy->lock();
    EXPECT_TRUE(copy->isLocked());
    EXPECT_FALSE(item.isLocked());
}

}  // namespace
}  // namespace rez

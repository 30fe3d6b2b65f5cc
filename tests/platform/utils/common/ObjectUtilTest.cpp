/*
 * Checks that a cloned JSON value equals its source, and that edits inside the copy, in a nested
 * list or a list of strings, leave the source as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/utils/common/ObjectUtil.hpp"

namespace rez {
namespace {

TEST(ObjectUtil, CloneIsEqualAndSharesNoListOrObject) {
    const nlohmann::json layout = {
        {"layout_cards", {{{"id", 1}, {"blocks", {2, 3}}}}}, {"draw_pile_cards", {"s-1", "j"}}, {"url", nullptr}};
    nlohmann::json copy = ObjectUtil::clone(layout);
    EXPECT_EQ(copy, layout);
    copy["layout_cards"][0]["blocks"].push_back(4);
    copy["draw_pile_cards"][1] = "h-12";
    EXPECT_EQ(layout["layout_cards"][0]["blocks"], nlohmann::json({2, 3}));
    EXPECT_EQ(layout["draw_pile_cards"][1], "j");
    // A bare number must come back unchanged too.
    EXPECT_EQ(ObjectUtil::clone(5), 5);
}

}  // namespace
}  // namespace rez

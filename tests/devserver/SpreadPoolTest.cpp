#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "devserver/BackendFixture.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::test {
namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The spreads live matches are dealt from: each one named in the recipe list is built where the asset host serves
// spreads, keeps every rule a match relies on and can be won without buying anything.
TEST(SpreadPoolTest, EveryPoolSpreadIsBuiltValidAndWinnable) {
    const auto recipes = nlohmann::json::parse(readText(designFolder() / "spread_pool.json"));
    ASSERT_GE(recipes.size(), 30u);
    std::set<rules::CardType> types;
    for (const auto& recipe : recipes) {
        const std::string id = recipe["id"];
        const auto path = std::filesystem::path(REZ_BUILT_ASSETS) / "spreads" / ("spread_" + id + ".json");
        const rules::SpreadReading reading = rules::readSpread(readText(path));
        ASSERT_TRUE(reading) << path << ": " << reading.fault;
        EXPECT_EQ(rules::fetchSpreadIdFromLayoutUrl(reading.spread->url), id);
        EXPECT_EQ(rules::solve(*reading.spread).verdict, rules::Solution::Verdict::Won) << id;
        for (const rules::CardPtr& card : reading.spread->layoutCards) types.insert(card->type);
    }
    for (const auto type : {rules::CardType::MatchTwice, rules::CardType::KeySingle, rules::CardType::KeyGroup,
                            rules::CardType::LockSingle, rules::CardType::LockGroup}) {
        EXPECT_TRUE(types.contains(type)) << rules::cardTypeName(type);
    }
}

}  // namespace
}  // namespace rez::test

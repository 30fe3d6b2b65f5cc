/*
 * Checks the spread files kept under assets/spreads. Each is read, solved and matched with the id
 * in its address; the practice spreads are also measured against a fixed shape, and the tutorial
 * files are compared with the practice files they repeat. The helpers load a file by name and look
 * up cards and their blockers in the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "rules/Position.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::rules {

namespace {

// Both tutorial ids below are in this list too, so each tutorial has a practice file to be
// compared with.
const std::vector<std::string> PRACTICE_IDS = {"555c8ab6d79328257cccc566", "555d7af0d793280ba48db1bb",
                                               "555da01dd7932803f4308aaa", "555dc325d7932803f4308aaf",
                                               "556ef6a3d793281cd40231a0", "571653f4216fc820ac59ad85"};
const std::string FIRST_TUTORIAL_ID = "555d7af0d793280ba48db1bb";
const std::string SECOND_TUTORIAL_ID = "571653f4216fc820ac59ad85";

std::vector<std::string> storedNames() {
    std::vector<std::string> names{"tutorial-1", "tutorial-2"};
    for (const std::string& id : PRACTICE_IDS) names.push_back("spread_" + id);
    return names;
}

// `REZ_SOURCE_DIR` lets the tests run from any directory; without it the path starts at the
// working directory. A file that cannot be opened gives an empty string here, not an exception.
std::string storedText(const std::string& name) {
    const char* root = std::getenv("REZ_SOURCE_DIR");
    const auto path = std::filesystem::path(root ? root : ".") / "assets" / "spreads" / (name + ".json");
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Throws with the file's name and the fault, which ends the calling test as failed. `reading` is
// not const so that the spread can be moved out of it.
Spread stored(const std::string& name) {
    SpreadReading reading = readSpread(storedText(name));
    if (!reading) throw std::runtime_error(name + ": " + reading.fault);
    return std::move(*reading.spread);
}

// The reference points at a card the spread holds, so the spread must outlive it.
const Card& card(const Spread& spread, int id) {
    for (const CardPtr& each : spread.layoutCards) {
        if (each->id == id) return *each;
    }
    throw std::out_of_range("no layout card " + std::to_string(id));
}

bool blocks(const Card& above, int below) {
    return std::find(above.blocks.begin(), above.blocks.end(), below) != above.blocks.end();
}

// Counts the cards in the longest stack from this one upwards, itself included: an uncovered card
// has depth 1, a card under it 2. The recursion ends because a spread whose blocking lists run in
// a cycle is refused on reading.
int depth(const Spread& spread, const Card& of) {
    int deepest = 1;
    for (int above : of.blockedBy) deepest = std::max(deepest, depth(spread, card(spread, above)) + 1);
    return deepest;
}

}  // namespace

TEST(StoredSpreadsTest, EveryStoredSpreadKeepsTheRulesAndIsWonWithoutPurchases) {
    for (const std::string& name : storedNames()) {
        const SpreadReading reading = readSpread(storedText(name));
        ASSERT_TRUE(reading) << name << ": " << reading.fault;
        const Solution solution = solve(*reading.spread);
        EXPECT_EQ(solution.verdict, Solution::Verdict::Won) << name;
        // "spread_" is seven characters long, so the rest of the name is the id. A tutorial file
        // carries the address of its practice spread.
        const auto id = name.starts_with("spread_") ? name.substr(7)
                        : name == "tutorial-1"      ? FIRST_TUTORIAL_ID
                                                    : SECOND_TUTORIAL_ID;
        EXPECT_EQ(fetchSpreadIdFromLayoutUrl(reading.spread->url), id) << name;
    }
}

TEST(StoredSpreadsTest, StoredSpreadsHaveTheShapeTheGameExpects) {
    // Both counters run over all practice spreads and are checked after the loop, since exactly
    // one spread may show each trait.
    int stackedGold = 0;
    int fallingDrawIds = 0;
    for (const std::string& id : PRACTICE_IDS) {
        const Spread spread = stored("spread_" + id);
        SCOPED_TRACE(id);
        std::set<int> ids;
        std::set<std::string> values;
        for (const auto* list : {&spread.drawPileCards, &spread.layoutCards}) {
            for (const CardPtr& each : *list) {
                ids.insert(each->id);
                if (each->value) values.insert(*each->value);
            }
        }
        // 56 different ids between 0 and 55 leave no gap. Taking away the four gold cards, which
        // have no value, leaves 52 cards for the 52 values below, so no value comes twice.
        EXPECT_EQ(ids.size(), 56u);
        EXPECT_EQ(*ids.begin(), 0);
        EXPECT_EQ(*ids.rbegin(), 55);
        EXPECT_EQ(values.size(), 52u);
        const auto draws = spread.drawPileCards.size();
        EXPECT_GE(draws, 27u);
        EXPECT_LE(draws, 43u);
        // The draw ids fill 4 to 3 + `draws` without a gap, so 27 draw cards have the ids 4 to 30.
        // Their order in the pile is a separate matter, and only that is tracked by `rising`.
        bool rising = true;
        std::set<int> drawIds;
        for (std::size_t i = 0; i < draws; ++i) {
            drawIds.insert(spread.drawPileCards[i]->id);
            if (i > 0 && spread.drawPileCards[i]->id < spread.drawPileCards[i - 1]->id) rising = false;
        }
        EXPECT_EQ(*drawIds.begin(), 4);
        EXPECT_EQ(*drawIds.rbegin(), static_cast<int>(3 + draws));
        if (!rising) ++fallingDrawIds;
        // These bounds mirror those of the draw pile: 56 - 43 = 13 and 56 - 27 = 29.
        EXPECT_GE(spread.layoutCards.size(), 4u + 9u);
        EXPECT_LE(spread.layoutCards.size(), 4u + 25u);

        bool goldStacked = false;
        for (std::size_t i = 0; i < spread.layoutCards.size(); ++i) {
            const Card& each = *spread.layoutCards[i];
            EXPECT_LE(std::abs(each.x), 360) << each.id;
            EXPECT_LE(std::abs(each.y), 90) << each.id;
            EXPECT_EQ(each.rot, 0) << each.id;
            EXPECT_FALSE(each.isUnderLock) << each.id;
            EXPECT_LE(depth(spread, each), 5) << each.id;
            // The four gold cards come first, with their index as id, and stay face up even when
            // covered. Any other card is face down exactly when something blocks it.
            if (i < 4) {
                EXPECT_EQ(each.type, CardType::Gold);
                EXPECT_EQ(each.id, static_cast<int>(i));
                EXPECT_FALSE(each.faceDown);
                if (!each.blocks.empty()) goldStacked = true;
            } else {
                EXPECT_EQ(each.type, CardType::Standard) << each.id;
                EXPECT_EQ(each.faceDown, !each.blockedBy.empty()) << each.id;
            }
        }
        if (!goldStacked) continue;
        ++stackedGold;
        // Each gold card lies under the gold cards with higher ids and under the same two standard cards.
        const auto covers = card(spread, 3).blockedBy;
        // Gold card 3 has no gold card over it, so its blockers are just the two shared covers.
        EXPECT_EQ(covers.size(), 2u);
        for (int gold = 0; gold < 4; ++gold) {
            for (int above = 0; above < 4; ++above)
                EXPECT_EQ(blocks(card(spread, above), gold), above > gold) << above << " on " << gold;
            for (int cover : covers) EXPECT_TRUE(blocks(card(spread, cover), gold)) << cover << " on " << gold;
            // Rules out further blockers: gold card 0 has 2 + 3 = 5 of them, gold card 3 only 2.
            // The stack then reaches depth 5 at gold card 0, the limit checked above, so the
            // covers themselves must lie open.
            EXPECT_EQ(card(spread, gold).blockedBy.size(), covers.size() + 3 - gold);
        }
    }
    EXPECT_EQ(stackedGold, 1);
    EXPECT_EQ(fallingDrawIds, 1);
}

// The texts are compared as they are, so even a difference in spacing or key order fails.
TEST(StoredSpreadsTest, TheTutorialSpreadsRepeatTheirPracticeSpreads) {
    EXPECT_EQ(storedText("tutorial-1"), storedText("spread_" + FIRST_TUTORIAL_ID));
    EXPECT_EQ(storedText("tutorial-2"), storedText("spread_" + SECOND_TUTORIAL_ID));
}

}  // namespace rez::rules

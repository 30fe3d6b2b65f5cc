/*
 * Checks the spread generator by the rules a made spread must keep rather than by stored results.
 * A recipe of shape, seed, id and optional special cards goes into make(), which returns the
 * spread together with its solution, and the tests then walk the cards and their blockedBy lists.
 * The same recipe has to give the same document text. The last test covers reading a pool of
 * recipes from JSON, where a malformed entry throws.
 */
#include "SpreadGenerator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "SpreadPool.hpp"
#include "rules/SpreadCheck.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::spreadgen {

// One seed is tried on every shape, and the shape's name goes into the messages because the loop
// would otherwise hide which one failed.
TEST(SpreadGeneratorTest, EveryShapeLiesOnTheTableAndMakesAWinnableSpread) {
    for (const Shape& shape : shapes()) {
        const Made made = make({shape.name, 11, "abc123"});
        const rules::Spread& spread = made.spread;
        EXPECT_EQ(rules::spreadFault(spread), std::nullopt) << shape.name;
        EXPECT_EQ(made.solution.verdict, rules::Solution::Verdict::Won) << shape.name;
        EXPECT_EQ(spread.drawPileCards.size() + spread.layoutCards.size(), 56u) << shape.name;
        std::set<std::string> values;
        for (const auto* list : {&spread.drawPileCards, &spread.layoutCards}) {
            for (const rules::CardPtr& card : *list) {
                // Cards without a value are skipped. A set of 52 out of 56 cards therefore means
                // that every value occurs and four cards add none of their own.
                if (card->value) values.insert(*card->value);
            }
        }
        EXPECT_EQ(values.size(), 52u) << shape.name;
        for (const rules::CardPtr& card : spread.layoutCards) {
            EXPECT_LE(std::abs(card->x), 360) << shape.name << " card " << card->id;
            EXPECT_LE(std::abs(card->y), 90) << shape.name << " card " << card->id;
            // Gold cards follow their own rule: ids 0 to 3, and something must lie on each. Other
            // cards must be face down exactly when they are blocked.
            if (card->type == rules::CardType::Gold) {
                EXPECT_LT(card->id, 4);
                EXPECT_FALSE(card->blockedBy.empty()) << shape.name << " leaves gold card " << card->id << " open";
            } else {
                EXPECT_EQ(card->faceDown, !card->blockedBy.empty()) << shape.name << " card " << card->id;
            }
        }
        EXPECT_LE(blockingDepth(spread), 5) << shape.name;
        EXPECT_EQ(spread.url, "assets/spreads/spread_abc123.json");
    }
}

TEST(SpreadGeneratorTest, ARecipeAlwaysMakesTheSameSpread) {
    const Recipe recipe{"arch", 5, "x1", {rules::CardType::KeyGroup}};
    EXPECT_EQ(rules::spreadDocumentText(make(recipe).spread), rules::spreadDocumentText(make(recipe).spread));
    // Only the seed differs, 5 against 6, so this shows that the seed really changes the spread.
    EXPECT_NE(rules::spreadDocumentText(make(recipe).spread),
              rules::spreadDocumentText(make({"arch", 6, "x1", recipe.specials}).spread));
}

TEST(SpreadGeneratorTest, KeysLieAboveTheirLocksWhateverTheirPlace) {
    // Three specials become six cards: a single key with its lock, two group keys with one lock,
    // and one match-twice card.
    const Made made =
        make({"pyramid", 3, "k", {rules::CardType::KeySingle, rules::CardType::KeyGroup, rules::CardType::MatchTwice}});
    const auto& layout = made.spread.layoutCards;
    auto count = [&](rules::CardType type) {
        return std::count_if(layout.begin(), layout.end(), [type](const rules::CardPtr& card) { return card->type == type; });
    };
    EXPECT_EQ(count(rules::CardType::KeySingle), 1);
    EXPECT_EQ(count(rules::CardType::LockSingle), 1);
    EXPECT_EQ(count(rules::CardType::KeyGroup), 2);
    EXPECT_EQ(count(rules::CardType::LockGroup), 1);
    EXPECT_EQ(count(rules::CardType::MatchTwice), 1);
    for (const rules::CardPtr& lock : layout) {
        if (lock->type != rules::CardType::LockSingle && lock->type != rules::CardType::LockGroup) continue;
        const auto key = lock->type == rules::CardType::LockSingle ? rules::CardType::KeySingle : rules::CardType::KeyGroup;
        // blockedBy holds ids, so each is looked up in the layout to learn its type. Ordinary
        // cards lying on the lock are not counted; a group lock needs both of its keys above it.
        const auto keys = std::count_if(lock->blockedBy.begin(), lock->blockedBy.end(), [&](int id) {
            return std::any_of(layout.begin(), layout.end(),
                               [&](const rules::CardPtr& card) { return card->id == id && card->type == key; });
        });
        EXPECT_EQ(keys, key == rules::CardType::KeySingle ? 1 : 2);
        EXPECT_TRUE(lock->faceDown);
    }
}

TEST(SpreadGeneratorTest, PoolRecipesAreRefusedWhenAnEntryIsMalformed) {
    EXPECT_EQ(readPoolRecipes(R"([{"id": "a1", "shape": "arch", "seed": 2, "specials": ["lock_x2"]}])").at(0).specials,
              std::vector<rules::CardType>{rules::CardType::MatchTwice});
    // Each text breaks one rule: not an array, no seed, an id with path characters, an id used
    // twice, an unknown shape, and a type that cannot be asked for as a special.
    for (const char* text :
         {R"({})", R"([{"id": "a1", "shape": "arch"}])", R"([{"id": "../a", "shape": "arch", "seed": 1}])",
          R"([{"id": "a", "shape": "arch", "seed": 1}, {"id": "a", "shape": "towers", "seed": 2}])",
          R"([{"id": "a", "shape": "blob", "seed": 1}])", R"([{"id": "a", "shape": "arch", "seed": 1, "specials": ["gold"]}])"}) {
        EXPECT_ANY_THROW(readPoolRecipes(text)) << text;
    }
}

}  // namespace rez::spreadgen

/*
 * Pins the text forms of cards and card types, the circle of neighbouring ranks and the depth of a
 * spread's copy. Values are parsed and then written back, so reader and writer are held to one
 * form. Each test builds its own data and shares no state with the others.
 */
#include "rules/Card.hpp"

#include <gtest/gtest.h>

#include "rules/Spread.hpp"

namespace rez::rules {

TEST(CardTest, ValuesReadAsSuitAndRankOrNotAtAll) {
    struct Case {
        std::string_view value;
        std::optional<std::pair<char, int>> face;
    };
    // Ranks run from 0 to 12, so h-12 reads and h-13 does not; a joker is a playable value but has
    // no suit or rank to give.
    const Case cases[] = {
        {"h-12", std::pair{'h', 12}}, {"c-0", std::pair{'c', 0}}, {"s-7", std::pair{'s', 7}}, {"d-10", std::pair{'d', 10}},
        {"j", std::nullopt},          {"h-13", std::nullopt},     {"x-3", std::nullopt},      {"h-", std::nullopt},
        {"h-1a", std::nullopt},       {"h--1", std::nullopt},     {"", std::nullopt},         {"h12", std::nullopt},
    };
    for (const Case& each : cases) {
        const auto face = parseCardFace(each.value);
        ASSERT_EQ(face.has_value(), each.face.has_value()) << each.value;
        // The assertion above has made both sides agree, so past this point each.face holds a
        // value too.
        if (!face) continue;
        EXPECT_EQ(face->suit, each.face->first) << each.value;
        EXPECT_EQ(face->rank, each.face->second) << each.value;
        EXPECT_EQ(cardValueText(*face), each.value);
    }
    EXPECT_TRUE(parseCardFace("d-4")->red());
    EXPECT_FALSE(parseCardFace("s-4")->red());
}

TEST(CardTest, NeighbouringRanksWrapAroundAndSuitsDoNotMatter) {
    EXPECT_TRUE(ranksNeighbour(3, 4));
    EXPECT_TRUE(ranksNeighbour(4, 3));
    // 12 and 0 meet round the circle, while 11 and 0 stay two steps apart.
    EXPECT_TRUE(ranksNeighbour(12, 0));
    EXPECT_TRUE(ranksNeighbour(0, 12));
    EXPECT_FALSE(ranksNeighbour(5, 5));
    EXPECT_FALSE(ranksNeighbour(2, 4));
    EXPECT_FALSE(ranksNeighbour(11, 0));
}

TEST(CardTest, TypesKeepTheirWireNames) {
    for (const auto type : {CardType::Standard, CardType::Gold, CardType::MatchTwice, CardType::KeySingle, CardType::KeyGroup,
                            CardType::LockSingle, CardType::LockGroup}) {
        EXPECT_EQ(cardTypeFromName(cardTypeName(type)), type);
    }
    EXPECT_EQ(cardTypeName(CardType::MatchTwice), "lock_x2");
    EXPECT_EQ(cardTypeFromName("joker"), std::nullopt);
}

TEST(CardTest, ACloneSharesNoRecordWithItsSpread) {
    Spread spread;
    spread.url = "https://cdn.example/spread_abc.json";
    spread.drawPileCards.push_back(std::make_shared<Card>(Card{.id = 4, .value = "h-1"}));
    spread.layoutCards.push_back(std::make_shared<Card>(Card{.id = 0, .type = CardType::Gold, .blocks = {}, .blockedBy = {5}}));
    // The cards are held by shared pointer, so copying the lists alone would let the edits below
    // reach the source.
    Spread copy = spread.clone();
    copy.layoutCards[0]->blockedBy.clear();
    copy.drawPileCards[0]->faceDown = true;
    EXPECT_EQ(spread.layoutCards[0]->blockedBy, std::vector<int>{5});
    EXPECT_FALSE(spread.drawPileCards[0]->faceDown);
    EXPECT_EQ(copy.url, spread.url);
}

}  // namespace rez::rules

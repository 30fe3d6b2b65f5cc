#include "platform/vo/MatchAward.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace rez {
namespace {

TEST(MatchAward, TotalsTheCoinsLessTheTip) {
    const MatchAward award(
        MatchAwardParts{.coinsForDeck = 70, .coinsForAdv = 20, .coinsForGc = {5, 10, 15}, .coinsForMatch = 250, .tip = -25});
    EXPECT_EQ(award.tip(), 25);
    EXPECT_EQ(award.coinsForGc(), 30);
    EXPECT_EQ(award.coinsTotal(), 250 - 25 + 70 + 20 + 30);
}

TEST(MatchAward, MultipliesEachXpPartAndCutsItBeforeSumming) {
    const MatchAward award(
        MatchAwardParts{.xpForMatch = 15, .xpForDeck = 3, .xpForAdv = 1, .xpForGc = {1, 2}, .xpMultiplayer = 1.5});
    EXPECT_EQ(award.xpForMatch(), 22);
    EXPECT_EQ(award.xpForDeck(), 4);
    EXPECT_EQ(award.xpForAdv(), 1);
    EXPECT_EQ(award.xpForGc(), 4);
    EXPECT_EQ(award.xpTotal(), 22 + 4 + 1 + 4);

    // Cut toward zero, not down.
    EXPECT_EQ(MatchAward(MatchAwardParts{.xpForMatch = -3, .xpMultiplayer = 1.5}).xpForMatch(), -4);
}

TEST(MatchAward, AddsAnotherAwardAsReadAndKeepsItsOwnMultiplier) {
    MatchAward total;
    EXPECT_EQ(total.coinsTotal(), 0);
    EXPECT_EQ(total.xpTotal(), 0);
    total.incrementAward(MatchAward(MatchAwardParts{.xpForMatch = 10, .coinsForMatch = 100, .tip = 10, .xpMultiplayer = 2}));
    total.incrementAward(MatchAward(MatchAwardParts{.xpForDeck = 5, .coinsForDeck = 7, .tip = 1}));
    EXPECT_EQ(total.xpForMatch(), 20);
    EXPECT_EQ(total.xpForDeck(), 5);
    EXPECT_EQ(total.tip(), 11);
    EXPECT_EQ(total.coinsTotal(), 100 + 7 - 11);

    MatchAward doubled(MatchAwardParts{.xpMultiplayer = 2});
    doubled.incrementAward(MatchAward(MatchAwardParts{.xpForMatch = 10, .xpMultiplayer = 2}));
    EXPECT_EQ(doubled.xpForMatch(), 40);
}

TEST(MatchAward, SaturatesRatherThanWraps) {
    const MatchAward award(MatchAwardParts{.coinsForGc = {INT_MAX, INT_MAX}, .coinsForMatch = INT_MAX, .tip = INT_MIN});
    EXPECT_EQ(award.tip(), INT_MAX);
    EXPECT_EQ(award.coinsForGc(), INT_MAX);
    EXPECT_EQ(award.coinsTotal(), INT_MAX);
    EXPECT_EQ(MatchAward(MatchAwardParts{.xpForMatch = INT_MAX, .xpMultiplayer = 3}).xpForMatch(), INT_MAX);
}

}  // namespace
}  // namespace rez

/*
 * Checks the arithmetic of a match's rewards: XP parts are multiplied when read, while coins are
 * summed without the multiplier and the tip is taken off. Awards accumulate through
 * incrementAward, which adds the other award's XP already scaled. Results too large for 32 bits
 * stop at the limit. An end-of-match record starts with no award at all, which differs from an
 * award of zero.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/vo/MatchAward.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez {
namespace {

TEST(MatchAward, SumsTheGoldCardsAndScalesXpWhenRead) {
    const std::vector<std::int32_t> xpForGc{10, 20, 30, 40};
    const std::vector<std::int32_t> coinsForGc{5, 5};
    const MatchAward award(15, 7, 3, xpForGc, 12, 6, coinsForGc, 200, -25, 1.5);

    EXPECT_EQ(award.xpForMatch(), 22);  // 22.5 is cut, not rounded
    EXPECT_EQ(award.xpForDeck(), 10);
    EXPECT_EQ(award.xpForAdv(), 4);
    EXPECT_EQ(award.xpForGc(), 150);
    // Each part is cut before the sum: 22 + 10 + 4 + 150 = 186, whereas the raw 125 XP times 1.5
    // would be cut to 187.
    EXPECT_EQ(award.xpTotal(), 22 + 10 + 4 + 150);
    EXPECT_EQ(award.coinsForGc(), 10);
    EXPECT_EQ(award.tip(), 25);
    EXPECT_EQ(award.coinsTotal(), 200 + 12 + 6 + 10 - 25);
}

TEST(MatchAward, EmptyAwardHasMultiplierOne) {
    const MatchAward award;
    EXPECT_EQ(award.xpMultiplayer(), 1);
    EXPECT_EQ(award.xpTotal(), 0);
    EXPECT_EQ(award.coinsTotal(), 0);
}

TEST(MatchAward, IncrementTakesTheOtherAwardsScaledXpAndKeepsItsOwnMultiplier) {
    MatchAward total;
    total.incrementAward(MatchAward(10, 0, 0, {}, 4, 0, {}, 100, 10, 2.5));
    total.incrementAward(MatchAward(3, 0, 0, {}, 0, 0, {}, 50, 5, 1));
    EXPECT_EQ(total.xpForMatch(), 25 + 3);
    EXPECT_EQ(total.tip(), 15);
    EXPECT_EQ(total.coinsTotal(), 150 + 4 - 15);

    MatchAward doubled(1, 0, 0, {}, 0, 0, {}, 0, 0, 2);
    doubled.incrementAward(MatchAward(3));
    EXPECT_EQ(doubled.xpForMatch(), 8);  // (1 + 3) read through its own multiplier
}

TEST(MatchAward, HugeFiguresSaturateInsteadOfWrapping) {
    constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::int32_t> gold{MAX, MAX};
    const MatchAward award(MAX, 0, 0, gold, MAX, MAX, gold, MAX, std::numeric_limits<std::int32_t>::min(), 3);
    EXPECT_EQ(award.xpForGc(), MAX);
    EXPECT_EQ(award.xpTotal(), MAX);
    EXPECT_EQ(award.tip(), MAX);
    // The limit has to apply after the tip is taken off: holding the sum at MAX first and then
    // subtracting a tip of MAX would give 0.
    EXPECT_EQ(award.coinsTotal(), MAX);
}

TEST(MatchEndOptions, IsMadeEmpty) {
    const MatchEndOptions options;
    EXPECT_EQ(options.type, 0);
    EXPECT_EQ(options.reason, 0);
    EXPECT_FALSE(options.isWin);
    EXPECT_FALSE(options.isTie);
    EXPECT_FALSE(options.award.has_value());
    EXPECT_FALSE(options.needInterruptEgs);
}

}  // namespace
}  // namespace rez

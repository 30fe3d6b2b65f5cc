/*
 * Checks how a finished match turns into coins, XP and booked actions, first in the free counting
 * functions and then through the engine. The function tests pass in every figure and read back the
 * award and its claims. The last test plays a short match on the MatchTest fixture and compares
 * the award with what the fake journal wrote down. Rates are pairs of XP and coins, and only the
 * XP is scaled by the multiplier.
 */
#include "app/models/match/AwardCounting.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "app/models/match/MatchFakes.hpp"
#include "app/models/match/MatchModel.hpp"

namespace rez {
namespace {

const GameActionRewards RATES{{"deck_cards", {3, 2}}, {"gc_advantage", {10, 5}}, {"win_gc1", {1, 10}},
                              {"win_gc2", {2, 20}},   {"win_gc3", {3, 30}},      {"win_gc4", {4, 40}}};

TEST(AwardCountingTest, AWinPaysThePrizeLessTheTipAndEveryPartAtItsRate) {
    // In order: match XP, prize, tip, cards left in the deck, gold card advantage, gold cards
    // collected, XP multiplier.
    const CountedAward counted = countWinnerAward({15, 250, tipOfPrize(250, 10), 7, 2, 4, 1.5}, &RATES);
    const MatchAward& award = counted.award;
    EXPECT_EQ(award.tip(), 25);
    EXPECT_EQ(award.coinsForDeck(), 14);
    EXPECT_EQ(award.coinsForAdv(), 10);
    EXPECT_EQ(award.coinsForGc(), 100);
    EXPECT_EQ(award.coinsTotal(), 225 + 14 + 10 + 100);
    EXPECT_EQ(award.xpForMatch(), 22) << "15 x 1.5, cut";
    EXPECT_EQ(award.xpForDeck(), 31) << "21 x 1.5";
    // Each part is cut on its own, so the total is 98; scaling the raw sum of 66 at once would
    // give 99.
    EXPECT_EQ(award.xpTotal(), 22 + 31 + 30 + 15);
    const std::vector<ClaimedAction> claims{{"win_gc1", {}}, {"win_gc2", {}},   {"win_gc3", {}},
                                            {"win_gc4", {}}, {"deck_cards", 7}, {"gc_advantage", 2}};
    EXPECT_EQ(counted.claims, claims);

    const CountedAward unrated = countWinnerAward({0, 100, 0, 3, 1, 1, 1}, nullptr);
    EXPECT_EQ(unrated.award.coinsTotal(), 100) << "actions the configuration lacks pay nothing";
}

TEST(AwardCountingTest, TipsAndScriptedPrizesStayWithinTheirRange) {
    struct Case {
        std::int32_t amount;
        int tip;
        std::int32_t prize;
        std::int32_t tipCoins;
    };
    // The prize is chosen so that the amount is left after the tip: 1000 at 10% needs 1111, of
    // which 111 go. No prize can leave 1000 at 100% or more, so such a tip, like a negative one,
    // counts as none. The last row would need twice the 32-bit limit and is held there.
    const std::vector<Case> scripted{
        {1000, 10, 1111, 111},
        {1000, 0, 1000, 0},
        {1000, 100, 1000, 0},
        {1000, 150, 1000, 0},
        {1000, -5, 1000, 0},
        {std::numeric_limits<std::int32_t>::max(), 50, std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max() / 2},
    };
    for (const Case& c : scripted) {
        const PrizeAndTip prize = prizeLeavingBalance(c.amount, c.tip);
        EXPECT_EQ(prize.prize, c.prize) << c.amount << " at " << c.tip << "%";
        EXPECT_EQ(prize.tip, c.tipCoins) << c.amount << " at " << c.tip << "%";
    }
    EXPECT_EQ(tipOfPrize(250, 10), 25);
    EXPECT_EQ(tipOfPrize(250, 120), 250) << "never more than the prize";
    EXPECT_EQ(tipOfPrize(std::numeric_limits<std::int32_t>::max(), 100), std::numeric_limits<std::int32_t>::max());

    const GameActionRewards costly{{"deck_cards", {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}};
    const CountedAward counted = countWinnerAward({0, 0, 0, 40, 0, 0, 1}, &costly);
    EXPECT_EQ(counted.award.coinsForDeck(), std::numeric_limits<std::int32_t>::max()) << "held at the limit, not wrapped";
}

/// The engine's award, as the live models count it at the server's word.
class EngineAward final : public MatchModel {
public:
    using MatchModel::countMatchAward;
    using MatchModel::prepareMatch;
};

class MatchAwardTest : public test::MatchTest {
protected:
    MatchAwardTest() { _container.add("Rules", model); }
    EngineAward model;
};

TEST_F(MatchAwardTest, OnlyTheWinnerIsPaidAndBooked) {
    start();
    session.place = location(250, 10, 1.5);
    // Card 101 opens the pile and card 100 stays in it. Card 2 lies on both gold cards, so the
    // single move below is enough to free them.
    rules::Spread spread =
        test::SpreadBuilder().draw(100, "s-1").draw(101, "c-0").gold(0).gold(1).layout(2, "h-1", {0, 1}).build();
    model.prepareMatch(spread);
    model.startMatch(session.place);
    model.moveCard(2);
    journal.claims.clear();

    const MatchAward lost = model.countMatchAward(std::string("u-2"), 4);
    EXPECT_EQ(lost, MatchAward(3, 0, 0, {}, 0, 0, {}, 0, 0, 1.5)) << "the match XP alone";
    EXPECT_EQ(model.countMatchAward(std::nullopt, 2), lost) << "a tie";
    EXPECT_TRUE(journal.claims.empty());

    const MatchAward won = model.countMatchAward(std::string("u-1"), 1);
    EXPECT_EQ(won.coinsForMatch(), 250);
    EXPECT_EQ(won.tip(), 25);
    EXPECT_EQ(won.coinsForDeck(), 2) << "one card left";
    // The advantage counts from four, although this spread holds two gold cards: 3 x 5 coins.
    EXPECT_EQ(won.coinsForAdv(), 15) << "four less the opponent's one";
    EXPECT_EQ(journal.claims, (std::vector<std::string>{"win_gc1", "win_gc2", "deck_cards x1", "gc_advantage x3"}));
    EXPECT_EQ(journal.lastLocation, 3);
    EXPECT_EQ(journal.lastTimestamp, wall.epochMs() / 1000) << "stamped in seconds";
}

}  // namespace
}  // namespace rez

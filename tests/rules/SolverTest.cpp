#include "rules/Solver.hpp"

#include <gtest/gtest.h>

#include "SpreadFixtures.hpp"
#include "rules/SpreadCheck.hpp"

namespace rez::rules {

using namespace fixtures;

namespace {

Step play(int id) { return {Step::Kind::Play, id}; }

/// Four gold cards under two rows: a solver must draw at the right time to take them.
Spread smallSpread() {
    return link({gold(0, {4}), gold(1, {4}), gold(2, {5}), gold(3, {5}), standard(4, "h-3", {6}), standard(5, "s-8", {7}),
                 standard(6, "c-2"), standard(7, "d-9")},
                {"c-3", "h-10", "s-7", "d-1"});
}

}  // namespace

TEST(SolverTest, AWinningOrderOfPlayIsFoundAndReplaysToAWin) {
    const Spread spread = smallSpread();
    ASSERT_EQ(spreadFault(spread), std::nullopt);
    const Solution solution = solve(spread);
    ASSERT_EQ(solution.verdict, Solution::Verdict::Won);
    Position position = Position::deal(spread);
    for (const Step& step : solution.steps) position = position.after(step);
    EXPECT_TRUE(position.won());
    EXPECT_EQ(position.goldLeft(), 0);
}

TEST(SolverTest, ASpreadWithNoWayToTheGoldIsProvedUnwinnable) {
    // Nothing in the draw pile neighbours 7 or 8, and 5 only plays onto 6 or 4.
    const Spread spread = link(
        {gold(0, {4}), gold(1, {4}), gold(2, {5}), gold(3, {5}), standard(4, "h-7"), standard(5, "s-5", {4})}, {"c-2", "h-11"});
    const Solution solution = solve(spread);
    EXPECT_EQ(solution.verdict, Solution::Verdict::Unwinnable);
    EXPECT_TRUE(solution.steps.empty());
    EXPECT_GT(solution.positionsSeen, 0u);

    const Solution cut = solve(smallSpread(), SolverLimits{.maxPositions = 1});
    EXPECT_EQ(cut.verdict, Solution::Verdict::Unknown);
}

TEST(SolverTest, PositionsFollowTheEngineOnPilesKeysAndMatchTwiceCards) {
    const Spread spread =
        link({gold(0, {5}), gold(1, {5}), gold(2, {6}), gold(3, {6}), layoutCard(4, CardType::MatchTwice, "h-4"),
              layoutCard(5, CardType::KeySingle, std::nullopt, {4}), standard(6, "d-3")},
             {"s-9", "s-5", "c-3"});
    Position position = Position::deal(spread);
    EXPECT_EQ(position.pileTopId(), 102);
    EXPECT_EQ(position.possibleMoves(), std::vector<int>{4});
    EXPECT_TRUE(position.stepsWhileDrawingIsHeldBack() == std::vector<Step>{play(4)});

    // The first match takes the top card off the pile and leaves the card where it is.
    position = position.after(play(4));
    EXPECT_TRUE(position.lies(4));
    EXPECT_FALSE(position.hasMatchTwiceMark(4));
    // The pile was left empty, so the next draw card came up by itself.
    EXPECT_EQ(position.pileTopId(), 101);
    EXPECT_EQ(position.drawCardsLeft(), 1);
    EXPECT_THROW(position.after(play(6)), std::invalid_argument);

    position = position.after(play(4));
    EXPECT_FALSE(position.lies(4));
    EXPECT_EQ(position.pileTopId(), 4);
    // The single key leaves the table without reaching the pile, and the gold under it is collected.
    position = position.after(play(5));
    EXPECT_EQ(position.pileTopId(), 4);
    EXPECT_EQ(position.goldLeft(), 2);
    EXPECT_TRUE(position.goldCollected(0));
    position = position.after(play(6));
    EXPECT_TRUE(position.won());
}

TEST(SolverTest, AMatchTwiceTouchOnTheLastCardOfAllOnlyClearsTheMark) {
    const Spread spread =
        link({gold(0, {4}), gold(1, {4}), gold(2, {4}), gold(3, {4}), layoutCard(4, CardType::MatchTwice, "h-4")}, {"s-5"});
    Position position = Position::deal(spread).after(play(4));
    EXPECT_EQ(position.pileTopId(), 100);
    EXPECT_FALSE(position.hasMatchTwiceMark(4));
    EXPECT_TRUE(position.after(play(4)).won());
    EXPECT_EQ(solve(spread).steps, (std::vector<Step>{play(4), play(4)}));
}

TEST(SolverTest, AGoldCardNothingLayOnIsNeverCollected) {
    // The engine collects a gold card when a play uncovers it; one that lies open from the deal never is.
    const Spread spread = link({gold(0, {}), gold(1, {4}), gold(2, {4}), gold(3, {4}), standard(4, "h-4")}, {"s-5"});
    EXPECT_EQ(solve(spread).verdict, Solution::Verdict::Unwinnable);
}

TEST(SolverTest, AFreeJokerIsPlayedOnlyWhenItIsDealt) {
    const Spread spread = link({gold(0, {4}), gold(1, {4}), gold(2, {4}), gold(3, {4}), standard(4, "h-9")}, {"s-5"});
    EXPECT_EQ(solve(spread).verdict, Solution::Verdict::Unwinnable);
    const Solution withJoker = solve(spread, SolverLimits{.freeJokers = 1});
    ASSERT_EQ(withJoker.verdict, Solution::Verdict::Won);
    EXPECT_EQ(withJoker.steps, (std::vector<Step>{{Step::Kind::Joker, 6}, play(4)}));
}

}  // namespace rez::rules

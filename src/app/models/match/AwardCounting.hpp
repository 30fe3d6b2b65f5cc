#pragma once

#include <cstdint>
#include <vector>

#include "platform/managers/web/IRewardJournal.hpp"
#include "platform/managers/web/gameActions/GameActionReward.hpp"
#include "platform/vo/MatchAward.hpp"

namespace rez {

/// What a won match left, from which its award is counted.
struct WinnerFacts {
    std::int32_t matchXp = 0;
    std::int32_t prize = 0;
    std::int32_t tip = 0;
    /// Cards left in the draw pile.
    int deckCards = 0;
    /// Gold cards needed to win less the opponent's.
    int advantage = 0;
    /// Gold cards the player collected.
    int goldenCards = 0;
    double xpMultiplier = 1;
};

/// A winner's award and the end-game actions it books, in the order they are claimed.
struct CountedAward {
    MatchAward award;
    std::vector<ClaimedAction> claims;
};

/// The award of a win: the prize less the tip, the deck, advantage and gold-card parts at the rates of the
/// end-game actions ("deck_cards", "gc_advantage", "win_gc1" to "win_gc4"); an action the configuration lacks
/// pays nothing. Products are counted in 64 bits and held at the 32-bit limits.
CountedAward countWinnerAward(const WinnerFacts& facts, const GameActionRewards* endGameActions);

/// The whole coins the tip takes of a prize; a share outside 0 to 100 percent is held at that range.
std::int32_t tipOfPrize(std::int32_t prize, int tipPercents);

/// A prize and its tip.
struct PrizeAndTip {
    std::int32_t prize = 0;
    std::int32_t tip = 0;
};

/// The prize whose remainder after the tip is the balance, as the scripted tutorial win shows it. A tip of
/// 100 percent or more would leave nothing, so the prize is then the balance and there is no tip.
PrizeAndTip prizeLeavingBalance(std::int32_t balance, int tipPercents);

}  // namespace rez

/*
 * Turns the facts of a won match into XP, coins and a list of actions to claim, and works out tips
 * and the prize behind a given balance. The functions keep no state: the rates come in as a table,
 * and the caller books the returned claims itself. Award and claims are built together, so both
 * rest on the same action names and counts.
 */
#include "app/models/match/AwardCounting.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

constexpr int FULL_PERCENT = 100;

std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A missing table and a missing name both end in a default reward, so the counting below needs no
// check of its own.
GameActionReward rewardOf(const GameActionRewards* actions, const std::string& name) {
    if (actions == nullptr) return {};
    const auto found = actions->find(name);
    return found == actions->end() ? GameActionReward{} : found->second;
}

}  // namespace

CountedAward countWinnerAward(const WinnerFacts& facts, const GameActionRewards* endGameActions) {
    const GameActionReward deck = rewardOf(endGameActions, "deck_cards");
    const GameActionReward advantage = rewardOf(endGameActions, "gc_advantage");
    std::vector<std::int32_t> xpForGc;
    std::vector<std::int32_t> coinsForGc;
    CountedAward counted;
    // The k-th gold card has its own action: with three, the lists hold the rates of win_gc1,
    // win_gc2 and win_gc3, in that order.
    for (int k = 1; k <= facts.goldenCards; ++k) {
        const std::string action = "win_gc" + std::to_string(k);
        const GameActionReward gold = rewardOf(endGameActions, action);
        xpForGc.push_back(gold.xp);
        coinsForGc.push_back(gold.coins);
        counted.claims.push_back({action, std::nullopt});
    }
    counted.claims.push_back({"deck_cards", facts.deckCards});
    counted.claims.push_back({"gc_advantage", facts.advantage});
    counted.award = MatchAward(
        facts.matchXp, saturate(std::int64_t{facts.deckCards} * deck.xp), saturate(std::int64_t{facts.advantage} * advantage.xp),
        xpForGc, saturate(std::int64_t{facts.deckCards} * deck.coins), saturate(std::int64_t{facts.advantage} * advantage.coins),
        coinsForGc, facts.prize, facts.tip, facts.xpMultiplier);
    return counted;
}

std::int32_t tipOfPrize(std::int32_t prize, int tipPercents) {
    const int percents = std::clamp(tipPercents, 0, FULL_PERCENT);
    return truncateToInt(static_cast<double>(prize) * percents / FULL_PERCENT);
}

PrizeAndTip prizeLeavingBalance(std::int32_t balance, int tipPercents) {
    const int percents = std::max(tipPercents, 0);
    // Caught before the division, which 100 percent would turn into one by zero. Below that, a
    // balance of 90 at 10 percent gives 90 * 100 / 90 = 100 as the prize and 10 as its tip.
    if (percents >= FULL_PERCENT) return {balance, 0};
    const std::int32_t prize = truncateToInt(static_cast<double>(balance) * FULL_PERCENT / (FULL_PERCENT - percents));
    return {prize, tipOfPrize(prize, percents)};
}

}  // namespace rez

/*
 * Searches depth first for a sequence of steps that wins a spread. `solve` deals the opening
 * position and hands it to `Search::run`, which tries the steps in order of promise, recursing on
 * the position after each one. Keys of visited positions are shared by the whole search, while the
 * path grows and shrinks with the recursion. The verdict depends on whether the search won, ran
 * out of positions or met its limit.
 */
#include "rules/Solver.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace rez::rules {

namespace {

/// Cards that lie, at any depth, over a gold card: the plays that can bring a win nearer.
std::unordered_set<int> cardsOverGold(const Spread& spread) {
    // Points into the spread's cards without owning them. The blocking lists must name layout
    // cards, since `at` throws for an unknown id.
    std::unordered_map<int, const Card*> byId;
    for (const CardPtr& card : spread.layoutCards) byId[card->id] = card.get();
    std::unordered_set<int> over;
    std::vector<int> open;
    for (const CardPtr& card : spread.layoutCards) {
        if (card->type == CardType::Gold) open.push_back(card->id);
    }
    while (!open.empty()) {
        const int id = open.back();
        open.pop_back();
        for (int above : byId.at(id)->blockedBy) {
            // Only a first insertion is followed further, so a card reached by several ways is
            // walked once. If gold 5 is blocked by 8 and 8 by 9, the result is 8 and 9.
            if (over.insert(above).second) open.push_back(above);
        }
    }
    return over;
}

class Search {
public:
    Search(const Spread& spread, const SolverLimits& limits) : _limits(limits), _overGold(cardsOverGold(spread)) {}

    // The recursion ends because every step uses up a layout card, a mark, a draw card or a joker.
    // On a win it returns before `pop_back`, which leaves the winning steps in `_path`.
    bool run(const Position& position) {
        if (position.won()) return true;
        if (_seen.size() >= _limits.maxPositions) {
            _exhausted = false;
            return false;
        }
        if (!_seen.insert(position.key()).second) return false;
        for (const Step& step : ordered(position)) {
            _path.push_back(step);
            if (run(position.after(step))) return true;
            _path.pop_back();
            // A limit met deeper down also stops the remaining siblings here, and the result no
            // longer counts as a proof.
            if (_seen.size() >= _limits.maxPositions) {
                _exhausted = false;
                return false;
            }
        }
        return false;
    }

    std::vector<Step> path() const { return _path; }
    std::size_t seen() const { return _seen.size(); }
    bool exhausted() const { return _exhausted; }

private:
    /// Plays over gold first, then other plays, then the draw and a joker last: most wins need few draws.
    std::vector<Step> ordered(const Position& position) const {
        std::vector<Step> steps = _limits.holdDrawingBack ? position.stepsWhileDrawingIsHeldBack() : position.steps();
        // Stable, so plays of equal rank keep their layout order and repeated runs search alike.
        std::stable_sort(steps.begin(), steps.end(), [this](const Step& a, const Step& b) { return rank(a) < rank(b); });
        return steps;
    }

    int rank(const Step& step) const {
        switch (step.kind) {
            case Step::Kind::Play: return _overGold.contains(step.cardId) ? 0 : 1;
            case Step::Kind::Draw: return 2;
            case Step::Kind::Joker: return 3;
        }
        return 3;
    }

    // A reference: the limits must outlive the search, as they do within `solve`.
    const SolverLimits& _limits;
    std::unordered_set<int> _overGold;
    std::unordered_set<PositionKey, PositionKeyHash> _seen;
    std::vector<Step> _path;
    bool _exhausted = true;
};

}  // namespace

Solution solve(const Spread& spread, const SolverLimits& limits) {
    const auto marks = std::count_if(spread.layoutCards.begin(), spread.layoutCards.end(),
                                     [](const CardPtr& card) { return card->type == CardType::MatchTwice; });
    // The default solution says Unknown with no position seen. An eighth mark would need nine pile
    // codes in a key that holds eight.
    if (marks > Position::MAX_MATCH_TWICE_CARDS) return {};
    Search search(spread, limits);
    Solution solution;
    if (search.run(Position::deal(spread, limits.freeJokers))) {
        solution.verdict = Solution::Verdict::Won;
        solution.steps = search.path();
    } else {
        solution.verdict = search.exhausted() ? Solution::Verdict::Unwinnable : Solution::Verdict::Unknown;
    }
    solution.positionsSeen = search.seen();
    return solution;
}

}  // namespace rez::rules

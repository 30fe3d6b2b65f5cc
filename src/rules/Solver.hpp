#pragma once

#include <cstddef>
#include <vector>

#include "rules/Position.hpp"
#include "rules/Spread.hpp"

namespace rez::rules {

/// How far a search may go.
struct SolverLimits {
    /// Positions looked at before the search gives up.
    std::size_t maxPositions = 2'000'000;
    /// Free jokers the player may put on the pile (the second tutorial game deals one).
    int freeJokers = 0;
    /// Plays the way the tutorial games let a player: no draw while a move is possible.
    bool holdDrawingBack = false;
};

/// The outcome of a search for a win.
struct Solution {
    enum class Verdict { Won, Unwinnable, Unknown };
    Verdict verdict = Verdict::Unknown;
    /// A winning order of play, when there is one.
    std::vector<Step> steps;
    std::size_t positionsSeen = 0;
};

/// Looks for an order of play that collects all four gold cards without undo and without buying anything, by a
/// depth-first search that never looks at the same position twice. "Unwinnable" is a proof: every position
/// reachable was seen. "Unknown" means the limit came first, or the spread has more match-twice cards than a
/// position tells apart.
Solution solve(const Spread& spread, const SolverLimits& limits = {});

}  // namespace rez::rules

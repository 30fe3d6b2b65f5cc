#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SpreadShapes.hpp"
#include "rules/Solver.hpp"
#include "rules/Spread.hpp"

namespace rez::spreadgen {

/// Card size in design pixels; cards that overlap by more than a sliver lie one on the other.
inline constexpr double CARD_WIDTH = 78;
inline constexpr double CARD_HEIGHT = 117;

/// What to make: a shape, a seed for the deal, the spread id its address names and the special cards it holds.
struct Recipe {
    std::string shape;
    std::uint64_t seed = 1;
    std::string id;
    /// Any of lock_x2, key_single (with its lock_single) and key_group (with its lock_group).
    std::vector<rules::CardType> specials;
};

struct Made {
    rules::Spread spread;
    rules::Solution solution;
    /// Deals tried before one could be won.
    int attempts = 0;
};

/// The layout of a shape with ids, blocking lists and faces down where something lies, but no values yet: gold
/// cards 0 to 3 first, then the other cards in stacking order with ids following the draw pile's.
rules::Spread layOut(const Shape& shape);
/// The longest chain of cards lying one on the other.
int blockingDepth(const rules::Spread& spread);

/// Deals the shape with the seed and the attempts after it until the solver finds a win without purchases;
/// throws std::runtime_error when `maxAttempts` deals in a row cannot be won.
Made make(const Recipe& recipe, int maxAttempts = 200);

/// A small deterministic random source, the same on every machine, so a recipe always makes the same spread.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    std::uint64_t next();
    /// Uniform in [0, bound).
    std::size_t below(std::size_t bound);

private:
    std::uint64_t _state;
};

}  // namespace rez::spreadgen

#pragma once

#include <string>

#include "rules/Card.hpp"

namespace rez::rules {

/// The layout of one match: the draw pile (bottom first, the last card on top), the layout cards in
/// stacking order (bottom first) and the address the spread is published under. Every match works on a
/// spread of its own, since the rules change its cards in place; `clone` gives such a copy.
struct Spread {
    CardList drawPileCards;
    CardList layoutCards;
    std::string url;

    /// A deep copy: new card records with the same contents.
    Spread clone() const;
};

}  // namespace rez::rules

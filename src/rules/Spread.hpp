#pragma once

#include <optional>
#include <string>
#include <string_view>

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

/// The spread id in an address ending in "spread_<id>.json": the text between the last "spread_" and the last
/// ".json"; empty when ".json" comes first, nothing when either is missing or the address ends after "spread_".
std::optional<std::string> fetchSpreadIdFromLayoutUrl(std::string_view url);

}  // namespace rez::rules

#pragma once

#include <optional>
#include <string>

#include "rules/Spread.hpp"

namespace rez::rules {

inline constexpr int GOLD_CARDS_PER_SPREAD = 4;

/// Why a spread cannot be played, or nothing when it keeps every rule: ids unique over both lists, exactly four gold
/// cards and none with a value, values well formed, both blocking lists naming layout cards and mirroring each other,
/// no cycle, every card after the cards it blocks, and at least one card in the draw pile.
std::optional<std::string> spreadFault(const Spread& spread);

}  // namespace rez::rules

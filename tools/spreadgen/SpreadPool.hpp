#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SpreadGenerator.hpp"

namespace rez::spreadgen {

/// The special type a recipe names: "lock_x2", "key_single" or "key_group" (a key comes with its lock).
rules::CardType specialNamed(std::string_view name);

/// A pool recipe list: [{"id", "shape", "seed", "specials": [...]}, ...]; throws std::runtime_error naming the
/// entry that is malformed, or an id that is no plain run of letters and digits or comes twice.
std::vector<Recipe> readPoolRecipes(std::string_view text);

}  // namespace rez::spreadgen

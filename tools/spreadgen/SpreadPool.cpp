/*
 * Reads the pool's JSON list into recipes that `make` can deal. Each entry is checked in full, its
 * shape and specials included, before it joins the list, and the first bad one throws, so a caller
 * gets the complete list or none of it.
 */
#include "SpreadPool.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace rez::spreadgen {

rules::CardType specialNamed(std::string_view name) {
    const auto type = rules::cardTypeFromName(name);
    // `type` is an optional: an unknown name leaves it empty, which equals none of the three and
    // falls through to the throw.
    if (type == rules::CardType::MatchTwice || type == rules::CardType::KeySingle || type == rules::CardType::KeyGroup)
        return *type;
    throw std::runtime_error("\"" + std::string(name) + "\" is no special card a recipe can ask for");
}

std::vector<Recipe> readPoolRecipes(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is no array and so
    // meets the same error as a wrong top level.
    const auto list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) throw std::runtime_error("the pool recipes are no JSON list");
    std::vector<Recipe> recipes;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string at = "pool recipe " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("shape") ||
            !entry["shape"].is_string() || !entry.contains("seed") || !entry["seed"].is_number_unsigned()) {
            throw std::runtime_error(at + " needs an id, a shape and a seed");
        }
        Recipe recipe{entry["shape"].get<std::string>(), entry["seed"].get<std::uint64_t>(), entry["id"].get<std::string>(), {}};
        // The id becomes a file name and part of an address.
        if (recipe.id.empty() ||
            !std::all_of(recipe.id.begin(), recipe.id.end(), [](unsigned char c) { return std::isalnum(c); })) {
            throw std::runtime_error(at + " has an id that is not letters and digits alone");
        }
        if (!ids.insert(recipe.id).second) throw std::runtime_error(at + " repeats the id " + recipe.id);
        // Called only for its throw, so an unknown shape stops the reading before the first deal.
        shapeNamed(recipe.shape);
        for (const auto& special : entry.value("specials", nlohmann::json::array())) {
            if (!special.is_string()) throw std::runtime_error(at + " names a special card that is no text");
            recipe.specials.push_back(specialNamed(special.get<std::string>()));
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

}  // namespace rez::spreadgen

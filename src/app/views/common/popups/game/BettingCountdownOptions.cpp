/*
 * Reads the optional `playAgain` value as a plain yes or no and writes it to JSON.
 */
#include "app/views/common/popups/game/BettingCountdownOptions.hpp"

#include <nlohmann/json.hpp>

namespace rez {

bool BettingCountdownOptions::isPlayAgain() const {
    if (!playAgain) return false;
    if (const bool* flag = std::get_if<bool>(&*playAgain)) return *flag;
    // The match is exact: "True" or "1" counts as false.
    return std::get<std::string>(*playAgain) == "true";
}

nlohmann::json BettingCountdownOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    // An unset value leaves the key out.
    if (playAgain) std::visit([&json](const auto& value) { json["playAgain"] = value; }, *playAgain);
    return json;
}

}  // namespace rez

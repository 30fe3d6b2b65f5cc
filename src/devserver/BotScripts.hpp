#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/Position.hpp"
#include "rules/Spread.hpp"

namespace rez::devserver {

class ApiBackend;

/// A spread of the server's pool with plain cards only, which the solver wins and on which a player who draws the
/// whole pile first ends stuck short of four gold cards, with its document.
struct PlainSpread {
    std::string layoutId;
    std::string document;
};
/// The first such spread of the pool; none when the pool has none. Reads the backend: hold its mutex while another
/// thread may serve it.
std::optional<PlainSpread> findPlainSpread(ApiBackend& backend);

/// The way through `spread` that draws the whole pile first and then plays the first card that goes, until nothing
/// does; none when it collects every gold card on the way. Two players who both take it end stuck, level.
std::optional<std::vector<rules::Step>> drawThenPlayToStuck(const rules::Spread& spread);

/// Steps as the bot takes a script (`BotStyle::moves`): the card touched, -1 for a draw.
std::vector<int> scriptOf(const std::vector<rules::Step>& steps);

}  // namespace rez::devserver

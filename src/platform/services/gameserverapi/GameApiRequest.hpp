#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace rez {

/// A parameter of a game-server command: commands carry whole numbers, flags and texts, nothing else.
using GameApiValue = std::variant<std::int64_t, bool, std::string>;
/// The named parameters of one command.
using GameApiParams = std::map<std::string, GameApiValue>;

/// One command for the game server: its name (a `MatchMessagesEnum` constant) and its parameters, if any.
struct GameApiRequest {
    std::string cmd;
    std::optional<GameApiParams> params;
};

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rez::devserver {

/// Faults of the game server that tests switch on through "/admin" with {"game_server": {...}}: each holds for a
/// number of the occasions that follow ("calls", 1 by default), and a drop happens at the server's next pass.
class GameServerSwitches {
public:
    enum class Fault { LoginError, JoinError, NeverStart, NeverEnd, BadLayout };
    /// How a player is dropped: with "bye" and its reason first, or without a word; or sent a frame that is no JSON,
    /// which a game answers by closing the connection itself.
    enum class Drop { Plain, Idle, Kick, Ban, Manual, Garbage };
    struct DropOrder {
        Drop how = Drop::Plain;
        /// The player whose connection goes; none: every connection.
        std::optional<std::int64_t> player;
    };

    /// {"game_server": {"login_error" | "join_error" | "never_start" | "never_end" | "bad_layout": true, "calls"?: n}},
    /// {"game_server": {"drop": "plain" | "idle" | "kick" | "ban" | "manual" | "garbage", "uid"?: "1"}},
    /// {"game_server": {"layout": id}} or {"game_server": {"clear": true}}.
    /// `handled` tells whether the request was the game server's at all; false with a reason when it is malformed.
    bool apply(const nlohmann::json& request, bool& handled, std::string& reason);
    void clear();

    /// Whether the fault holds for the occasion now at hand, counted off.
    bool take(Fault fault);
    /// The drops asked for since the last call.
    std::vector<DropOrder> takeDrops();
    /// The layout that the next match is to be dealt, when a test named one with {"game_server": {"layout": id}}.
    std::optional<std::string> takeLayout();

    /// The reason that "bye" names for a drop; empty for a plain one.
    static const char* reasonOf(Drop how);

private:
    std::map<Fault, int> _armed;
    std::vector<DropOrder> _drops;
    std::optional<std::string> _layout;
};

}  // namespace rez::devserver

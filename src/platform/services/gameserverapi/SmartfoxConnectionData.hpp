#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace rez {

/// The ports of a game-server host, as the host lookup gives them.
struct SmartfoxPorts {
    int tcp = 0;
    int http = 0;
    int https = 0;
    int udp = 0;
};

/// Where and how the game server of the current match or tournament is reached. A new match or tournament
/// replaces it; the host lookup completes it with the address and the ports.
struct SmartfoxConnectionData {
    static constexpr std::string_view DEFAULT_ZONE = "Rezavovov";
    static constexpr std::string_view DEFAULT_TOKEN = "none";

    int hostId = 0;
    std::optional<std::string> host;
    std::optional<SmartfoxPorts> ports;
    std::string zone{DEFAULT_ZONE};
    std::string token{DEFAULT_TOKEN};
    /// The tournament's id; none for a one-against-one match.
    std::optional<std::string> tid;

    /// A host id as the back end sends it, a number or its decimal text; anything else is 0.
    static int parseHostId(const nlohmann::json* value);
    /// The ports record of a host lookup; a port that is missing or no whole number is 0.
    static SmartfoxPorts parsePorts(const nlohmann::json* value);
};

}  // namespace rez

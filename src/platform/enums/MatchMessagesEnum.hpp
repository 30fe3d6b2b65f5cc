#pragma once

#include <string_view>

namespace rez {

/// The game server's match commands, the names of the extension requests that go both ways.
class MatchMessagesEnum final {
public:
    MatchMessagesEnum() = delete;

    /// Offers a match or a rematch; the server sends it back when the opponent offers.
    static constexpr std::string_view MESSAGE_MATCH_OFFER = "match.offer";
    /// The player is ready; the server sends it when both offered.
    static constexpr std::string_view MESSAGE_MATCH_READY = "match.ready";
    /// Received only: the countdown before the match starts.
    static constexpr std::string_view MESSAGE_MATCH_COUNTDOWN = "match.countdown";
    /// Received only: the match has started.
    static constexpr std::string_view MESSAGE_MATCH_START = "match.start";
    /// One move or state change of a player.
    static constexpr std::string_view MESSAGE_MATCH_STEP = "match.step";
    /// The end of the match as a player saw it, and the server's decision.
    static constexpr std::string_view MESSAGE_MATCH_END = "match.end";
    static constexpr std::string_view MESSAGE_MATCH_RESIGN = "match.resign";
    /// Keeps a quiet match alive.
    static constexpr std::string_view MESSAGE_MATCH_PING = "match.ping";
};

}  // namespace rez

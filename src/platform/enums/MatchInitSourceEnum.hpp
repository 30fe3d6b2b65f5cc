#pragma once

#include <string_view>

namespace rez {

/// Who asked for a match: the `source` of a match start, handed back so that each initiator reacts
/// only to its own start.
class MatchInitSourceEnum final {
public:
    MatchInitSourceEnum() = delete;

    /// The one-against-one lobby's play button.
    static constexpr std::string_view LOBBY = "lobby";
    /// The tournament lobby's play button.
    static constexpr std::string_view TOURNAMENT_LOBBY = "tournament_lobby";
    /// The practice offer of the no-connection popup.
    static constexpr std::string_view NO_NETWORK_POPUP = "no network popup";
    /// The rematch popup, for a rematch or a new opponent.
    static constexpr std::string_view REMATCH_POPUP = "rematch popup";
    /// The practice result popup.
    static constexpr std::string_view PRACTICE_REMATCH_POPUP = "practice rematch popup";
};

}  // namespace rez

#pragma once

#include <cstdint>
#include <optional>

#include "platform/vo/MatchAward.hpp"

namespace rez {

/// The result of one match as the result screens see it. The match model that sees the end makes it
/// empty and fills it; the game screen, the result sequence and the rematch popup share the one record.
struct MatchEndOptions {
    /// The game server's win type: 0 is a tie, anything else means one player won.
    std::int32_t type = 0;
    /// The game server's end-reason code, as it came.
    std::int32_t reason = 0;
    bool isWin = false;
    /// Equal gold cards; `isWin` is then false.
    bool isTie = false;
    std::optional<MatchAward> award;
    /// The result sequence steps aside once its refill scene is done, so that the collection, level-up
    /// and rematch popups queued behind it are shown.
    bool needInterruptEgs = false;
};

}  // namespace rez

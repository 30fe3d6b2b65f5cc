#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// What a request of the live countdown says of the match: `playAgain`, a flag or the text "true", as its
/// requesters give it. Present at all, the close button is never offered on a timer; true, the opponent is in
/// the room already and there is nothing to search for.
struct BettingCountdownOptions final : PopupOptions {
    using PlayAgain = std::variant<bool, std::string>;

    BettingCountdownOptions() = default;
    explicit BettingCountdownOptions(PlayAgain value) : playAgain(std::move(value)) {}

    std::optional<PlayAgain> playAgain;

    bool hasPlayAgain() const { return playAgain.has_value(); }
    /// True for the flag true and for the text "true".
    bool isPlayAgain() const;

    nlohmann::json toJson() const override;
};

}  // namespace rez

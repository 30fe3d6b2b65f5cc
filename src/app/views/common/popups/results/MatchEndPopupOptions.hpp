#pragma once

#include <memory>

#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

/// A result popup's options: the record of the match that ended, which the popup shares with the game screen.
struct MatchEndPopupOptions final : PopupOptions {
    explicit MatchEndPopupOptions(MatchEndData endOptions) : options(std::move(endOptions)) {}

    MatchEndData options;

    nlohmann::json toJson() const override;
};

}  // namespace rez

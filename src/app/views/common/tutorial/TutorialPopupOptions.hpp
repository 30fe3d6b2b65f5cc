#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// What the tutorial controller hands to the popup of a step: the step's words (none when its settings give
/// none), the key of a hint (usual steps carry none), and the cards that the hint's trigger named.
struct TutorialPopupOptions final : PopupOptions {
    std::optional<std::string> message;
    std::optional<std::string> tutorialKey;
    std::optional<std::vector<int>> cards;

    nlohmann::json toJson() const override;
};

}  // namespace rez

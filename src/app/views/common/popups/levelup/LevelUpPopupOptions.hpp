#pragma once

#include <cstdint>
#include <optional>

#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

/// A level-up popup's options: the back end's news of one level as it came, and what the popup and its mediator
/// read from it, worked out once so that both read it alike.
struct LevelUpPopupOptions final : PopupOptions {
    /// Reads `award` ({v, award [{cid, v}], updated_locations}); entries of another shape are passed over.
    explicit LevelUpPopupOptions(SharedJson award);

    /// The record as received; null when none came.
    SharedJson award;
    /// The new level; 0 when the record gives none.
    int level = 0;
    /// The first location the level opens, when it opens one.
    std::optional<int> unlockedLocationId;
    /// The coin bonus of the level: the last coins entry counts; 0 without one.
    std::int32_t coinBonus = 0;
    /// Some location changed its fee or prize with the level.
    bool hasUpdate = false;

    bool hasUnlock() const { return unlockedLocationId.has_value(); }

    nlohmann::json toJson() const override;
};

}  // namespace rez

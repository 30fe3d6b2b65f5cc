#pragma once

#include <optional>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// What the lobby hands the album: the page to open at and the location it belongs to.
struct CollectionPopupOptions final : PopupOptions {
    CollectionPopupOptions() = default;
    CollectionPopupOptions(int pos, int id) : locationPos(pos), locationId(id) {}

    /// The centred location's place in the lobby, counted from 0.
    std::optional<int> locationPos;
    /// The centred location; its page is opened when the album has one.
    std::optional<int> locationId;

    nlohmann::json toJson() const override;
};

}  // namespace rez

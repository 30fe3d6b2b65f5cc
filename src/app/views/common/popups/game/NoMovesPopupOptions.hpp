#pragma once

#include <optional>

#include "platform/ui/IPopup.hpp"

namespace rez {

/// What the no-moves offer shows and how long it waits: the coin price of five more cards, and the seconds
/// after which it turns itself down.
struct NoMovesPopupOptions final : PopupOptions {
    static constexpr double DEFAULT_TIMEOUT = 7;

    /// A time-out that is missing, not a number, or not above 0 waits `DEFAULT_TIMEOUT` seconds.
    explicit NoMovesPopupOptions(double price, std::optional<double> timeout = std::nullopt);

    double price() const { return _price; }
    double timeout() const { return _timeout; }

    nlohmann::json toJson() const override;

private:
    double _price;
    double _timeout;
};

}  // namespace rez

/*
 * Keeps the price as given but swaps a missing, infinite, NaN, zero or negative time-out for the
 * default, so the JSON shows the effective wait.
 */
#include "app/views/common/popups/game/NoMovesPopupOptions.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace rez {

NoMovesPopupOptions::NoMovesPopupOptions(double price, std::optional<double> timeout)
    : _price(price), _timeout(timeout && std::isfinite(*timeout) && *timeout > 0 ? *timeout : DEFAULT_TIMEOUT) {}

nlohmann::json NoMovesPopupOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    json["price"] = _price;
    json["timeout"] = _timeout;
    return json;
}

}  // namespace rez

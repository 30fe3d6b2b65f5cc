#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace rez {

/// The price of a store product: its currency code and amount.
class Price {
public:
    /// Reads {value, currency {code}}; missing parts are logged and read as none and 0.
    explicit Price(const nlohmann::json& priceRecord);

    const std::string& currencyCode() const { return _currencyCode; }
    double value() const { return _value; }
    /// "$" and the amount with two decimals, whatever the currency: what the popups show.
    std::string toString() const;

private:
    std::string _currencyCode;
    double _value = 0;
};

}  // namespace rez

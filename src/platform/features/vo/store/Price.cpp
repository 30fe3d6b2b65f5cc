/*
 * Reads a price record once and formats its amount as text on demand.
 */
#include "platform/features/vo/store/Price.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/JsonReader.hpp"

namespace rez {

Price::Price(const nlohmann::json& priceRecord) {
    const JsonReader price(priceRecord, "store price");
    _value = price.get<double>("value", 0);
    if (const auto currency = price.object("currency")) _currencyCode = currency->get<std::string>("code", "");
}

std::string Price::toString() const {
    char text[64];
    // The amount is rounded, not cut: 4.999 gives "$5.00".
    std::snprintf(text, sizeof text, "$%.2f", _value);
    return text;
}

}  // namespace rez

/*
 * Merges wallet lists into four tables keyed by currency name and looks amounts up again. An entry
 * counts only with a text name and a numeric amount; a missing or unreadable optional value leaves
 * the earlier one standing. Later calls build on the same tables, and within one list the last
 * entry of a currency wins.
 */
#include "platform/vo/Wallet.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Numbers.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

// The back end sends numbers, but the drain and age have come as texts too; both forms are read.
std::optional<double> numberOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        // Text after the number is ignored, so "12.5%" reads as 12.5; a text without a leading
        // number, or one that reads as infinity or NaN, gives nothing.
        if (end != text.c_str() && std::isfinite(parsed)) return parsed;
    }
    return std::nullopt;
}

}  // namespace

void Wallet::fromData(const nlohmann::json& list) {
    if (!list.is_array()) return;
    for (const nlohmann::json& entry : list) {
        const auto currency = entry.is_object() ? entry.find("cur") : entry.end();
        const auto amount = entry.is_object() ? entry.find("val") : entry.end();
        // The object test comes first because a non-object has only end iterators here, which must
        // not be dereferenced.
        if (!entry.is_object() || currency == entry.end() || !currency->is_string() || amount == entry.end() ||
            !amount->is_number()) {
            Logging::getLogger<Wallet>()->warn("wallet entry skipped: {}", entry.dump());
            continue;
        }
        const std::string& name = currency->get_ref<const std::string&>();
        _amounts.insert_or_assign(name, amount->get<double>());
        if (const auto cap = entry.find("cap"); cap != entry.end() && cap->is_number()) {
            _capacities.insert_or_assign(name, cap->get<double>());
        }
        if (const auto drain = entry.find("drain_perc"); drain != entry.end()) {
            if (const auto value = numberOf(*drain)) _drainPercentages.insert_or_assign(name, *value);
        }
        if (const auto updated = entry.find("upd"); updated != entry.end()) {
            if (const auto value = numberOf(*updated)) _secondsSinceUpdate.insert_or_assign(name, truncateToInt64(*value));
        }
    }
}

double Wallet::getCurrencyByName(std::string_view name) const {
    const auto found = _amounts.find(name);
    // NaN keeps an unknown currency apart from one with amount 0; it equals nothing, itself
    // included, so a caller has to test with std::isnan.
    return found != _amounts.end() ? found->second : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace rez

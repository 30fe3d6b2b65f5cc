/*
 * Converts journal entries to and from JSON and to a log line. toJson writes an absent value or
 * match id as null, and fromData reads null as absent, so both stay absent over a round trip. Only
 * a source that is no object, or a type that is missing or not text, makes fromData give up; the
 * other fields fall back to defaults.
 */
#include "platform/vo/Transaction.hpp"

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

// Read as a double so that any JSON number is accepted; the text "12" gives 0.
std::int32_t integerOf(const nlohmann::json& data, const char* key) {
    const auto found = data.find(key);
    return found != data.end() && found->is_number() ? truncateToInt(found->get<double>()) : 0;
}

}  // namespace

nlohmann::json Transaction::toJson() const {
    return {{"ts", ts},
            {"type", type},
            {"online", online},
            {"value", value ? *value : nlohmann::json()},
            {"matchID", matchID ? nlohmann::json(*matchID) : nlohmann::json()},
            {"locID", locID}};
}

std::optional<Transaction> Transaction::fromData(const nlohmann::json& data) {
    if (!data.is_object()) return std::nullopt;
    const auto type = data.find("type");
    if (type == data.end() || !type->is_string()) return std::nullopt;
    Transaction record;
    record.ts = integerOf(data, "ts");
    record.type = type->get<std::string>();
    const auto online = data.find("online");
    // Only a JSON true counts: 1 or "true" reads as false, and get is not reached for them.
    record.online = online != data.end() && online->is_boolean() && online->get<bool>();
    if (const auto value = data.find("value"); value != data.end() && !value->is_null()) {
        // The value is copied, so the record does not depend on the lifetime of data.
        record.value = std::make_shared<const nlohmann::json>(*value);
    }
    if (const auto match = data.find("matchID"); match != data.end() && match->is_string())
        record.matchID = match->get<std::string>();
    record.locID = integerOf(data, "locID");
    return record;
}

std::string Transaction::toString() const { return type + "=" + (value ? value->dump() : "null"); }

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/events/EventData.hpp"

namespace rez {

/// One entry of the economy journal: a change of coins, items or progress that the device decided and the
/// back end is told of.
class Transaction {
public:
    /// Whole seconds since 1970; 0 for the kinds that carry no time.
    std::int32_t ts = 0;
    std::string type;
    /// Whether the device was connected when the record was made.
    bool online = false;
    /// The kind's value record; none is written as JSON null.
    SharedJson value;
    /// The match, or the label a caller puts there; none is written as JSON null.
    std::optional<std::string> matchID;
    std::int32_t locID = 0;

    /// The wire and stored form: exactly the keys "ts", "type", "online", "value", "matchID" and "locID".
    nlohmann::json toJson() const;
    /// A record rebuilt from its stored form; none when the object does not hold one.
    static std::optional<Transaction> fromData(const nlohmann::json& data);
    /// The type, "=" and the value as JSON, for log lines.
    std::string toString() const;
};

}  // namespace rez

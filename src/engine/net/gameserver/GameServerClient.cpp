/*
 * Wraps a JSON object so that looking up a missing key gives a null pointer or an empty optional.
 */
#include "engine/net/gameserver/GameServerClient.hpp"

namespace rez::gameserver {

Params Params::fromRecord(const nlohmann::json& record) {
    Params params;
    if (record.is_object()) params._values = record;
    return params;
}

// The pointer leads into `_values` itself, so it must not outlive this object.
const nlohmann::json* Params::value(std::string_view key) const {
    const auto found = _values.find(key);
    return found != _values.end() ? &*found : nullptr;
}

std::optional<std::string> Params::text(std::string_view key) const {
    const nlohmann::json* found = value(key);
    if (found == nullptr || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

void Params::putText(const std::string& key, std::string text) { _values[key] = std::move(text); }

}  // namespace rez::gameserver

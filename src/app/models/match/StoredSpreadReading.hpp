#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <variant>

#include "rules/Spread.hpp"

namespace rez {

/// Why a spread document was refused.
struct SpreadRefusal {
    std::string reason;
};

/// The spread a stored document describes, or why it cannot be played: a key missing or of the wrong kind,
/// an empty draw pile, a repeated id, other than four gold cards, blocking lists that do not mirror each
/// other, name no layout card, or a card listed before a card it covers (which also rules out a cycle).
std::variant<rules::Spread, SpreadRefusal> readStoredSpread(const nlohmann::json& document);

}  // namespace rez

/*
 * Writes one timed step as a JSON object.
 */
#include "platform/vo/TraceEntry.hpp"

#include <nlohmann/json.hpp>

namespace rez {

nlohmann::json TraceEntry::toJson() const { return {{"name", name}, {"elapsed", elapsed}}; }

}  // namespace rez

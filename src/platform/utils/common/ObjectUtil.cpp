#include "platform/utils/common/ObjectUtil.hpp"

#include <nlohmann/json.hpp>

namespace rez {

// A JSON value owns every list and object inside it, so its copy shares none of them.
nlohmann::json ObjectUtil::clone(const nlohmann::json& value) { return value; }

std::optional<std::string> ObjectUtil::asText(const nlohmann::json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number_integer()) return std::to_string(value->get<std::int64_t>());
    return std::nullopt;
}

}  // namespace rez

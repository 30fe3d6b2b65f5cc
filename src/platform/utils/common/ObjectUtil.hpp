#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace rez {

/// Copies of parsed JSON values.
class ObjectUtil {
public:
    /// A deep copy: changing it, or any list or object inside it, leaves `value` as it was.
    static nlohmann::json clone(const nlohmann::json& value);
    /// A text as the back end may send it: a text, or a whole number (ids often come so) written in decimal;
    /// none for anything else.
    static std::optional<std::string> asText(const nlohmann::json* value);
};

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

namespace rez {

/// Copies of parsed JSON values.
class ObjectUtil {
public:
    /// A deep copy: changing it, or any list or object inside it, leaves `value` as it was.
    static nlohmann::json clone(const nlohmann::json& value);
};

}  // namespace rez

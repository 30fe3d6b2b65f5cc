#include "platform/utils/common/ObjectUtil.hpp"

#include <nlohmann/json.hpp>

namespace rez {

// A JSON value owns every list and object inside it, so its copy shares none of them.
nlohmann::json ObjectUtil::clone(const nlohmann::json& value) { return value; }

}  // namespace rez

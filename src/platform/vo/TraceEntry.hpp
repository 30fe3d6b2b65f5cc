#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace rez {

/// One step of a timed trace log: its name and when it came, in milliseconds from the start of its log.
struct TraceEntry {
    std::string name;
    double elapsed = 0;

    /// {"name": ..., "elapsed": ...}
    nlohmann::json toJson() const;
};

}  // namespace rez

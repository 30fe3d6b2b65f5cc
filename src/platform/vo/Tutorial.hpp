#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace rez {

/// One tutorial step's settings as the configuration gives them.
class Tutorial {
public:
    /// From {enabled, completed, message}; a missing field reads as false, false and none.
    explicit Tutorial(const nlohmann::json& config);

    /// The step may be shown.
    bool enabled() const { return _enabled; }
    bool completed() const { return _completed; }
    void setCompleted(bool completed) { _completed = completed; }
    /// The text the step shows; some steps take two texts separated by "|".
    const std::optional<std::string>& message() const { return _message; }

private:
    bool _enabled = false;
    bool _completed = false;
    std::optional<std::string> _message;
};

}  // namespace rez

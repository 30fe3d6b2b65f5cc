#pragma once

#include <string>

#include "platform/timeouts/E_TimeOutActions.hpp"

namespace rez {

/// Names a pending time-out action by its kind, with optional data of the caller's.
struct TimeOutActionInfo {
    const E_TimeOutActions* action = nullptr;
    std::string userData;

    static TimeOutActionInfo create(const E_TimeOutActions& action, std::string userData = "");

    /// The action's name, then a blank and the user data when there is any.
    std::string toString() const;
};

}  // namespace rez

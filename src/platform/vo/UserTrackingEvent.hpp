#pragma once

#include <cstdint>
#include <string>

#include "platform/events/EventData.hpp"

namespace rez {

/// One usage-tracking record, fixed when made; the back-end client writes it as {ts, t, st, p}.
struct UserTrackingEvent {
    /// Milliseconds since the application started.
    std::int32_t time = 0;
    /// Lower-cased; empty when none was given.
    std::string type;
    std::string subType;
    /// Passed through unchanged; none when the record has no parameters.
    SharedJson params;
};

}  // namespace rez

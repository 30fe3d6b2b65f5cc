#pragma once

#include <cstdint>
#include <string>

namespace rez {

/// The one entry of the transaction journal ("ProgressManager") that winning a collection item makes.
class ICollectItemJournal {
public:
    virtual ~ICollectItemJournal() = default;

    /// Records "collect_item" {item} with the time in seconds, the match and the location, sent at once
    /// when it can be and kept for a later send when not.
    virtual void collectItem(const std::string& itemId, std::int64_t timestamp, const std::string& matchId, int locationId) = 0;
};

}  // namespace rez

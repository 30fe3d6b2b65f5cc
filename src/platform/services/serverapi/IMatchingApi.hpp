#pragma once

#include <string>

namespace rez {

/// The back end's calls of matching ("ApiService"), as the supervisors of a live match make them.
class IMatchingApi {
public:
    virtual ~IMatchingApi() = default;

    /// Asks the back end for an opponent at the location ("stm"); the reply raises "start matching success" or,
    /// after the client's own retries, "start matching failed".
    virtual void startMatching(int locationId) = 0;
    /// Tells the back end that the matching with this id is over ("fnm"); nothing is sent for an empty id. Either
    /// way a start of matching waiting to be sent again after a failure is dropped.
    virtual void finishMatching(const std::string& matchingId) = 0;
};

}  // namespace rez

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Owner.hpp"

namespace rez {

/// What a fetch of an address brought back.
struct FetchedBytes {
    /// The HTTP status; 0 when nothing answered.
    int status = 0;
    std::vector<std::uint8_t> body;
    /// Why it failed, when it did, for the log.
    std::string error;

    bool ok() const { return status >= 200 && status < 300; }
};

/// Brings the bytes at an http or https address, for the asset store; the network layer implements it.
class IByteFetcher {
public:
    virtual ~IByteFetcher() = default;
    /// Starts fetching. `done` runs once on the game thread, between frames and never before this call
    /// has returned; it does not run once `owner` has ended its registrations.
    virtual void fetch(const Owner& owner, const std::string& address, std::function<void(FetchedBytes)> done) = 0;
};

}  // namespace rez

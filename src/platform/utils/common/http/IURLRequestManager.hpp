#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// Loads by URL that report through named events: registered as "UrlManager" (one at a time) and
/// "AsyncUrlManager" (all at once).
class IURLRequestManager {
public:
    virtual ~IURLRequestManager() = default;

    /// Loads `url` (the API endpoint when none), posting `data` as JSON when there is some. The success
    /// event carries the URL and the body when `hasPayload` is set, and nothing otherwise; the failure
    /// event comes when the transport fails, the status is not a success (2xx), or a text reply is not JSON.
    virtual void load(SharedJson data = nullptr, std::optional<Event<UrlLoaded>> successCarrier = std::nullopt,
                      std::optional<Event<>> failCarrier = std::nullopt, bool hasPayload = true,
                      std::optional<std::string> url = std::nullopt) = 0;

protected:
    IURLRequestManager() = default;
    IURLRequestManager(const IURLRequestManager&) = default;
    IURLRequestManager& operator=(const IURLRequestManager&) = default;
};

}  // namespace rez

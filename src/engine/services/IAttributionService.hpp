#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez {

/// The text an attribution answer carries: the conversion data as JSON, or a description of the failure.
struct AttributionAnswer {
    std::string text;
};

namespace AttributionEvent {
/// The install's conversion data arrived, as JSON text.
inline constexpr Event<AttributionAnswer> CONVERSION_DATA_LOADED{"installConversionDataLoaded"};
/// The conversion data could not be had.
inline constexpr Event<AttributionAnswer> CONVERSION_FAILURE{"installConversionFailure"};
}  // namespace AttributionEvent

/// The install-attribution service as the game reaches it: it learns who plays, counts launches, in-app events
/// and their currency, and tells where the install came from.
///
/// Calls return at once; the conversion data comes later, on the service's own dispatcher, never during the
/// call that asked for it.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    /// Where the conversion answers are raised.
    virtual EventDispatcher& events() = 0;

    /// The key the service issued to this application, and the application's id where the platform needs one.
    virtual void setDeveloperKey(const std::string& developerKey, const std::optional<std::string>& appId) = 0;
    /// The game's own id of the player, which the service files its records under.
    virtual void setAppUserId(const std::string& userId) = 0;
    /// Counts a launch.
    virtual void sendTracking() = 0;
    /// Asks for the install's conversion data: one of the two answers follows.
    virtual void getConversionData() = 0;
    /// The currency of the in-app events that follow, as a three-letter code.
    virtual void setCurrency(const std::string& currencyCode) = 0;
    virtual void sendTrackingWithEvent(const std::string& eventName, const std::string& value) = 0;
};

}  // namespace rez

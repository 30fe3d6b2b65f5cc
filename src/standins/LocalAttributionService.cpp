#include "standins/LocalAttributionService.hpp"

#include <utility>

namespace rez {

LocalAttributionService::LocalAttributionService(WallClock& clock, std::string developerKey, std::string conversionData)
    : _clock(clock), _expectedKey(std::move(developerKey)), _conversionData(std::move(conversionData)) {}

void LocalAttributionService::setDeveloperKey(const std::string& developerKey, const std::optional<std::string>& appId) {
    _keyAccepted = !_expectedKey.empty() && developerKey == _expectedKey;
    _appId = appId;
}

void LocalAttributionService::getConversionData() {
    // The answer never comes during the call that asked for it, as with the real service.
    _clock.setTimeout(*this, 0, [this] { answer(); });
}

void LocalAttributionService::sendTrackingWithEvent(const std::string& eventName, const std::string& value) {
    _inAppEvents.push_back(InAppEvent{eventName, value, _currency});
}

void LocalAttributionService::answer() {
    if (!_keyAccepted) {
        _events.dispatch(AttributionEvent::CONVERSION_FAILURE, AttributionAnswer{"the developer key is not this application's"});
        return;
    }
    _events.dispatch(AttributionEvent::CONVERSION_DATA_LOADED, AttributionAnswer{_conversionData});
}

}  // namespace rez

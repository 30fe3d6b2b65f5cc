#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/services/IAttributionService.hpp"

namespace rez {

/// The install-attribution service on machines that have none: it checks the developer key against the
/// deployment's setting, keeps what the game tells it for tests and the debug tools, and answers the
/// conversion request with the install source it was given, on a later turn of the wall clock.
class LocalAttributionService final : public IAttributionService, public Owner {
public:
    /// What a development install reports: an install from a campaign, so that the whole report runs.
    static constexpr std::string_view DEVELOPMENT_CONVERSION =
        R"({"af_status":"Non-organic","media_source":"local_install","campaign":"development"})";

    /// One in-app event as it was sent, with the currency set at the time.
    struct InAppEvent {
        std::string name;
        std::string value;
        std::string currency;

        bool operator==(const InAppEvent&) const = default;
    };

    /// `developerKey` is the key the deployment's settings give this application.
    LocalAttributionService(WallClock& clock, std::string developerKey,
                            std::string conversionData = std::string(DEVELOPMENT_CONVERSION));

    EventDispatcher& events() override { return _events; }
    void setDeveloperKey(const std::string& developerKey, const std::optional<std::string>& appId) override;
    void setAppUserId(const std::string& userId) override { _appUserId = userId; }
    void sendTracking() override { ++_launches; }
    void getConversionData() override;
    void setCurrency(const std::string& currencyCode) override { _currency = currencyCode; }
    void sendTrackingWithEvent(const std::string& eventName, const std::string& value) override;

    const std::optional<std::string>& appUserId() const { return _appUserId; }
    const std::optional<std::string>& appId() const { return _appId; }
    int launches() const { return _launches; }
    const std::vector<InAppEvent>& inAppEvents() const { return _inAppEvents; }

private:
    void answer();

    WallClock& _clock;
    std::string _expectedKey;
    std::string _conversionData;
    bool _keyAccepted = false;
    std::optional<std::string> _appId;
    std::optional<std::string> _appUserId;
    int _launches = 0;
    std::string _currency;
    std::vector<InAppEvent> _inAppEvents;
    EventDispatcher _events;
};

}  // namespace rez

/*
 * Wraps the attribution library and forwards its findings to the back end. `init` stores the
 * player, registers for the two conversion answers, starts tracking and requests the data. The
 * answer comes back through `onInstallDataLoaded`, which chooses what to report using the new-user
 * flag kept since `init`.
 */
#include "platform/services/appsflyer/AppsFlyerService.hpp"

#include <nlohmann/json.hpp>

#include "engine/services/IAttributionService.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

// Wiring a component that holds the back-end client takes the client's own needs whole.
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

/// A member of the conversion data as text: empty when missing or null, JSON text when it is no text.
std::string textOf(const nlohmann::json& data, std::string_view key) {
    if (!data.is_object()) return {};
    const auto found = data.find(key);
    if (found == data.end() || found->is_null()) return {};
    // Dumping keeps values of other types usable: the number 12 becomes "12", whereas dumping a
    // string would add quotation marks.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

AppsFlyerService::AppsFlyerService() : _log(Logging::getLogger<AppsFlyerService>()), _sdk(this), _api(this, "ApiService") {}

AppsFlyerService::~AppsFlyerService() = default;

void AppsFlyerService::preDestroy() {
    // Listeners and the started flag go together, so a later `init` can register again without
    // doubling them.
    _sdk->events().unlistenAll(*this);
    _inited = false;
}

void AppsFlyerService::init(const std::string& userId, bool isNewUser, const std::string& developerKey,
                            const std::optional<std::string>& appId) {
    _userId = userId;
    _isNewUser = isNewUser;
    // Both listeners are in place before `getConversionData` below, so that an answer can't arrive
    // unheard.
    _sdk->events().listen(this, AttributionEvent::CONVERSION_DATA_LOADED, &AppsFlyerService::onInstallDataLoaded);
    _sdk->events().listen(this, AttributionEvent::CONVERSION_FAILURE, &AppsFlyerService::onInstallDataFailed);
    // Key and user id are set before `sendTracking`, so the first report already carries them.
    _sdk->setDeveloperKey(developerKey, appId);
    _sdk->setAppUserId(userId);
    _sdk->sendTracking();
    _sdk->getConversionData();
    _inited = true;
}

void AppsFlyerService::updateUserID(const std::string& userId) {
    if (_userId == userId) return;
    _sdk->setAppUserId(userId);
    _userId = userId;
}

void AppsFlyerService::setCurrency(const std::string& code) { _sdk->setCurrency(code); }

void AppsFlyerService::sendTrackingWithEvent(const std::string& name, const std::string& value) {
    _sdk->sendTrackingWithEvent(name, value);
}

void AppsFlyerService::onInstallDataLoaded(const AttributionAnswer& answer) {
    _log->debug("onInstallDataLoaded {}", answer.text);
    // With exceptions turned off, malformed text yields a discarded value instead of a throw. That
    // is no object, so `textOf` gives three empty strings and the error branch below is taken.
    const nlohmann::json data = nlohmann::json::parse(answer.text, nullptr, false);
    const std::string mediaSource = textOf(data, "media_source");
    const std::string campaign = textOf(data, "campaign");
    const std::string affiliateMessage = textOf(data, "af_message");
    // A media source takes precedence, and its campaign may be empty. Source "x" with campaign
    // "spring" sends ("spring", "x"); with no source, the message "m" sends ("m", "") in the same
    // places.
    if (!mediaSource.empty()) {
        _api->setUserSource(campaign, mediaSource, _isNewUser);
    } else if (!affiliateMessage.empty()) {
        _api->setUserSource(affiliateMessage, "", _isNewUser);
    } else {
        _log->error(
            "AppsFlyer: no media_source or affiliate_message was provided: MEDIA_SOURCE {}, campaign {}, AFFILIATE_MESSAGE {}",
            mediaSource, campaign, affiliateMessage);
    }
    _log->debug("SERVICE CALL: {}, {}, {}", mediaSource, campaign, affiliateMessage);
}

void AppsFlyerService::onInstallDataFailed(const AttributionAnswer& answer) {
    _log->error("onInstallDataFailed {}", answer.text);
}

}  // namespace rez

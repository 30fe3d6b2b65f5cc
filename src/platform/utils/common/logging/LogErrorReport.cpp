/*
 * Turns each error line that the log announces into one tracking post to the back end.
 * postConstruct builds the HTTP wrapper and then subscribes to the log's error event; report wraps
 * each line in a batch of one event and posts it, until preDestroy ends the subscription.
 */
#include "platform/utils/common/logging/LogErrorReport.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/EventDispatcher.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/http/HttpClient.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

LogErrorReport::LogErrorReport() : _clock(this), _transport(this), _api(this, "ApiService") {}

// Defined here, where platform::HttpClient is a complete type, as the unique_ptr needs in order to
// delete it.
LogErrorReport::~LogErrorReport() = default;

void LogErrorReport::postConstruct() {
    _http = std::make_unique<platform::HttpClient>(*_transport, *_clock);
    // Subscribed last, because report uses _http as soon as a line arrives.
    Logging::events().listen(this, LoggingEvent::ERROR_WRITTEN, &LogErrorReport::report);
}

// The log's dispatcher is static and can outlive this object, so a subscription left behind would
// call a destroyed listener.
void LogErrorReport::preDestroy() { Logging::events().unlistenAll(*this); }

void LogErrorReport::report(const LogErrorLine& line) {
    // A logged failure that quotes a tracking body would otherwise cause another post, whose
    // failure could cause the next.
    if (line.message.find(TRACKING_MARKER) != std::string::npos) return;
    const AppTrackingEventsEnum& type = AppTrackingEventsEnum::TYPE_LOG;
    const nlohmann::json record = {{"ts", _clock->msSinceStart()},
                                   {"t", type.toType()},
                                   {"st", std::string(type.toSubType().value_or("")) + line.levelName},
                                   {"p", line.message}};
    const ServerApiSettings& settings = _api->settings();
    const nlohmann::json body = {
        {"ignore_error", true},
        {"m", ServerApiService::TRACK_USER_EVENT},
        {"v", settings.appVersion},
        {"d", {{"cid", ServerApiService::cid()}, {"k", settings.trackingKey}, {"e", nlohmann::json::array({record})}}}};
    _http->httpPost(*this, ServerApiService::apiUrl(), body);
}

}  // namespace rez

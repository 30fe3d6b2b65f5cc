/*
 * Collects tracking records in memory and hands them to the back-end client in batches. The
 * trackEvent and trackEventByEnum overloads all end in addRecord, which stamps and queues; the
 * timer and the deactivation event both end in sendBatch, which empties the queue. Trace logs live
 * apart from any instance, in one map shared by the process, until sendLog turns one into the
 * parameters of an ordinary record.
 */
#include "platform/managers/common/UserTrackingManager.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/TraceEntry.hpp"

namespace rez {

namespace {

struct TraceLog {
    std::vector<TraceEntry> entries;
    // The clock's reading when the log was opened; each entry's time is measured from it.
    WallClock::Milliseconds start = 0;
};

/// The open trace logs of the process, by name.
std::map<std::string, TraceLog, std::less<>>& traceLogs() {
    // Built on the first call, so a log can be opened before any manager has been made.
    static std::map<std::string, TraceLog, std::less<>> logs;
    return logs;
}

// Changes only A to Z, whatever the locale, so the bytes of non-ASCII UTF-8 letters pass through
// untouched.
std::string lowerCased(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return lower;
}

/// A record's stamp is 32 bits wide; a run longer than that (some 24 days) keeps the last value it can show.
std::int32_t recordTime(WallClock::Milliseconds msSinceStart) {
    return static_cast<std::int32_t>(
        std::clamp<WallClock::Milliseconds>(msSinceStart, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

UserTrackingManager::UserTrackingManager()
    : _log(Logging::getLogger<UserTrackingManager>()),
      _events(this),
      _clock(this),
      _api(this, "ApiService"),
      _network(this, "NetworkManager") {}

UserTrackingManager::~UserTrackingManager() = default;

void UserTrackingManager::initLog(std::string_view logName, const WallClock& clock) {
    auto& logs = traceLogs();
    if (logs.find(logName) != logs.end()) return;
    logs.emplace(std::string(logName), TraceLog{{}, clock.msSinceStart()});
}

void UserTrackingManager::logEvent(std::string_view logName, std::string_view evtName, const WallClock& clock) {
    auto& logs = traceLogs();
    const auto found = logs.find(logName);
    if (found == logs.end()) return;
    TraceLog& log = found->second;
    // A log opened at 1200 ms that gets a step at 1550 ms stores 350 for it.
    log.entries.push_back(TraceEntry{std::string(evtName), static_cast<double>(clock.msSinceStart() - log.start)});
}

void UserTrackingManager::postConstruct() {
    _events->listen(this, PlatformEvent::APP_DEACTIVATE, &UserTrackingManager::sendBatch);
    _sendTimer = _clock->setInterval(*this, SEND_INTERVAL_MS, [this] { sendBatch(); });
}

void UserTrackingManager::preDestroy() {
    _events->unlistenAll(*this);
    _clock->cancel(_sendTimer);
}

void UserTrackingManager::sendLog(std::string_view type, std::string_view subType, std::string_view logName, bool clearLog) {
    nlohmann::json steps = nullptr;
    auto& logs = traceLogs();
    const auto found = logs.find(logName);
    if (found != logs.end()) {
        // An open log without steps gives an empty array, which keeps it distinct from the null of
        // a log that is not open.
        steps = nlohmann::json::array();
        for (const TraceEntry& entry : found->second.entries) steps.push_back(entry.toJson());
        // Erased only after the steps are copied out, because the entries belong to the map
        // element.
        if (clearLog) logs.erase(found);
    }
    trackEvent(type, subType, {{"trace_log", std::move(steps)}});
}

void UserTrackingManager::trackEvent(std::string_view type, std::string_view subType) { addRecord(type, subType, nullptr); }

void UserTrackingManager::trackEvent(std::string_view type, std::string_view subType, const nlohmann::json& params) {
    // The record holds its own copy, so the caller may change or discard the parameters before the
    // batch goes out.
    addRecord(type, subType, std::make_shared<const nlohmann::json>(params));
}

void UserTrackingManager::trackEventByEnum(const AppTrackingEventsEnum& constant) {
    // A constant without a subtype is recorded with an empty one.
    addRecord(constant.toType(), constant.toSubType().value_or(""), nullptr);
}

void UserTrackingManager::trackEventByEnum(const AppTrackingEventsEnum& constant, const nlohmann::json& params) {
    addRecord(constant.toType(), constant.toSubType().value_or(""), std::make_shared<const nlohmann::json>(params));
}

void UserTrackingManager::addRecord(std::string_view type, std::string_view subType, SharedJson params) {
    // The time is taken here rather than at sending, so records of one batch keep their own
    // moments.
    _batch.push_back(
        UserTrackingEvent{recordTime(_clock->msSinceStart()), lowerCased(type), lowerCased(subType), std::move(params)});
}

void UserTrackingManager::sendBatch() {
    if (_batch.empty()) return;
    // The queue is emptied before anything else happens, so a record added while the batch is
    // being handed over waits for the next one instead of being lost or sent twice.
    std::vector<UserTrackingEvent> taken = std::exchange(_batch, {});
    if (!_network->isConnected()) {
        _log->debug("offline: {} tracking records dropped", taken.size());
        return;
    }
    _api->trackUserEvents(taken);
}

}  // namespace rez

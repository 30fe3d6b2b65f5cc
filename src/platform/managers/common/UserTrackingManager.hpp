#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "engine/core/WallClock.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/vo/UserTrackingEvent.hpp"

namespace rez {

class AppTrackingEventsEnum;
class EventDispatcher;
class IConnectivity;
class ILogger;
class ServerApiService;

/// Reports what the player sees and does to the back end, registered as "UserTracking": records are
/// collected into a batch that goes out with one tracking call a second, and at once when the game goes to
/// the background. A batch that finds the device offline is dropped; records are never kept on the device.
///
/// It also keeps the process's named trace logs (the start-up's loading log): these are class-level so
/// that the application can open one before any component exists. Each is timed on the clock it is
/// given, which must be the one the game's components are wired with.
class UserTrackingManager : public Wireable {
public:
    static constexpr WallClock::Milliseconds SEND_INTERVAL_MS = 1000;

    UserTrackingManager();
    ~UserTrackingManager() override;

    /// Opens the named log, timed from now; a log already open is left as it is.
    static void initLog(std::string_view logName, const WallClock& clock);
    /// Adds a step to the named log with the milliseconds since it opened; nothing when it is not open.
    static void logEvent(std::string_view logName, std::string_view evtName, const WallClock& clock);

    /// Starts the sending: every second, and whenever the game goes to the background.
    void postConstruct() override;
    void preDestroy() override;

    /// Records the named log's steps as {"trace_log": [...]}, or {"trace_log": null} when it is not open,
    /// and by default closes it, so that its later steps are ignored.
    void sendLog(std::string_view type, std::string_view subType, std::string_view logName, bool clearLog = true);
    /// Adds a record to the batch, stamped now; type and subtype go out lower-cased.
    void trackEvent(std::string_view type, std::string_view subType);
    /// The same with parameters, sent as they are.
    void trackEvent(std::string_view type, std::string_view subType, const nlohmann::json& params);
    void trackEventByEnum(const AppTrackingEventsEnum& constant);
    void trackEventByEnum(const AppTrackingEventsEnum& constant, const nlohmann::json& params);

private:
    void addRecord(std::string_view type, std::string_view subType, SharedJson params);
    void sendBatch();

    std::vector<UserTrackingEvent> _batch;
    TimerHandle _sendTimer;
    std::shared_ptr<ILogger> _log;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<ServerApiService> _api;
    Inject<IConnectivity> _network;
};

}  // namespace rez

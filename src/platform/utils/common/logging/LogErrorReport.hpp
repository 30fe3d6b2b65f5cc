#pragma once

#include <memory>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class HttpClient;
class ServerApiService;
class WallClock;
struct LogErrorLine;

namespace platform {
class HttpClient;
}

/// Reports every ERROR and FATAL line of the log to the back end at once, one tracking post a line, once the
/// back-end client exists. Nothing waits for the reply and nothing is retried; the failure of a tracking
/// post, a report's own included, is never reported in turn.
class LogErrorReport final : public Wireable {
public:
    /// What marks a line about a tracking post: its method as it stands in the body.
    static constexpr const char* TRACKING_MARKER = R"(m":"tue")";

    LogErrorReport();
    ~LogErrorReport() override;

    void postConstruct() override;
    void preDestroy() override;

private:
    void report(const LogErrorLine& line);

    std::unique_ptr<platform::HttpClient> _http;

    // Made in the constructor, so that a file including this header needs none of these classes.
    Inject<WallClock> _clock;
    Inject<rez::HttpClient> _transport;
    Inject<ServerApiService> _api;
};

}  // namespace rez

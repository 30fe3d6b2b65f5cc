#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Event.hpp"
#include "platform/utils/common/logging/ILogger.hpp"

namespace rez {

class EventDispatcher;
class WallClock;

/// A line as the in-app debug console shows it.
struct LogLine {
    std::string loggerName;
    std::string levelName;
    /// The stamp in parentheses, a tab and the message.
    std::string text;
};

/// An ERROR line, as the error report sends it to the back end.
struct LogErrorLine {
    std::string message;
    std::string levelName;
};

namespace LoggingEvent {
/// Every line written; the debug console listens here.
inline constexpr Event<LogLine> LINE_WRITTEN{"log line written"};
/// Every line at the error levels; the error report listens here.
inline constexpr Event<LogErrorLine> ERROR_WRITTEN{"log error line written"};
}  // namespace LoggingEvent

/// The one log of the game: every line gets a fixed layout, is written to standard error, told
/// to the listeners of `events()` and kept for the debug tools. Secrets are masked before a line goes anywhere.
///
/// A line reads "HH:MM:SS mmm T<D>\t[LEVEL]\tname\tmessage": the local time of day, the
/// milliseconds since the log started and how many of them passed since the line before.
/// Everything runs on the game thread. A line that a listener writes while it hears one is kept
/// and printed, but not told to the listeners of that event again: an error report that logs its
/// own failure cannot feed itself.
class Logging {
public:
    /// Lines kept after a cut; the list is cut when it grows beyond twice this.
    static constexpr std::size_t LOG_LIMIT = 10000;

    /// Begins the log on a clock (the machine's own when none is given), which must outlive the
    /// log or the next start: stamps count from now and the kept lines start afresh. Without a
    /// start, the log begins on the machine's clock at its first line.
    static void start(const WallClock* clock = nullptr);

    /// A new logger under the owner's name: a class passes its own name, other owners a text.
    static std::shared_ptr<ILogger> getLogger(std::string_view ownerName);
    /// A new logger named after the class, without its namespaces.
    template <class Owner>
    static std::shared_ptr<ILogger> getLogger() {
        return getLogger(className(typeid(Owner)));
    }

    /// Writes one line; it never fails its caller.
    static void print(std::string_view loggerName, int level, std::span<const LogArg> args);

    /// Every kept line, oldest first, joined with "\n".
    static std::string getLogString();
    /// The memory the kept lines take: their texts and the list that holds them. It grows until the first cut and
    /// then stays within bounds; a figure of the game's own memory leaves it out.
    static std::size_t keptBytes();

    static const char* levelName(int level);
    static EventDispatcher& events();

    /// A class's name without its namespaces, as loggers and error reports show it.
    static std::string className(const std::type_info& type);
};

}  // namespace rez

/*
 * Builds log lines and hands them out. print joins the arguments into a message, masks it, adds
 * times and level, tells the line listeners, writes to standard error, keeps the line, and last
 * tells the error listeners. All of this shares one static State, which holds the clock, the kept
 * lines, the dispatcher and the flags that stop listeners from re-entering. start resets the
 * stamps and the kept lines but leaves the listeners subscribed.
 */
#include "platform/utils/common/logging/Logging.hpp"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/utils/common/TimeFormatUtil.hpp"
#include "platform/utils/common/logging/Logger.hpp"
#include "platform/utils/common/logging/SecretMask.hpp"

namespace rez {

namespace {

// Member order matters: clock and startStamp are initialised from machineClock, so it must be
// declared before them.
struct State {
    SystemWallClock machineClock;
    const WallClock* clock = &machineClock;
    WallClock::Milliseconds startStamp = machineClock.msSinceStart();
    WallClock::Milliseconds previousStamp = 0;
    std::vector<std::string> lines;
    EventDispatcher events;
    // Set while the listeners hear a line, so that a line they write themselves is not told to them again.
    bool tellingLine = false;
    bool tellingError = false;
};

// Built on first use, so a line logged during the initialisation of another static object still
// finds a complete state.
State& state() {
    static State current;
    return current;
}

/// Fills a pattern's "{}" with the values in turn. When the values outlast the pattern it starts
/// again after ", "; when they run out first, the rest of the pattern is dropped.
std::string fillPattern(std::string_view pattern, std::span<const LogArg> values) {
    // The pattern must hold at least one "{}", which buildMessage checks; without one, pieces
    // would be empty after the pop below and pieces[current] out of range. The pattern "a {} b"
    // splits into the piece "a " and the tail " b".
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t at = pattern.find("{}", from);
        pieces.push_back(pattern.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 2;
    }
    const std::string_view tail = pieces.back();
    pieces.pop_back();
    std::string message;
    std::size_t current = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        message += pieces[current];
        message += values[i].text().value_or("null");
        // A full round ends with the tail: "a {} b" with 1 and 2 gives "a 1 b, a 2 b". An
        // unfinished round never gets here, so "{} of {}" with only 3 gives "3".
        if (++current == pieces.size()) {
            message += tail;
            if (i + 1 < values.size()) message += ", ";
            current = 0;
        }
    }
    return message;
}

std::string buildMessage(std::span<const LogArg> args) {
    if (args.empty()) return {};
    const std::optional<std::string>& first = args[0].text();
    // A lone argument is never a pattern, so a text that happens to contain "{}" is logged as it
    // stands.
    if (args.size() > 1 && first && first->find("{}") != std::string::npos) return fillPattern(*first, args.subspan(1));
    std::string message;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) message += ' ';
        if (args[i].text()) message += *args[i].text();
    }
    return message;
}

template <class P>
void tell(const Event<P>& event, const P& payload, bool& telling) {
    // Each event has its own flag: a line listener that logs an error still reaches the error
    // listeners, but not the line listeners again.
    if (telling) return;
    telling = true;
    // Nothing may escape from here, or the flag would stay set and the event would be silent for
    // the rest of the run.
    try {
        state().events.dispatch(event, payload);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "a log listener failed: %s\n", error.what());
    } catch (...) {
        std::fputs("a log listener failed\n", stderr);
    }
    telling = false;
}

}  // namespace

void Logging::start(const WallClock* clock) {
    State& s = state();
    s.clock = clock != nullptr ? clock : &s.machineClock;
    s.startStamp = s.clock->msSinceStart();
    s.previousStamp = 0;
    s.lines.clear();
}

std::shared_ptr<ILogger> Logging::getLogger(std::string_view ownerName) { return std::make_shared<Logger>(ownerName); }

void Logging::print(std::string_view loggerName, int level, std::span<const LogArg> args) {
    try {
        State& s = state();
        const char* name = levelName(level);
        // Masked before anything else uses it, so the console, the kept lines and the error report
        // all get the same masked text.
        const std::string message = maskSecrets(buildMessage(args));
        const WallClock::Milliseconds stamp = s.clock->msSinceStart() - s.startStamp;
        // With a previous stamp of 1000, a line at 1200 shows "1200<200>".
        const std::string line = fmt::format("{} {}<{}>\t[{}]\t{}\t{}", TimeFormatUtil::dateToHHMMSSmmm(s.clock->epochMs()),
                                             stamp, stamp - s.previousStamp, name, loggerName, message);
        // Updated before the listeners run, so a line that one of them writes measures its gap
        // from this line.
        s.previousStamp = stamp;

        // Told before this line is printed and kept, so a line that a listener writes here comes
        // out ahead of it.
        tell(LoggingEvent::LINE_WRITTEN, LogLine{std::string(loggerName), name, fmt::format("({})\t{}", stamp, message)},
             s.tellingLine);
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        s.lines.push_back(line);
        // The first lines of a run tell how it began, so a cut keeps them and drops the middle.
        if (s.lines.size() > 2 * LOG_LIMIT) s.lines.erase(s.lines.begin() + (LOG_LIMIT - 1), s.lines.end() - 1);
        // Comes after the line is printed and kept, so whatever an error listener logs follows the
        // error that caused it.
        if (level == LEVEL_ERROR || level == LEVEL_FATAL)
            tell(LoggingEvent::ERROR_WRITTEN, LogErrorLine{message, name}, s.tellingError);
    } catch (...) {
        // Out of memory while logging: the line is lost, the caller carries on.
    }
}

std::size_t Logging::keptBytes() {
    const State& s = state();
    std::size_t bytes = s.lines.capacity() * sizeof(std::string);
    // A text too long for the string itself lives on the heap, with room to spare.
    for (const std::string& line : s.lines) {
        // The capacity of an empty string is what fits inside the object itself, already counted
        // in the list; the extra byte is the terminator.
        if (line.capacity() > std::string().capacity()) bytes += line.capacity() + 1;
    }
    return bytes;
}

std::string Logging::getLogString() {
    std::string text;
    for (const std::string& line : state().lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

const char* Logging::levelName(int level) {
    switch (level) {
        case LEVEL_ALL: return "ALL";
        case LEVEL_DEBUG: return "DEBUG";
        case LEVEL_INFO: return "INFO";
        case LEVEL_WARN: return "WARN";
        case LEVEL_ERROR: return "ERROR";
        case LEVEL_FATAL: return "FATAL";
        default: return "NONE";
    }
}

EventDispatcher& Logging::events() { return state().events; }

std::string Logging::className(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                                &std::free);
    const std::string_view full = status == 0 && demangled ? std::string_view(demangled.get()) : std::string_view(type.name());
    // The name after the last "::" that stands outside template arguments.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // For "rez::Box<rez::Item>" only the first "::" is at depth 0, so the result is
        // "Box<rez::Item>".
        if (depth == 0 && full.compare(i, 2, "::") == 0) start = i + 2;
    }
    return std::string(full.substr(start));
}

}  // namespace rez

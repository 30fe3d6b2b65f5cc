#pragma once

#include <initializer_list>

#include "platform/utils/common/logging/LogArg.hpp"

namespace rez {

// Level numbers of log lines. A line shows the level's name: "ALL", "DEBUG", "INFO", "WARN",
// "ERROR", "FATAL", and "NONE" for this and any other number.
inline constexpr int LEVEL_ALL = 0;
inline constexpr int LEVEL_DEBUG = 1;
inline constexpr int LEVEL_INFO = 2;
inline constexpr int LEVEL_WARN = 3;
inline constexpr int LEVEL_ERROR = 4;
inline constexpr int LEVEL_FATAL = 5;
inline constexpr int LEVEL_NONE = 6;

/// What a class writes its diagnostic lines through. Each call takes a message and any number
/// of values; a message containing "{}" is a pattern that the values fill.
class ILogger {
public:
    virtual ~ILogger() = default;

    template <class... Args>
    void info(const Args&... args) {
        write(LEVEL_INFO, {LogArg(args)...});
    }
    template <class... Args>
    void debug(const Args&... args) {
        write(LEVEL_DEBUG, {LogArg(args)...});
    }
    template <class... Args>
    void error(const Args&... args) {
        write(LEVEL_ERROR, {LogArg(args)...});
    }
    template <class... Args>
    void warn(const Args&... args) {
        write(LEVEL_WARN, {LogArg(args)...});
    }
    /// Writes at the error level: the line shows "ERROR".
    template <class... Args>
    void fatal(const Args&... args) {
        write(LEVEL_ERROR, {LogArg(args)...});
    }
    template <class... Args>
    void log(int level, const Args&... args) {
        write(level, {LogArg(args)...});
    }

    /// Writes the current call stack as a DEBUG line.
    virtual void getStackTrace() = 0;

    /// Callers read this before building a costly message; the logger writes whatever its value.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    /// Writes one line at a level, with the arguments as the caller gave them.
    virtual void write(int level, std::initializer_list<LogArg> args) = 0;
};

}  // namespace rez

#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace rez {

enum class LogLevel { Debug, Info, Warn, Error };

/// Where the engine's own diagnostics go. The game installs its logger here; by default lines go to standard error.
class EngineLog {
public:
    using Sink = std::function<void(LogLevel, std::string_view source, std::string_view message)>;

    static void setSink(Sink sink);

    /// While it lives, lines written on this thread go to its own sink instead: a worker thread keeps
    /// its lines this way and hands them to the game thread, where the installed sink may run.
    class ThreadSink {
    public:
        explicit ThreadSink(Sink sink);
        ~ThreadSink();
        ThreadSink(const ThreadSink&) = delete;
        ThreadSink& operator=(const ThreadSink&) = delete;

    private:
        Sink _sink;
        Sink* _previous;
    };

    static void write(LogLevel level, std::string_view source, std::string_view message);

    template <class... Args>
    static void error(std::string_view source, fmt::format_string<Args...> pattern, Args&&... args) {
        write(LogLevel::Error, source, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void warn(std::string_view source, fmt::format_string<Args...> pattern, Args&&... args) {
        write(LogLevel::Warn, source, fmt::format(pattern, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void info(std::string_view source, fmt::format_string<Args...> pattern, Args&&... args) {
        write(LogLevel::Info, source, fmt::format(pattern, std::forward<Args>(args)...));
    }
};

}  // namespace rez

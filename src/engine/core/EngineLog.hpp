#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rez {

enum class LogLevel { Debug, Info, Warn, Error };

/// Where the engine's own diagnostics go. The game installs its logger here; by default lines go to standard error.
///
/// The installed sink hears lines only on the thread that installed it: the game's log is not safe across threads.
/// A line written on any other thread (a server in the same process, a transport's worker) waits in a queue until
/// the sink's thread delivers it, at its own next line or once a frame.
class EngineLog {
public:
    using Sink = std::function<void(LogLevel, std::string_view source, std::string_view message)>;
    /// Lines of other threads kept for the sink; beyond it they are counted and dropped.
    static constexpr std::size_t PENDING_LIMIT = 10000;

    /// Installs the sink for the calling thread (none: standard error); the old one first hears what waits for it.
    static void setSink(Sink sink);
    /// Hands the lines that other threads wrote to the sink; does nothing on any thread but the sink's.
    static void deliverPending();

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

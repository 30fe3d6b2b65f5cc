#include "engine/core/EngineLog.hpp"

#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rez {

namespace {

/// A line written on another thread, waiting for the sink's own.
struct PendingLine {
    LogLevel level;
    std::string source;
    std::string message;
};

/// The installed sink and the thread it belongs to. The sink itself is called only on that thread, outside the
/// lock; the lock guards which sink is installed, its thread and the lines that wait for it.
struct SinkState {
    std::mutex mutex;
    EngineLog::Sink sink;
    std::thread::id thread;
    std::vector<PendingLine> pending;
    std::size_t dropped = 0;
};

SinkState& state() {
    static SinkState current;
    return current;
}

thread_local EngineLog::Sink* t_threadSink = nullptr;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warn: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

void printToStandardError(LogLevel level, std::string_view source, std::string_view message) {
    std::fprintf(stderr, "[%s]\t%.*s\t%.*s\n", levelName(level), static_cast<int>(source.size()), source.data(),
                 static_cast<int>(message.size()), message.data());
}

/// Takes the waiting lines, with a line that says how many were dropped when the queue was full.
std::vector<PendingLine> takePending(SinkState& s) {
    std::vector<PendingLine> lines = std::exchange(s.pending, {});
    if (const std::size_t dropped = std::exchange(s.dropped, 0); dropped > 0) {
        lines.push_back({LogLevel::Warn, "EngineLog", std::to_string(dropped) + " lines of other threads were dropped"});
    }
    return lines;
}

}  // namespace

void EngineLog::setSink(Sink newSink) {
    SinkState& s = state();
    // The old sink hears what still waits for it, on its thread, before it goes.
    deliverPending();
    std::lock_guard lock(s.mutex);
    // Lines still waiting came from other threads between the delivery and the lock: they go to standard error.
    for (const PendingLine& line : takePending(s)) printToStandardError(line.level, line.source, line.message);
    s.sink = std::move(newSink);
    s.thread = std::this_thread::get_id();
}

void EngineLog::deliverPending() {
    SinkState& s = state();
    std::vector<PendingLine> lines;
    {
        std::lock_guard lock(s.mutex);
        if (!s.sink || s.thread != std::this_thread::get_id() || (s.pending.empty() && s.dropped == 0)) return;
        lines = takePending(s);
    }
    // Outside the lock: the sink may write lines of its own.
    for (const PendingLine& line : lines) s.sink(line.level, line.source, line.message);
}

EngineLog::ThreadSink::ThreadSink(Sink sink) : _sink(std::move(sink)), _previous(t_threadSink) { t_threadSink = &_sink; }

EngineLog::ThreadSink::~ThreadSink() { t_threadSink = _previous; }

void EngineLog::write(LogLevel level, std::string_view source, std::string_view message) {
    if (t_threadSink != nullptr) {
        (*t_threadSink)(level, source, message);
        return;
    }
    SinkState& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (!s.sink) {
            printToStandardError(level, source, message);
            return;
        }
        if (s.thread != std::this_thread::get_id()) {
            // The sink is the game's log, which is not safe across threads: the line waits for the sink's thread.
            if (s.pending.size() < PENDING_LIMIT) {
                s.pending.push_back({level, std::string(source), std::string(message)});
            } else {
                ++s.dropped;
            }
            return;
        }
    }
    // Lines that waited came first.
    deliverPending();
    s.sink(level, source, message);
}

}  // namespace rez

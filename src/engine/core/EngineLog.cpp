#include "engine/core/EngineLog.hpp"

#include <cstdio>

namespace rez {

namespace {
EngineLog::Sink& sink() {
    static EngineLog::Sink current;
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
}  // namespace

void EngineLog::setSink(Sink newSink) { sink() = std::move(newSink); }

EngineLog::ThreadSink::ThreadSink(Sink sink) : _sink(std::move(sink)), _previous(t_threadSink) { t_threadSink = &_sink; }

EngineLog::ThreadSink::~ThreadSink() { t_threadSink = _previous; }

void EngineLog::write(LogLevel level, std::string_view source, std::string_view message) {
    if (t_threadSink != nullptr) {
        (*t_threadSink)(level, source, message);
        return;
    }
    if (sink()) {
        sink()(level, source, message);
        return;
    }
    std::fprintf(stderr, "[%s]\t%.*s\t%.*s\n", levelName(level), static_cast<int>(source.size()), source.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace rez

#pragma once

#include <string>
#include <vector>

#include "engine/core/EngineLog.hpp"

namespace rez::test {

/// Collects the engine's log lines for as long as it lives, instead of printing them.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string source;
        std::string message;
    };

    LogCapture() {
        EngineLog::setSink([this](LogLevel level, std::string_view source, std::string_view message) {
            lines.push_back({level, std::string(source), std::string(message)});
        });
    }
    ~LogCapture() { EngineLog::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t errors() const {
        std::size_t count = 0;
        for (const Line& line : lines) count += line.level == LogLevel::Error ? 1 : 0;
        return count;
    }

    std::vector<Line> lines;
};

}  // namespace rez::test

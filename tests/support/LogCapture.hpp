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
            _lines.push_back(Line{level, std::string(source), std::string(message)});
        });
    }
    ~LogCapture() { EngineLog::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// What was written so far; lines of other threads come in on the capturing thread's first look.
    const std::vector<Line>& lines() const {
        EngineLog::deliverPending();
        return _lines;
    }
    std::size_t errors() const {
        std::size_t count = 0;
        for (const Line& line : lines()) count += line.level == LogLevel::Error ? 1 : 0;
        return count;
    }
    bool contains(std::string_view text) const {
        for (const Line& line : lines())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }
    /// Every line in one text, for checking that something never appears.
    std::string all() const {
        std::string text;
        for (const Line& line : lines()) text += line.source + ": " + line.message + "\n";
        return text;
    }

private:
    std::vector<Line> _lines;
};

}  // namespace rez::test

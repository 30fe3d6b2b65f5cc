#pragma once

#include <string>
#include <vector>

#include "engine/core/EngineLog.hpp"

namespace rez::test {

/// Collects what the engine logs while it lives, instead of printing it.
class LogCapture {
public:
    LogCapture() {
        EngineLog::setSink([this](LogLevel level, std::string_view, std::string_view message) {
            if (level >= LogLevel::Warn) lines.emplace_back(message);
        });
    }
    ~LogCapture() { EngineLog::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether some warning or error contains `text`.
    bool has(std::string_view text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace rez::test

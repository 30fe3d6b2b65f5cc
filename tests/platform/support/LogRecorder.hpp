#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez::test {

/// Hears the game's log for as long as it lives, as the debug console does.
class LogRecorder : public Owner {
public:
    struct Line {
        std::string logger;
        std::string level;
        std::string message;
    };

    LogRecorder() {
        Logging::events().listen(*this, LoggingEvent::LINE_WRITTEN, [this](const LogLine& line) { hear(line); });
    }
    ~LogRecorder() override { Logging::events().unlistenAll(*this); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    std::size_t count(std::string_view level) const {
        std::size_t count = 0;
        for (const Line& line : _lines) count += line.level == level ? 1 : 0;
        return count;
    }
    bool contains(std::string_view text) const {
        for (const Line& line : _lines)
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }
    /// Every line in one text, for a failure message.
    std::string all() const {
        std::string text;
        for (const Line& line : _lines) text += "[" + line.level + "] " + line.logger + ": " + line.message + "\n";
        return text;
    }

private:
    // The console's text is the stamp in parentheses, a tab, then the message.
    void hear(const LogLine& line) {
        const std::size_t tab = line.text.find('\t');
        _lines.push_back(Line{line.loggerName, line.levelName, tab == std::string::npos ? line.text : line.text.substr(tab + 1)});
    }

    std::vector<Line> _lines;
};

}  // namespace rez::test

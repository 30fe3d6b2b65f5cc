#include "platform/utils/common/UncaughtErrorUtil.hpp"

#include <memory>
#include <string>

#include "engine/core/EngineLog.hpp"
#include "engine/core/ErrorBoundary.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

int levelNumber(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return LEVEL_DEBUG;
        case LogLevel::Info: return LEVEL_INFO;
        case LogLevel::Warn: return LEVEL_WARN;
        case LogLevel::Error: return LEVEL_ERROR;
    }
    return LEVEL_ERROR;
}

}  // namespace

void UncaughtErrorUtil::add() {
    const std::shared_ptr<ILogger> logger = Logging::getLogger("UncaughtError");
    // The boundary says what was thrown and which part of the frame it escaped from; there is no stack left to show.
    ErrorBoundary::setHandler([logger](std::string_view where, std::string_view what) {
        logger->fatal(std::string(what) + "\nin " + std::string(where));
    });
    EngineLog::setSink([](LogLevel level, std::string_view source, std::string_view message) {
        const LogArg text(message);
        Logging::print(source, levelNumber(level), std::span<const LogArg>(&text, 1));
    });
}

void UncaughtErrorUtil::remove() {
    ErrorBoundary::setHandler({});
    EngineLog::setSink({});
}

}  // namespace rez

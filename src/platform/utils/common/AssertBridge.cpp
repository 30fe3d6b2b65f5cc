/*
 * Formats failed conditions, type mismatches and information lines and passes them to the engine's
 * log; a condition that holds writes nothing and comes straight back.
 */
#include "platform/utils/common/AssertBridge.hpp"

#include <fmt/format.h>

#include "engine/core/EngineLog.hpp"

namespace rez {

bool AssertBridge::assert_(bool condition, std::string_view text) {
    if (!condition) EngineLog::error("Assert", "{}{}", ASSERT_PREFIX, text);
    return condition;
}

bool AssertBridge::assertSilent(bool condition, std::string_view text) {
    if (!condition) EngineLog::warn("Assert", "{}{}", SILENT_PREFIX, text);
    return condition;
}

std::string AssertBridge::massageErrorIs(std::string_view valueText, std::string_view valueType, std::string_view expectedType) {
    return fmt::format("Type verification error!: {}({}) is not {}\n", valueText, valueType, expectedType);
}

// The message goes in as an argument, not as the format, so braces inside it are written as they
// stand.
void AssertBridge::info(std::string_view logger, std::string_view message) { EngineLog::info(logger, "{}", message); }

}  // namespace rez

/*
 * Forwards lines under the logger's own name to Logging::print, without consulting the enabled
 * flag; a missing stack becomes an empty DEBUG line.
 */
#include "platform/utils/common/logging/Logger.hpp"

#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/StackText.hpp"

namespace rez {

void Logger::getStackTrace() { write(LEVEL_DEBUG, {LogArg(stackText().value_or(""))}); }

void Logger::write(int level, std::initializer_list<LogArg> args) {
    Logging::print(_name, level, std::span<const LogArg>(args.begin(), args.size()));
}

}  // namespace rez

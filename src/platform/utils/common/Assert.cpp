/*
 * Logs broken expectations and builds the error texts for missing or mistyped values. The two
 * checks write only on failure and hand the condition back, so that a caller can branch on it;
 * `raiseNull` throws instead.
 */
#include "platform/utils/common/Assert.hpp"

#include <nlohmann/json.hpp>

#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/common/logging/StackText.hpp"

namespace rez {

namespace {

// Both begin with one blank and end with two, so that the text stands apart in a line.
constexpr std::string_view FAILED = " (duzavuzed) (bug) (duzavuzed)  ";
constexpr std::string_view FAILED_SILENT = " (SILENT) (duzavuzed) (bug) (duzavuzed)  ";

ILogger& logger() {
    // Looked up at the first failure and then held for the rest of the run, which keeps the
    // returned reference valid.
    static const std::shared_ptr<ILogger> instance = Logging::getLogger("Assert");
    return *instance;
}

}  // namespace

bool Assert::assertTrue(bool condition, std::string_view text) {
    if (!condition) logger().error(std::string(FAILED).append(text));
    return condition;
}

bool Assert::assertSilent(bool condition, std::string_view text) {
    if (!condition) logger().warn(std::string(FAILED_SILENT).append(text));
    return condition;
}

void Assert::raiseNull(std::optional<std::string_view> text) {
    const std::string message = std::string("Unexpected null !!! \n").append(text.value_or("null"));
    const std::optional<std::string> stack = stackText();
    // With a stack the text reads "ERROR:", the message, then the stack; without one a "NULL" line
    // stands before the message instead.
    throw NullValueError("ERROR:\n" + (stack ? message + "\n" + *stack : "NULL\n" + message));
}

std::string Assert::massageErrorIs(const nlohmann::json& value, std::string_view type) {
    // A string goes in without the quotes `dump` would add: the JSON string "7" checked against
    // int gives `7(string) is not int`.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    return "Type verification error!: " + text + "(" + value.type_name() + ")" + " is not " + std::string(type) + "\n";
}

}  // namespace rez

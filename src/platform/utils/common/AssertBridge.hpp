#pragma once

#include <string>
#include <string_view>

namespace rez {

/// The assertion and information lines of records, enumerations and promises, written through one door so that
/// they follow the platform's logging wherever it sends its lines.
class AssertBridge {
public:
    /// Writes an ERROR line tagged as a bug when `condition` is false; gives the condition back.
    static bool assert_(bool condition, std::string_view text);
    /// The same as a WARN line, for expectations whose breaking is harmless.
    static bool assertSilent(bool condition, std::string_view text);
    /// The text of a type mismatch, for the messages of the record import.
    static std::string massageErrorIs(std::string_view valueText, std::string_view valueType, std::string_view expectedType);
    /// An INFO line from the logger of that name.
    static void info(std::string_view logger, std::string_view message);

    static constexpr std::string_view ASSERT_PREFIX = " (duzavuzed) (bug) (duzavuzed)  ";
    static constexpr std::string_view SILENT_PREFIX = " (SILENT) (duzavuzed) (bug) (duzavuzed)  ";
};

}  // namespace rez

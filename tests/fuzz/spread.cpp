// Spreads come from the asset host and from the back end's layout addresses: any bytes at all must be read as a
// spread that keeps every rule a match relies on, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rules/SpreadDocument.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const rez::rules::SpreadReading reading = rez::rules::readSpread(text);
    if (!reading) {
        // A refusal always says why: the log line and the player's "no layout" rest on it.
        if (reading.fault.empty()) std::abort();
        return 0;
    }
    // What was taken must survive the way the spread is stored and read again, unchanged.
    const std::string stored = rez::rules::spreadDocumentText(*reading.spread);
    const rez::rules::SpreadReading again = rez::rules::readSpread(stored);
    if (!again || rez::rules::spreadDocumentText(*again.spread) != stored) std::abort();
    return 0;
}

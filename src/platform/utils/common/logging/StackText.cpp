/*
 * Captures up to 64 frames with backtrace and joins their symbols, leaving itself out; deeper
 * frames are cut off.
 */
#include "platform/utils/common/logging/StackText.hpp"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace rez {

std::optional<std::string> stackText() {
    constexpr int MAX_FRAMES = 64;
    std::array<void*, MAX_FRAMES> frames{};
    const int count = backtrace(frames.data(), MAX_FRAMES);
    // The first frame is this function itself.
    if (count <= 1) return std::nullopt;
    // backtrace_symbols returns one malloc block that holds both the pointers and their texts, so
    // a single free releases everything.
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
    if (!symbols) return std::nullopt;
    std::string text;
    for (int i = 1; i < count; ++i) {
        if (!text.empty()) text += '\n';
        text += "\tat ";
        text += symbols.get()[i];
    }
    return text;
}

}  // namespace rez

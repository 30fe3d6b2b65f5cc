#include "engine/text/CaseFolding.hpp"

#include <cstdint>

#include "engine/text/Utf8.hpp"

namespace rez {

namespace {

/// A run of capitals whose small letters lie `delta` code points away; with `alternate`, only every other
/// code point from `first` on is a capital and the one after it is its small letter.
struct CaseRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    bool alternate;
};

// Ordered by code point; the irregular letters of Latin Extended-B outside these runs keep their case.
constexpr CaseRun RUNS[] = {
    {0x0041, 0x005A, 32, false},             // A-Z
    {0x00C0, 0x00D6, 32, false},             // À-Ö
    {0x00D8, 0x00DE, 32, false},             // Ø-Þ
    {0x0100, 0x012F, 1, true},               // Ā-į
    {0x0130, 0x0130, 0x69 - 0x130, false},   // İ to i
    {0x0132, 0x0137, 1, true},               // Ĳ-ķ
    {0x0139, 0x0148, 1, true},               // Ĺ-ň
    {0x014A, 0x0177, 1, true},               // Ŋ-ŷ
    {0x0178, 0x0178, 0xFF - 0x178, false},   // Ÿ to ÿ
    {0x0179, 0x017E, 1, true},               // Ź-ž
    {0x01C4, 0x01C4, 2, false},              // Ǆ
    {0x01C5, 0x01C5, 1, false},              // ǅ
    {0x01C7, 0x01C7, 2, false},              // Ǉ
    {0x01C8, 0x01C8, 1, false},              // ǈ
    {0x01CA, 0x01CA, 2, false},              // Ǌ
    {0x01CB, 0x01DC, 1, true},               // ǋ-ǜ
    {0x01DE, 0x01EF, 1, true},               // Ǟ-ǯ
    {0x01F1, 0x01F1, 2, false},              // Ǳ
    {0x01F2, 0x01F5, 1, true},               // ǲ-ǵ
    {0x01F8, 0x021F, 1, true},               // Ǹ-ȟ
    {0x0222, 0x0233, 1, true},               // Ȣ-ȳ
    {0x0386, 0x0386, 0x26, false},           // Ά
    {0x0388, 0x038A, 0x25, false},           // Έ-Ί
    {0x038C, 0x038C, 0x40, false},           // Ό
    {0x038E, 0x038F, 0x3F, false},           // Ύ-Ώ
    {0x0391, 0x03A1, 32, false},             // Α-Ρ
    {0x03A3, 0x03AB, 32, false},             // Σ-Ϋ
    {0x03C2, 0x03C2, 1, false},              // ς to σ
    {0x03D8, 0x03EF, 1, true},               // Ϙ-ϯ
    {0x0400, 0x040F, 0x50, false},           // Ѐ-Џ
    {0x0410, 0x042F, 32, false},             // А-Я
    {0x0460, 0x0481, 1, true},               // Ѡ-ҁ
    {0x048A, 0x04BF, 1, true},               // Ҋ-ҿ
    {0x04C0, 0x04C0, 0x0F, false},           // Ӏ
    {0x04C1, 0x04CE, 1, true},               // Ӂ-ӎ
    {0x04D0, 0x052F, 1, true},               // Ӑ-ԯ
    {0x1E00, 0x1E95, 1, true},               // Ḁ-ẕ
    {0x1E9E, 0x1E9E, 0xDF - 0x1E9E, false},  // ẞ to ß
    {0x1EA0, 0x1EFF, 1, true},               // Ạ-ỿ
};

char32_t lowerCase(char32_t code) {
    for (const CaseRun& run : RUNS) {
        if (code < run.first) break;
        if (code > run.last) continue;
        if (run.alternate && (code - run.first) % 2 != 0) return code;
        return static_cast<char32_t>(static_cast<std::int32_t>(code) + run.delta);
    }
    return code;
}

}  // namespace

std::string lowerCaseUtf8(std::string_view text) {
    std::string lowered;
    lowered.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = nextUtf8Boundary(text, at);
        const std::string_view piece = text.substr(at, next - at);
        const std::u32string codes = decodeUtf8(piece);
        // A broken sequence decodes to the replacement character: its own bytes stay.
        if (codes.size() != 1 || codes[0] == U'\uFFFD') {
            lowered += piece;
        } else {
            appendUtf8(lowered, lowerCase(codes[0]));
        }
        at = next;
    }
    return lowered;
}

}  // namespace rez

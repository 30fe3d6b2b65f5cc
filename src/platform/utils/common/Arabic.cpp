#include "platform/utils/common/Arabic.hpp"

#include <algorithm>
#include <array>

#include "engine/text/Utf8.hpp"

namespace rez {

namespace {

struct Forms {
    char32_t letter;
    char32_t final;
    char32_t medial;   // 0: the letter joins only to the letter before it in reading order
    char32_t initial;  // 0 likewise
};

// Sorted by letter, for the search below.
constexpr std::array<Forms, 34> TABLE = {{
    {0x0622, 0xFE82, 0, 0},            // alef with madda above
    {0x0623, 0xFE84, 0, 0},            // alef with hamza above
    {0x0625, 0xFE88, 0, 0},            // alef with hamza below
    {0x0627, 0xFE8E, 0, 0},            // alef
    {0x0628, 0xFE90, 0xFE92, 0xFE91},  // beh
    {0x0629, 0xFE94, 0, 0},            // teh marbuta
    {0x062A, 0xFE96, 0xFE98, 0xFE97},  // teh
    {0x062B, 0xFE9A, 0xFE9C, 0xFE9B},  // theh
    {0x062C, 0xFE9E, 0xFEA0, 0xFE9F},  // jeem
    {0x062D, 0xFEA2, 0xFEA4, 0xFEA3},  // hah
    {0x062E, 0xFEA6, 0xFEA8, 0xFEA7},  // khah
    {0x062F, 0xFEAA, 0, 0},            // dal
    {0x0630, 0xFEAC, 0, 0},            // thal
    {0x0631, 0xFEAE, 0, 0},            // reh
    {0x0632, 0xFEB0, 0, 0},            // zain
    {0x0633, 0xFEB2, 0xFEB4, 0xFEB3},  // seen
    {0x0634, 0xFEB6, 0xFEB8, 0xFEB7},  // sheen
    {0x0635, 0xFEBA, 0xFEBC, 0xFEBB},  // sad
    {0x0636, 0xFEBE, 0xFEC0, 0xFEBF},  // dad
    {0x0637, 0xFEC2, 0xFEC4, 0xFEC3},  // tah
    {0x0638, 0xFEC6, 0xFEC8, 0xFEC7},  // zah
    {0x0639, 0xFECA, 0xFECC, 0xFECB},  // ain
    {0x063A, 0xFECE, 0xFED0, 0xFECF},  // ghain
    {0x0641, 0xFED2, 0xFED4, 0xFED3},  // feh
    {0x0642, 0xFED6, 0xFED8, 0xFED7},  // qaf
    {0x0643, 0xFEDA, 0xFEDC, 0xFEDB},  // kaf
    {0x0644, 0xFEDE, 0xFEE0, 0xFEDF},  // lam
    {0x0645, 0xFEE2, 0xFEE4, 0xFEE3},  // meem
    {0x0646, 0xFEE6, 0xFEE8, 0xFEE7},  // noon
    {0x0647, 0xFEEA, 0xFEEC, 0xFEEB},  // heh
    {0x0648, 0xFEEE, 0, 0},            // waw
    {0x0649, 0xFEF0, 0, 0},            // alef maksura
    {0x064A, 0xFEF2, 0xFEF4, 0xFEF3},  // yeh
    {0x0671, 0xFB51, 0, 0},            // alef wasla
}};

static_assert(std::is_sorted(TABLE.begin(), TABLE.end(), [](const Forms& a, const Forms& b) { return a.letter < b.letter; }));

const Forms* formsOf(char32_t c) {
    const auto* found = std::lower_bound(TABLE.begin(), TABLE.end(), c,
                                         [](const Forms& forms, char32_t letter) { return forms.letter < letter; });
    return found != TABLE.end() && found->letter == c ? found : nullptr;
}

/// Letters after which the next letter in reading order starts afresh. The other letters
/// with a final form only are not among them: a letter before them still takes a joining form.
bool isNonJoining(char32_t c) { return c == 0x0627 || c == 0x062F || c == 0x0630 || c == 0x0631 || c == 0x0632 || c == 0x0648; }

}  // namespace

std::string Arabic::fix(std::string_view str) {
    const std::u32string text = decodeUtf8(str);
    std::u32string shaped;
    shaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Forms* forms = formsOf(text[i]);
        if (forms == nullptr) {
            shaped.push_back(text[i]);
            continue;
        }
        // In display order the letter to the left follows in reading order, the one to the right precedes.
        const bool joinsForward = i > 0 && formsOf(text[i - 1]) != nullptr;
        const bool joinsBackward = i + 1 < text.size() && formsOf(text[i + 1]) != nullptr && !isNonJoining(text[i + 1]);
        if (joinsForward && joinsBackward && forms->medial != 0) {
            shaped.push_back(forms->medial);
        } else if (joinsForward && forms->initial != 0) {
            shaped.push_back(forms->initial);
        } else if (joinsBackward) {
            shaped.push_back(forms->final);
        } else {
            shaped.push_back(text[i]);
        }
    }
    return encodeUtf8(shaped);
}

}  // namespace rez

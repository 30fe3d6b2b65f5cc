#include "engine/text/ArabicForms.hpp"

#include <array>

#include "engine/text/Utf8.hpp"

namespace rez {

namespace {

// The block of joined letter forms runs from hamza at U+FE80 to the last lam-alef at U+FEFC.
// Each letter takes one code for each of its forms, in a fixed order (isolated, final, then
// initial and medial for the letters that join on both sides), so the block is a list of runs.
constexpr char32_t FORMS_FIRST = 0xFE80;
constexpr char32_t FORMS_LAST = 0xFEFC;

struct Run {
    char32_t base;
    char32_t second;  // the alef of a lam-alef ligature
    int forms;
};

constexpr Run RUNS[] = {
    {0x0621, 0, 1},      {0x0622, 0, 2},      {0x0623, 0, 2},      {0x0624, 0, 2},      {0x0625, 0, 2}, {0x0626, 0, 4},
    {0x0627, 0, 2},      {0x0628, 0, 4},      {0x0629, 0, 2},      {0x062A, 0, 4},      {0x062B, 0, 4}, {0x062C, 0, 4},
    {0x062D, 0, 4},      {0x062E, 0, 4},      {0x062F, 0, 2},      {0x0630, 0, 2},      {0x0631, 0, 2}, {0x0632, 0, 2},
    {0x0633, 0, 4},      {0x0634, 0, 4},      {0x0635, 0, 4},      {0x0636, 0, 4},      {0x0637, 0, 4}, {0x0638, 0, 4},
    {0x0639, 0, 4},      {0x063A, 0, 4},      {0x0641, 0, 4},      {0x0642, 0, 4},      {0x0643, 0, 4}, {0x0644, 0, 4},
    {0x0645, 0, 4},      {0x0646, 0, 4},      {0x0647, 0, 4},      {0x0648, 0, 2},      {0x0649, 0, 2}, {0x064A, 0, 4},
    {0x0644, 0x0622, 2}, {0x0644, 0x0623, 2}, {0x0644, 0x0625, 2}, {0x0644, 0x0627, 2},
};

struct Letters {
    char32_t base = 0;
    char32_t second = 0;
};

constexpr auto FORMS = [] {
    std::array<Letters, FORMS_LAST - FORMS_FIRST + 1> forms{};
    std::size_t at = 0;
    for (const Run& run : RUNS) {
        for (int k = 0; k < run.forms; ++k) forms[at++] = {run.base, run.second};
    }
    return at == forms.size() ? forms : throw "the runs do not fill the block";
}();

// Alef wasla stands apart, in the older block.
constexpr char32_t WASLA_ISOLATED = 0xFB50;
constexpr char32_t WASLA_FINAL = 0xFB51;
constexpr char32_t WASLA = 0x0671;

/// The base letters of a presentation form; none for any other character.
Letters baseOf(char32_t code) {
    if (code >= FORMS_FIRST && code <= FORMS_LAST) return FORMS[code - FORMS_FIRST];
    if (code == WASLA_ISOLATED || code == WASLA_FINAL) return {WASLA, 0};
    return {};
}

}  // namespace

std::string arabicBaseLetters(std::string_view utf8) {
    // Every presentation form is a three-byte sequence led by 0xEF; text without one is returned as it is.
    if (utf8.find('\xEF') == std::string_view::npos) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (utf8[i] == '\xEF' && i + 3 <= utf8.size()) {
            const std::u32string code = decodeUtf8(utf8.substr(i, 3));
            const Letters letters = code.size() == 1 ? baseOf(code[0]) : Letters{};
            if (letters.base != 0) {
                appendUtf8(out, letters.base);
                if (letters.second != 0) appendUtf8(out, letters.second);
                i += 3;
                continue;
            }
        }
        out.push_back(utf8[i++]);
    }
    return out;
}

}  // namespace rez

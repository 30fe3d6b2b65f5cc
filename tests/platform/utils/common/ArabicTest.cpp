#include <gtest/gtest.h>

#include <string>

#include "engine/text/ArabicForms.hpp"
#include "engine/text/Utf8.hpp"
#include "platform/utils/common/Arabic.hpp"

namespace rez {
namespace {

std::string utf8(std::u32string_view codes) { return encodeUtf8(codes); }

TEST(Arabic, LettersTakeTheFormOfTheirNeighboursInDisplayOrder) {
    const std::pair<std::u32string, std::u32string> cases[] = {
        // kaf, teh, beh in reading order, written left to right as drawn.
        {U"\u0628\u062A\u0643", U"\uFE90\uFE98\uFEDB"},
        // Reh, alef and dal join nothing here.
        {U"\u0631\u0627\u062F", U"\u0631\u0627\u062F"},
        // Alef with hamza above lets the hah before it join on.
        {U"\u062F\u0645\u062D\u0623", U"\uFEAA\uFEE4\uFEA4\u0623"},
        // Other characters stay as they are and break the joining.
        {U"Sam \u0628\u062A 7", U"Sam \uFE90\uFE97 7"},
        {U"\u0628\u0621\u0628", U"\u0628\u0621\u0628"},
    };
    for (const auto& [input, shaped] : cases) EXPECT_EQ(Arabic::fix(utf8(input)), utf8(shaped)) << utf8(input);
}

TEST(Arabic, TheTextLayerGetsTheLettersBackFromAnyShapedName) {
    const std::u32string letters =
        U"\u0622\u0623\u0625\u0627\u0628\u0629\u062A\u062B\u062C\u062D\u062E\u062F\u0630\u0631\u0632\u0633\u0634"
        U"\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u0643\u0644\u0645\u0646\u0647\u0648\u0649\u064A\u0671";
    // Every letter beside every other, so each takes each of its forms somewhere.
    std::u32string text;
    for (char32_t a : letters)
        for (char32_t b : letters) text += {a, b, a};
    const std::string shaped = Arabic::fix(utf8(text));
    EXPECT_NE(shaped, utf8(text));
    EXPECT_EQ(decodeUtf8(shaped).size(), text.size());
    EXPECT_EQ(arabicBaseLetters(shaped), utf8(text));
}

}  // namespace
}  // namespace rez

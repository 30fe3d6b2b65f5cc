/*
 * Checks how a bitmap font is read from XML and how text is arranged with it, without drawing
 * anything. Most tests go through the arrange helper, which lays a string out in a box and returns
 * glyph rectangles, a line count and sizes worked out by hand from the fixture's metrics. The last
 * test goes through BitmapFontTextField, where changing the text, width or auto size must produce
 * a new layout. Kerning is on by default and is switched off where round advances keep the sums
 * simple.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineLog.hpp"
#include "engine/text/BitmapFontFixture.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "engine/text/BitmapTextLayout.hpp"

namespace rez::test {
namespace {

// The font is built on the first call and shared by the later ones. Tests that need another scale
// or their own count of warnings make a separate font.
BitmapTextLayout arrange(std::string_view text, float width, float height, BitmapTextOptions options = {}) {
    static const auto font = makeTestFont();
    return BitmapTextLayout::arrange(*font, text, width, height, options);
}

TEST(BitmapFont, ReadsSizesGlyphsAndKerningsAtTheTextureScale) {
    auto font = makeTestFont(nullptr, 2.0f);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "Test Sans");
    // At texture scale 2 the measures halve: size 10 gives 5, base 8 gives 4, and a kerning of -2
    // gives -1. The glyph's texture region stays in whole texture pixels.
    EXPECT_FLOAT_EQ(font->size(), 5);
    EXPECT_FLOAT_EQ(font->lineHeight(), 5);
    EXPECT_FLOAT_EQ(font->baseline(), 4);
    const BitmapGlyph* w = font->glyph('W');
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->xAdvance, 10);
    EXPECT_EQ(w->texture->pixelRegion(), (Rect{24, 0, 18, 8}));
    // A space has a glyph, because its advance is needed, but no texture. A character that is not
    // in the font has no glyph at all.
    EXPECT_FALSE(font->glyph(' ')->texture) << "a space draws nothing";
    EXPECT_FLOAT_EQ(font->kerning('a', 'b'), -1);
    // Kerning pairs are ordered: "b" before "a" has no entry and so gives 0.
    EXPECT_FLOAT_EQ(font->kerning('b', 'a'), 0);
    EXPECT_EQ(font->glyph('z'), nullptr);
}

// One alignment pair and the top left corner expected for the first picture in a 100 x 40 box.
struct AlignCase {
    TextAlign h;
    VerticalAlign v;
    Point firstGlyph;
};

TEST(BitmapTextLayout, AlignsTheTextInItsBox) {
    // "ac" is 20 wide and one 10-high line; its first picture sits 1 in from the pen.
    const AlignCase cases[] = {
        {TextAlign::Left, VerticalAlign::Top, {1, 1}},
        {TextAlign::Center, VerticalAlign::Center, {41, 16}},
        {TextAlign::Right, VerticalAlign::Bottom, {81, 31}},
    };
    // Centred, the line starts at (100 - 20) / 2 = 40 and (40 - 10) / 2 = 15, which puts the
    // picture at 41, 16.
    for (const AlignCase& c : cases) {
        BitmapTextOptions options;
        options.hAlign = c.h;
        options.vAlign = c.v;
        const auto layout = arrange("ac", 100, 40, options);
        ASSERT_EQ(layout.glyphs.size(), 2u);
        // textBounds covers the pictures, not the advances: from 1 to 10 + 1 + 8 = 19, so 18 wide.
        // The layout's own width and height stay those of the box.
        EXPECT_EQ(layout.textBounds, (Rect{c.firstGlyph.x, c.firstGlyph.y, 18, 8})) << static_cast<int>(c.h);
        EXPECT_FLOAT_EQ(layout.width, 100);
        EXPECT_FLOAT_EQ(layout.height, 40);
    }
}

TEST(BitmapTextLayout, BreaksLinesAtNewlinesBetweenWordsAndInsideOverlongWords) {
    BitmapTextOptions options;
    options.hAlign = TextAlign::Left;
    options.vAlign = VerticalAlign::Top;
    options.kerning = false;

    // "ab ab" ends at 44 and fits 45; the third word moves down.
    auto words = arrange("ab ab ab", 45, 100, options);
    EXPECT_EQ(words.lineCount, 2);
    // Eight characters give six glyphs, since spaces add none. Index 3 is therefore the second
    // "b", at pen 35 + 1.
    ASSERT_EQ(words.glyphs.size(), 6u);
    EXPECT_EQ(words.glyphs[3].rect, (Rect{36, 1, 8, 8}));
    EXPECT_EQ(words.glyphs[4].rect, (Rect{1, 11, 8, 8})) << "the carried word starts its line";

    auto newline = arrange("a\nb", 100, 100, options);
    EXPECT_EQ(newline.lineCount, 2);
    EXPECT_EQ(newline.glyphs[1].rect, (Rect{1, 11, 8, 8}));

    // The third "a" would reach 20 + 1 + 8 = 29, past 25, so the word breaks after two letters.
    auto longWord = arrange("aaaa", 25, 100, options);
    EXPECT_EQ(longWord.lineCount, 2);
    EXPECT_EQ(longWord.glyphs[2].rect, (Rect{1, 11, 8, 8}));

    // A box two lines high shows two of the three lines.
    auto cut = arrange("a\nb\nc", 100, 25, options);
    // The third line would end at 30, below the box of 25, so it is dropped whole with its glyph.
    EXPECT_EQ(cut.lineCount, 2);
    EXPECT_EQ(cut.glyphs.size(), 2u);
}

TEST(BitmapTextLayout, ShrinksToTheBoxBeforeBreakingAWordOrLosingALine) {
    BitmapTextOptions options;
    options.autoScale = true;
    options.kerning = false;

    // One 80-wide word in 40: only at size 5 (half the font's size) does it fit on one line.
    auto word = arrange("aaaaaaaa", 40, 10, options);
    // The last picture ends at 7.9 times the size: 39.5 at size 5, but 47.4 at size 6.
    EXPECT_FLOAT_EQ(word.fontSize, 5);
    EXPECT_EQ(word.lineCount, 1);
    EXPECT_LE(word.textBounds.right(), 40);

    // Three words in a box one line high: wrapping would need two lines, so the text shrinks to 7.
    auto words = arrange("ab ab ab", 50, 10, options);
    // The line ends at 6.9 times the size: 48.3 at size 7 fits 50, while 55.2 at size 8 does not.
    EXPECT_FLOAT_EQ(words.fontSize, 7);
    EXPECT_EQ(words.lineCount, 1);

    // A character wider than the box on its own: "W" reaches 19, so the box of 10 takes size 5.
    EXPECT_FLOAT_EQ(arrange("W", 10, 10, options).fontSize, 5);

    // A text that fits keeps its size.
    EXPECT_FLOAT_EQ(arrange("ab", 50, 10, options).fontSize, 10);
}

TEST(BitmapTextLayout, SidesThatFollowTheTextTakeItsSize) {
    BitmapTextOptions options;
    options.kerning = false;
    options.autoSize = TextAutoSize::Both;
    // The box of 1 x 1 is ignored on both sides. The width is the sum of advances, 4 x 10 + 5 =
    // 45, not the 44 where the last picture ends.
    auto both = arrange("ab ab\na", 1, 1, options);
    EXPECT_FLOAT_EQ(both.width, 45);
    EXPECT_FLOAT_EQ(both.height, 20);

    options.autoSize = TextAutoSize::Vertical;
    auto down = arrange("ab ab ab", 45, 1, options);
    EXPECT_FLOAT_EQ(down.width, 45);
    EXPECT_FLOAT_EQ(down.height, 20) << "wraps at the width it holds and grows down";

    options.autoSize = TextAutoSize::Horizontal;
    auto across = arrange("ab ab ab", 1, 30, options);
    // Six letters and two spaces make 6 x 10 + 2 x 5 = 70. The given width of 1 must not cause any
    // wrapping.
    EXPECT_FLOAT_EQ(across.width, 70);
    EXPECT_EQ(across.lineCount, 1);
}

TEST(BitmapTextLayout, KerningAndLetterSpacingMoveTheCharacters) {
    BitmapTextOptions options;
    options.hAlign = TextAlign::Left;
    options.vAlign = VerticalAlign::Top;
    // The pair pulls "b" back by 2: 10 - 2 + 1 = 9, against 11 without kerning.
    EXPECT_FLOAT_EQ(arrange("ab", 100, 20, options).glyphs[1].rect.x, 9);
    options.kerning = false;
    EXPECT_FLOAT_EQ(arrange("ab", 100, 20, options).glyphs[1].rect.x, 11);

    // Spacing is in stage pixels whatever the size: at twice the font's size, pen 20 + 2, picture 2 further in.
    options.fontSize = 20;
    options.letterSpacing = 2;
    const auto spaced = arrange("aa", 100, 40, options);
    // If the spacing grew with the font, this would be 20 + 4 + 2 = 26.
    EXPECT_FLOAT_EQ(spaced.glyphs[1].rect.x, 24);
    EXPECT_FLOAT_EQ(spaced.glyphs[1].rect.width, 16);
}

TEST(BitmapTextLayout, ACharacterTheFontLacksIsLeftOutWithOneWarning) {
    auto font = makeTestFont();
    std::vector<std::string> warnings;
    // The sink holds a reference to the local list, so it is taken out again before the first
    // assertion that could leave the test early.
    EngineLog::setSink([&](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Warn) warnings.emplace_back(message);
    });
    BitmapTextOptions options;
    options.hAlign = TextAlign::Left;
    options.kerning = false;
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape before it.
    const auto first = BitmapTextLayout::arrange(*font,
                                                 "a\xE2\x82\xAC"
                                                 "b",
                                                 100, 20, options);
    BitmapTextLayout::arrange(*font, "\xE2\x82\xAC", 100, 20, options);
    EngineLog::setSink(nullptr);
    ASSERT_EQ(first.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(first.glyphs[1].rect.x, 11) << "the missing character takes no room";
    // Both arrangements meet the same missing character in the same font, and together they warn
    // once.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("U+20AC"), std::string::npos);
}

TEST(BitmapFontTextField, ItsBoxIsItsSizeAndSettingTheWidthSetsTheTextAgain) {
    auto field = std::make_shared<BitmapFontTextField>(30, 20, "ab ab", makeTestFont());
    field->setKerning(false);
    EXPECT_FLOAT_EQ(field->width(), 30);
    // "ab ab" needs 45, so it wraps at 30 and fits on one line at 60. The new width changes the
    // box and leaves the scale at 1.
    EXPECT_EQ(field->layout().lineCount, 2);
    field->setWidth(60);
    EXPECT_FLOAT_EQ(field->scaleX(), 1);
    EXPECT_EQ(field->layout().lineCount, 1);

    field->setAutoSize(TextAutoSize::Both);
    field->setText("ab\nabab");
    // The longer line, "abab", sets the width: 4 x 10. Scaling then multiplies that size without a
    // new layout width.
    EXPECT_FLOAT_EQ(field->width(), 40);
    EXPECT_FLOAT_EQ(field->height(), 20);
    field->setScale(2);
    EXPECT_FLOAT_EQ(field->width(), 80);
}

}  // namespace
}  // namespace rez::test

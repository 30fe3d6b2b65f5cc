/*
 * Measures text through TextLayout and, where measuring isn't enough, draws it and looks at the
 * pixels. Layouts are largely compared with each other, not with fixed font metrics, so many
 * expectations are relations such as wider, twice as large or equal. The faces are registered
 * before each test, because a layout looks its font up by alias. Drawn bitmaps cover the layout's
 * bounds, and scanning a band of rows then shows where a line's ink lies.
 */
#include <gtest/gtest.h>

#include "engine/drawing/FontRegistry.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/drawing/TextLayout.hpp"
#include "support/Faces.hpp"

namespace rez {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { test::registerFaces(); }

    static TextFormat format(std::string font, float size, bool bold = false) {
        TextFormat f;
        f.font = std::move(font);
        f.size = size;
        f.bold = bold;
        return f;
    }

    static Bitmap draw(const TextLayout& layout) {
        Shape shape;
        // The caller owns the layout, so the deleter does nothing; the layout has to outlive the
        // shape, which ends with this function.
        shape.drawText(std::shared_ptr<const TextLayout>(&layout, [](const TextLayout*) {}), {0, 0}, Fill::solid(0xFFFFFF));
        return ShapeRasterizer::rasterize(shape, layout.bounds());
    }

    // The leftmost and rightmost columns with ink in a band of rows.
    static std::pair<int, int> inkColumns(const Bitmap& bitmap, int top, int bottom) {
        // A band without ink returns {width, -1}, so left is greater than right. The alpha limit
        // of 64 out of 255 ignores the faint fringe of smoothed edges.
        int left = bitmap.width(), right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if (bitmap.pixel(x, y).a > 64) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
};

TEST_F(TextLayoutTest, FamiliesStylesAndSizesMeasureApart) {
    const TextLayout primary("Rezavovov", format("primary", 20));
    const TextLayout bold("Rezavovov", format("primary", 20, true));
    const TextLayout secondary("Rezavovov", format("secondary", 20));
    const TextLayout arial("Rezavovov", format("arial", 20));
    const TextLayout large("Rezavovov", format("primary", 40));
    EXPECT_GT(bold.bounds().width, primary.bounds().width);
    EXPECT_NE(secondary.bounds().width, primary.bounds().width);
    EXPECT_NE(arial.bounds().width, primary.bounds().width);
    // Doubling the size should double both measures; one pixel of slack allows for rounding.
    EXPECT_NEAR(large.bounds().width, 2 * primary.bounds().width, 1);
    EXPECT_NEAR(large.bounds().height, 2 * primary.bounds().height, 1);
    EXPECT_EQ(primary.bounds().x, 0);
    EXPECT_EQ(primary.lineCount(), 1);
}

TEST_F(TextLayoutTest, CyrillicNamesShowAndMissingGlyphsComeFromTheFallback) {
    for (const char* font : {"primary", "secondary"}) {
        const TextLayout name("Пётр Ильич", format(font, 20));
        EXPECT_EQ(name.unknownGlyphs(), 0) << font;
        EXPECT_GT(name.inkBounds().width, 50) << font;
    }
    // The primary face has no card suits: they are drawn exactly as the fallback face draws them.
    const TextLayout inPrimary("\u2660", format("primary", 30));
    const TextLayout inArial("\u2660", format("arial", 30));
    EXPECT_EQ(inPrimary.unknownGlyphs(), 0);
    const Bitmap a = draw(inPrimary), b = draw(inArial);
    // Equal widths are required before the contents are compared, since std::equal walks both
    // buffers over the first one's length.
    ASSERT_EQ(a.width(), b.width());
    EXPECT_EQ(a.byteSize(), b.byteSize());
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.byteSize(), b.data()));

    // An alias nobody registered still draws, in the fallback.
    const TextLayout unknown("Bob", format("fancy", 20));
    EXPECT_EQ(unknown.bounds().width, TextLayout("Bob", format("arial", 20)).bounds().width);
}

TEST_F(TextLayoutTest, MarkupInANameIsPlainText) {
    const TextLayout name("<b>Bob</b> &amp;", format("primary", 20));
    const TextLayout bare("Bob &", format("primary", 20));
    // Sixteen characters against five: had the markup been interpreted, both widths would be about
    // the same.
    EXPECT_GT(name.bounds().width, bare.bounds().width * 1.5f);
    const TextLayout broken("<span", format("primary", 20));
    EXPECT_GT(broken.bounds().width, 0) << "unbalanced markup is kept too";
}

TEST_F(TextLayoutTest, WrapAndLineBreaks) {
    TextFormat wrapped = format("primary", 20);
    wrapped.wrapWidth = 120;
    const TextLayout text("Play on to get 5 extra cards to beat your opponent", wrapped);
    EXPECT_GT(text.lineCount(), 2);
    // A wrapped layout reports its wrap width as its box, however short the lines are. The ink is
    // checked separately, with one pixel to spare.
    EXPECT_EQ(text.bounds().width, 120);
    EXPECT_LE(text.inkBounds().right(), 121);

    const TextLayout trailing("If you log out\n", format("primary", 16));
    const TextLayout single("If you log out", format("primary", 16));
    EXPECT_EQ(trailing.lineCount(), 2);
    EXPECT_NEAR(trailing.bounds().height, 2 * single.bounds().height, 1) << "an empty second line";
}

TEST_F(TextLayoutTest, LinesAlignWithinTheLongest) {
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        TextFormat f = format("primary", 20);
        f.align = align;
        const TextLayout text("WWWWWWWW\nii", f);
        const Bitmap bitmap = draw(text);
        // Both lines have the same height, so the middle row separates them.
        const int half = bitmap.height() / 2;
        const auto [longLeft, longRight] = inkColumns(bitmap, 0, half);
        const auto [shortLeft, shortRight] = inkColumns(bitmap, half, bitmap.height());
        const float shortMiddle = (shortLeft + shortRight) / 2.0f, longMiddle = (longLeft + longRight) / 2.0f;
        // The 3 pixels allow for the different side bearings of W and i.
        switch (align) {
            case TextAlign::Left: EXPECT_NEAR(shortLeft, longLeft, 3); break;
            case TextAlign::Center: EXPECT_NEAR(shortMiddle, longMiddle, 3); break;
            case TextAlign::Right: EXPECT_NEAR(shortRight, longRight, 3); break;
        }
    }
}

TEST_F(TextLayoutTest, ACentredTextWrapsIntoLinesOfEvenLengthStillCentredOnItsWidth) {
    // At this width the plain wrap leaves the last word alone on the second line.
    const std::string words = "Finding you a new opponent to play with";
    TextFormat f = format("primary", 28, true);
    f.wrapWidth = 500;
    TextFormat left = f;
    left.align = TextAlign::Left;
    const TextLayout plain(words, left);
    f.align = TextAlign::Center;
    const TextLayout centred(words, f);
    // The comparison needs a plain wrap of exactly two lines, so font metrics that break this stop
    // the test here.
    ASSERT_EQ(plain.lineCount(), 2);
    EXPECT_EQ(centred.lineCount(), 2) << "no more lines than the plain wrap";
    // Two even lines need little more than half the text each, whereas the plain wrap fills the
    // first one almost completely.
    EXPECT_LT(centred.linesWidth(), 0.75f * plain.linesWidth()) << "the lines were not evened out";
    EXPECT_EQ(centred.bounds().width, 500) << "the box keeps its wrap width";

    const Bitmap bitmap = draw(centred);
    const int half = bitmap.height() / 2;
    const auto [firstLeft, firstRight] = inkColumns(bitmap, 0, half);
    const auto [secondLeft, secondRight] = inkColumns(bitmap, half, bitmap.height());
    // The bitmap is as wide as the box, 500, so its middle is column 250.
    EXPECT_NEAR((firstLeft + firstRight) / 2.0f, 250, 4) << "the first line is off the middle";
    EXPECT_NEAR((secondLeft + secondRight) / 2.0f, 250, 4) << "the second line is off the middle";
    EXPECT_GT(secondRight - secondLeft, (firstRight - firstLeft) / 2) << "one short word alone on the last line";
}

}  // namespace
}  // namespace rez

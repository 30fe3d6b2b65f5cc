/*
 * Draws bitmap font text fields on a stage and reads pixels back to check glyph placement, tint,
 * batching and what a disposed font leaves.
 */
#include <gtest/gtest.h>

#include "engine/text/BitmapFontFixture.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using BitmapFontTextFieldRenderTest = GlTest;

TEST_F(BitmapFontTextFieldRenderTest, GlyphsAreTintedQuadsAndFieldsOfOneFontShareADrawCall) {
    // With white glyph pictures a drawn pixel shows the field's tint itself.
    auto font = makeTestFont(solidBitmap(64, 64, {255, 255, 255, 255}));
    auto red = std::make_shared<BitmapFontTextField>(64, 10, "ab", font, 0, 0xFF0000);
    red->setHAlign(TextAlign::Left);
    red->setVAlign(VerticalAlign::Top);
    // With kerning on, "b" would start at 9 instead of 11 and cover the gap read at x 10.
    red->setKerning(false);
    stage->addChild(red);
    auto big = std::make_shared<BitmapFontTextField>(64, 40, "c", font, 20);  // twice the font's size, centred
    big->setY(20);
    stage->addChild(big);

    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(4, 4), (Bitmap::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixels.pixel(10, 4), (Bitmap::Pixel{0, 0, 0, 255})) << "between the characters";
    EXPECT_EQ(pixels.pixel(14, 4).r, 255);
    // "c" at size 20: 20 wide in a 64 box, so its 16 x 16 picture starts at 22 + 2, 20 + 10 + 2.
    EXPECT_EQ(pixels.pixel(24, 32), (Bitmap::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixels.pixel(23, 32).g, 0);
    EXPECT_EQ(pixels.pixel(39, 47).g, 255);
    EXPECT_EQ(pixels.pixel(40, 48).g, 0);
    // The fields differ in tint and size but share the font's texture, so they must not split the
    // batch.
    EXPECT_EQ(renderer->frameStats().drawCalls, 1);

    // The red field is still on the stage when its font goes.
    font->dispose();
    EXPECT_EQ(renderStage().pixel(4, 4).r, 0) << "a released font draws nothing";
}

}  // namespace
}  // namespace rez::test

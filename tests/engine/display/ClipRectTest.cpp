/*
 * Renders small scenes and reads back pixels to check that clip rectangles are placed in their
 * container's own coordinates. The same clip is checked through hit testing, so drawing and
 * touching must agree. Sample points sit just inside and outside the expected edges.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using ClipRectTest = GlTest;

TEST_F(ClipRectTest, AClipInLocalUnitsFollowsAScaledParentForDrawingAndTouching) {
    auto parent = std::make_shared<Container>();
    parent->setPosition(8, 8);
    parent->setScale(2);
    auto clipped = std::make_shared<Container>();
    // The parent maps x to 8 + 2x, so the edges 2 and 10 land on 12 and 28.
    clipped->setClipRect(Rect{2, 2, 8, 8});  // on screen: 12 to 28
    auto quad = std::make_shared<Quad>(32, 32, 0xFF0000);
    clipped->addChild(quad);
    parent->addChild(clipped);
    stage->addChild(parent);

    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(13, 13).r, 255);
    EXPECT_EQ(pixels.pixel(27, 27).r, 255);
    EXPECT_EQ(pixels.pixel(11, 20).r, 0);
    EXPECT_EQ(pixels.pixel(29, 20).r, 0);
    EXPECT_EQ(stage->hitTest({20, 20}), quad.get());
    // Unclipped, the quad would reach 8 + 32 * 2 = 72 on screen, so only the clip can keep this
    // touch from it; the stage answers instead.
    EXPECT_EQ(stage->hitTest({40, 40}), stage.get()) << "outside the clip the quad is not touched";
    // The size is that of the clip, not the 32 of the quad within.
    EXPECT_FLOAT_EQ(clipped->width(), 8);

    // Each side on its own, as a tween drives it.
    clipped->setClipWidth(4);  // right edge now at 20
    // With the height still 8, the visible area is now 12 to 20 across and 20 to 36 down.
    clipped->setClipY(6);      // top edge now at 20
    EXPECT_EQ(clipped->clipRect(), (Rect{2, 6, 4, 8}));
    pixels = renderStage();
    EXPECT_EQ(pixels.pixel(18, 22).r, 255);
    EXPECT_EQ(pixels.pixel(22, 22).r, 0);
    EXPECT_EQ(pixels.pixel(18, 18).r, 0);
    EXPECT_EQ(stage->hitTest({22, 22}), stage.get());
}

TEST_F(ClipRectTest, NestedClipsShowOnlyWhereBothAllow) {
    auto outer = std::make_shared<Container>();
    outer->setClipRect(Rect{0, 0, 32, 64});
    auto inner = std::make_shared<Container>();
    // The clips overlap from x 16 to 32. Pixel 8 lies in the outer clip alone and pixel 40 in the
    // inner alone, so both stay dark.
    inner->setClipRect(Rect{16, 0, 48, 64});
    inner->addChild(std::make_shared<Quad>(64, 64, 0x00FF00));
    outer->addChild(inner);
    stage->addChild(outer);
    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(8, 8).g, 0);
    EXPECT_EQ(pixels.pixel(24, 8).g, 255);
    EXPECT_EQ(pixels.pixel(40, 8).g, 0);
}

}  // namespace
}  // namespace rez::test

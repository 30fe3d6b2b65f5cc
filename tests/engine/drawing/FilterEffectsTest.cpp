/*
 * Applies glows and shadows to white shapes on transparent bitmaps and checks both the area a
 * filter reports and the pixels it paints. The two have to agree, because the area decides how
 * much room a picture gets. A blur reaches half its size on either side, once per pass, and a
 * shadow is moved along its angle first.
 */
#include <gtest/gtest.h>

#include "engine/drawing/FilterEffects.hpp"

namespace rez {
namespace {

using Pixel = Bitmap::Pixel;

// A white square of `side` pixels in the middle of a transparent bitmap with `margin` around it.
Bitmap square(int side, int margin) {
    // square(10, 10) gives a 30 x 30 bitmap with the white part at 10 to 19.
    Bitmap bitmap(side + 2 * margin, side + 2 * margin);
    for (int y = margin; y < margin + side; ++y)
        for (int x = margin; x < margin + side; ++x) bitmap.setPixel(x, y, {255, 255, 255, 255});
    return bitmap;
}

TEST(FilterEffects, EachFilterReportsTheAreaItPaints) {
    const Rect source{0, 0, 100, 50};
    struct Case {
        const char* name;
        BitmapFilter filter;
        Rect expected;
    };
    // A blur of 6 reaches 3 pixels and two passes reach 6. The shadow at 225 degrees moves by
    // about -1.41 on both axes and its blur adds 1, so it starts at -2.41, which is rounded
    // outwards to -3; on the right and below it stays within the source's whole pixels.
    const Case cases[] = {
        {"glow, blur 6 across and 10 down", GlowFilter{0, 1, 6, 10, 2, 1}, {-3, -5, 106, 60}},
        {"glow, two passes", GlowFilter{0, 1, 6, 6, 2, 2}, {-6, -6, 112, 62}},
        {"glow, no blur", GlowFilter{0, 1, 0, 0, 2, 1}, source},
        {"shadow straight down", DropShadowFilter{4, 90, 0, 1, 0, 0, 1, 1, false}, {0, 0, 100, 54}},
        {"shadow up and left, blurred", DropShadowFilter{2, 225, 0, 1, 2, 2, 1, 1, false}, {-3, -3, 103, 53}},
        {"inner shadow stays inside", DropShadowFilter{4, 90, 0, 1, 8, 8, 1, 1, true}, source},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterEffects::affectedRect(c.filter, source), c.expected) << c.name;

    // Stacked filters reach from what the earlier ones painted.
    const std::vector<BitmapFilter> stack{DropShadowFilter{4, 90, 0, 1, 0, 0, 1, 1, false}, GlowFilter{0, 1, 4, 4, 2, 1}};
    // The shadow first makes the area 100 x 54, then the glow adds 2 on each side.
    EXPECT_EQ(FilterEffects::affectedRect(stack, source), (Rect{-2, -2, 104, 58}));
}

TEST(FilterEffects, AGlowSurroundsTheDrawingAndLeavesItAlone) {
    Bitmap bitmap = square(10, 10);
    FilterEffects::apply(GlowFilter{0xFF0000, 1, 6, 6, 1, 1}, bitmap);
    EXPECT_EQ(bitmap.pixel(15, 15), (Pixel{255, 255, 255, 255}));
    // The pixel just outside the left edge. The reach is 3, so columns 7 to 9 can be painted and
    // column 5 cannot.
    const Pixel near = bitmap.pixel(9, 15);
    EXPECT_GT(near.a, 0);
    EXPECT_EQ(near.r, near.a) << "pure red, premultiplied";
    EXPECT_EQ(near.g, 0);
    EXPECT_EQ(bitmap.pixel(5, 15).a, 0) << "beyond the blur's reach";

    Bitmap strong = square(10, 10);
    FilterEffects::apply(GlowFilter{0xFF0000, 1, 6, 6, 30, 1}, strong);
    // One pixel further out than the reading above, yet stronger.
    EXPECT_EQ(strong.pixel(8, 15).a, 255) << "a strength of 30 makes a solid rim";
    EXPECT_GT(strong.pixel(8, 15).a, near.a);
}

TEST(FilterEffects, BlursReachAsFarDownAsAcross) {
    // A bar laid across and the same bar standing up, blurred the other way round, mirror each other.
    Bitmap across(40, 20), down(20, 40);
    for (int i = 5; i < 35; ++i)
        for (int j = 8; j < 12; ++j) {
            across.setPixel(i, j, {255, 255, 255, 255});
            down.setPixel(j, i, {255, 255, 255, 255});
        }
    FilterEffects::apply(GlowFilter{0xFFFFFF, 1, 10, 6, 1, 2}, across);
    FilterEffects::apply(GlowFilter{0xFFFFFF, 1, 6, 10, 1, 2}, down);
    // With the axes swapped the two results must match pixel for pixel, which shows that the
    // passes across and down do the same work.
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 20; ++j) ASSERT_EQ(across.pixel(i, j).a, down.pixel(j, i).a) << i << ", " << j;
    // The bar starts at row 8, so row 2 is the last one reached.
    EXPECT_GT(across.pixel(20, 2).a, 0);
    EXPECT_EQ(across.pixel(20, 1).a, 0) << "two passes of a blur of 6 reach 6 pixels";

    // A blur reaching further than the picture is tall or wide.
    Bitmap wide(30, 12), tall(12, 30);
    for (int i = 10; i < 20; ++i) {
        wide.setPixel(i, 5, {255, 255, 255, 255});
        tall.setPixel(5, i, {255, 255, 255, 255});
    }
    // A blur of 40 reaches 20 pixels, more than the 12 rows there are, so the blur window hangs
    // over both ends.
    FilterEffects::apply(GlowFilter{0xFFFFFF, 1, 2, 40, 8, 1}, wide);
    FilterEffects::apply(GlowFilter{0xFFFFFF, 1, 40, 2, 8, 1}, tall);
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 12; ++j) ASSERT_EQ(wide.pixel(i, j).a, tall.pixel(j, i).a) << i << ", " << j;
    EXPECT_GT(wide.pixel(15, 11).a, 0) << "down to the last row";
}

TEST(FilterEffects, AShadowFallsTowardsItsAngle) {
    Bitmap bitmap = square(10, 10);
    FilterEffects::apply(DropShadowFilter{4, 90, 0x0000FF, 0.5f, 0, 0, 1, 1, false}, bitmap);
    // Moved 4 down, the shadow covers rows 14 to 23, and row 22 is clear of the square, which ends
    // at 19.
    EXPECT_EQ(bitmap.pixel(15, 22), (Pixel{0, 0, 128, 128})) << "below, at half opacity";
    EXPECT_EQ(bitmap.pixel(15, 8).a, 0) << "nothing above";
    EXPECT_EQ(bitmap.pixel(15, 15), (Pixel{255, 255, 255, 255}));

    // A fraction of a pixel still moves the shadow, partly covering the next row.
    Bitmap fine = square(10, 10);
    FilterEffects::apply(DropShadowFilter{0.5f, 90, 0x000000, 1, 0, 0, 1, 1, false}, fine);
    // The shadow now ends at 20.5, so row 20 is half covered.
    EXPECT_NEAR(fine.pixel(15, 20).a, 128, 1);
}

TEST(FilterEffects, AnInnerShadowDarkensInsideFromTheEdgeItFaces) {
    Bitmap bitmap = square(20, 5);
    // Cast downwards: the outside above the top edge reaches into the square.
    FilterEffects::apply(DropShadowFilter{3, 90, 0x000000, 1, 0, 0, 1, 1, true}, bitmap);
    // The square starts at row 5 and the shadow moves 3 down, so rows 5 to 7 turn black.
    EXPECT_EQ(bitmap.pixel(15, 6), (Pixel{0, 0, 0, 255})) << "just under the top edge";
    EXPECT_EQ(bitmap.pixel(15, 22), (Pixel{255, 255, 255, 255})) << "near the bottom edge";
    EXPECT_EQ(bitmap.pixel(15, 2).a, 0) << "the outside stays clear";
}

}  // namespace
}  // namespace rez

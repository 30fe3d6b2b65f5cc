/*
 * Scales and crops small bitmaps and checks the sizes and single pixels of the results. The
 * operations return new bitmaps. Most sources are half red and half blue, so one reading tells
 * which side a pixel came from and whether colours were mixed.
 */
#include <gtest/gtest.h>

#include "engine/drawing/BitmapOps.hpp"

namespace rez {
namespace {

using Pixel = Bitmap::Pixel;

// Left half red, right half blue.
Bitmap halves(int width, int height) {
    // The halves meet at width / 2, rounded down: for 4 columns, 0 and 1 are red and 2 and 3 blue.
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.setPixel(x, y, x < width / 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255});
    return bitmap;
}

TEST(BitmapOps, ScaledSizesAreTheFloorOfTheAbsoluteFactorAndAtLeastOne) {
    struct Case {
        float factor;
        int width, height;
    };
    // From 10 x 7, a factor of 0.5 gives 5 x 3.5, cut to 5 x 3, and 1.05 gives 10.5 x 7.35, cut to
    // 10 x 7. A negative factor counts by its size, without its sign.
    const Case cases[] = {{0.5f, 5, 3}, {2, 20, 14}, {-2, 20, 14}, {0, 1, 1}, {0.01f, 1, 1}, {1.05f, 10, 7}};
    const Bitmap source = halves(10, 7);
    for (const Case& c : cases) {
        const Bitmap scaled = BitmapOps::scale(source, c.factor, true);
        EXPECT_EQ(scaled.width(), c.width) << c.factor;
        EXPECT_EQ(scaled.height(), c.height) << c.factor;
    }
    EXPECT_EQ(BitmapOps::scale(source, 0, true).pixel(0, 0).a, 0) << "a factor of 0 gives a transparent pixel";
    EXPECT_EQ(source.width(), 10) << "the source stays";
}

TEST(BitmapOps, SharpScalingKeepsColoursAndSmoothingBlendsThem) {
    const Bitmap sharp = BitmapOps::scale(halves(4, 4), 4, false);
    // Four target columns come from one source column, so column 7 is still source column 1 and
    // column 8 is already source column 2.
    EXPECT_EQ(sharp.pixel(7, 8), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(sharp.pixel(8, 8), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(sharp.pixel(0, 0), (Pixel{255, 0, 0, 255}));

    const Bitmap smooth = BitmapOps::scale(halves(4, 4), 4, true);
    const Pixel seam = smooth.pixel(8, 8);
    EXPECT_GT(seam.r, 0);
    EXPECT_GT(seam.b, 0);
    EXPECT_EQ(smooth.pixel(0, 0), (Pixel{255, 0, 0, 255})) << "edges do not fade out";
    EXPECT_EQ(smooth.pixel(15, 15).a, 255);
}

TEST(BitmapOps, ACircleCropIsASquareOfTheShorterSide) {
    Bitmap photo(40, 20);
    photo.fill({10, 200, 30, 255});
    const Bitmap avatar = BitmapOps::circleCrop(photo);
    ASSERT_EQ(avatar.width(), 20);
    ASSERT_EQ(avatar.height(), 20);
    EXPECT_EQ(avatar.pixel(10, 10), (Pixel{10, 200, 30, 255}));
    EXPECT_EQ(avatar.pixel(0, 0).a, 0);
    EXPECT_EQ(avatar.pixel(19, 19).a, 0);
    // The circle just touches the left side here, so the pixel is covered in part.
    const int rim = avatar.pixel(0, 10).a;
    EXPECT_GT(rim, 0) << "anti-aliased rim";
    EXPECT_LT(rim, 255);
}

TEST(BitmapOps, ACropCopiesItsRectangleAndLeavesWhatLiesOutsideClear) {
    const Bitmap source = halves(4, 2);
    // Takes source columns 1 and 2, one from either half.
    const Bitmap middle = BitmapOps::crop(source, 1, 0, 2, 2);
    EXPECT_EQ(middle.width(), 2);
    EXPECT_EQ(middle.pixel(0, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(middle.pixel(1, 1), (Pixel{0, 0, 255, 255}));
    // Starts one row above the source and at its last column. Pixel 0, 1 of the result is source
    // pixel 3, 0, and its neighbours above and to the right have no source.
    const Bitmap over = BitmapOps::crop(source, 3, -1, 3, 2);
    EXPECT_EQ(over.pixel(0, 1), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(over.pixel(0, 0).a, 0) << "above the picture";
    EXPECT_EQ(over.pixel(1, 1).a, 0) << "right of the picture";
    EXPECT_EQ(BitmapOps::crop(source, 9, 9, 0, 0).width(), 1) << "an empty rectangle gives one clear pixel";
}

}  // namespace
}  // namespace rez

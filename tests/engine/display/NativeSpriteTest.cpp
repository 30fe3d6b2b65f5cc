/*
 * Composes bitmaps into one picture on the CPU and inspects the result pixel by pixel, with no
 * stage or renderer. Children are drawn in the order they were added, each at its own place and
 * size, and the caller chooses the picture's size. Caching is optional and keyed by that size.
 */
#include "engine/display/NativeSprite.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace rez {
namespace {

using Pixel = Bitmap::Pixel;

std::shared_ptr<const Bitmap> plain(int width, int height, Pixel colour) {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    bitmap->fill(colour);
    return bitmap;
}

constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};
// The colour is premultiplied: full green at half opacity stores 128 in both green and alpha.
constexpr Pixel HALF_GREEN{0, 128, 0, 128};

TEST(NativeSprite, ChildrenAreComposedInOrderAtTheirPlaceAndSize) {
    NativeSprite sprite;
    sprite.addBitmap(plain(4, 4, RED), 0, 0);
    // The child spans x 2 to 6, but the picture is 5 wide, so its last column is cut off.
    sprite.addStretched(plain(1, 1, BLUE), 2, 1, 4, 2);
    sprite.addBitmap(plain(1, 1, HALF_GREEN), 0, 3);
    const auto picture = sprite.draw(5, 4);
    ASSERT_EQ(picture->width(), 5);
    EXPECT_EQ(picture->pixel(1, 1), RED);
    EXPECT_EQ(picture->pixel(2, 1), BLUE) << "the later child lies above";
    EXPECT_EQ(picture->pixel(4, 2), BLUE) << "stretched to its width";
    EXPECT_EQ(picture->pixel(4, 3).a, 0) << "nothing was drawn there";
    EXPECT_EQ(picture->pixel(4, 0).a, 0);
    // Opaque red keeps 255 - 128 = 127 under the half-transparent green, and the green adds its
    // stored 128.
    const Pixel blended = picture->pixel(0, 3);
    EXPECT_EQ(blended.a, 255);
    EXPECT_NEAR(blended.r, 127, 1) << "a half-transparent child lets the red through";
    EXPECT_NEAR(blended.g, 128, 1);
}

TEST(NativeSprite, ACachedSpriteIsDrawnOnceASize) {
    NativeSprite sprite;
    sprite.addBitmap(plain(2, 2, RED), 0, 0);
    // Pointers are compared, not pixels. Both pictures are alive during the comparison, so equal
    // addresses would mean the same picture.
    EXPECT_NE(sprite.draw(2, 2), sprite.draw(2, 2)) << "drawn anew without the cache";
    sprite.setCacheAsBitmap(true);
    const auto first = sprite.draw(2, 2);
    EXPECT_EQ(sprite.draw(2, 2), first);
    EXPECT_NE(sprite.draw(3, 2), first) << "another size is another picture";
    // Zero and negative sizes are raised to one pixel instead of failing.
    EXPECT_EQ(sprite.draw(0, -4)->width(), 1) << "at least one pixel";
}

TEST(NativeSprite, APictureTooLargeToDrawIsLeftOutAndTheRestIsDrawn) {
    NativeSprite sprite;
    sprite.addBitmap(plain(2, 2, RED), 0, 0);
    sprite.addBitmap(plain(1, 40000, BLUE), 0, 0);
    sprite.addBitmap(plain(1, 1, HALF_GREEN), 1, 1);
    const auto picture = sprite.draw(2, 2);
    // The child that fails must not take those before or after it along.
    EXPECT_EQ(picture->pixel(0, 0), RED);
    EXPECT_NEAR(picture->pixel(1, 1).g, 128, 1) << "drawn above the picture left out";
    // Here the target itself is too tall. The caller still gets a picture of the requested size,
    // not null.
    EXPECT_EQ(sprite.draw(2, 40000)->height(), 40000) << "an empty picture when the whole cannot be drawn";
}

}  // namespace
}  // namespace rez

/*
 * Encodes small bitmaps to PNG or JPEG in memory and decodes them again. PNG has to return every
 * pixel exactly, JPEG only a close colour with full alpha. Damaged input and pictures over a pixel
 * limit have to give an empty result.
 */
#include <gtest/gtest.h>

#include "engine/image/ImageCodec.hpp"

namespace rez {
namespace {

Bitmap sample() {
    Bitmap bitmap(3, 2);
    bitmap.setPixel(0, 0, {255, 0, 0, 255});
    // A premultiplied channel never exceeds its alpha, so 128 at alpha 128 is full green at half
    // coverage.
    bitmap.setPixel(1, 0, {0, 128, 0, 128});  // half-transparent green, premultiplied
    bitmap.setPixel(2, 1, {0, 0, 0, 0});
    return bitmap;
}

TEST(ImageCodec, PngKeepsEveryPixelIncludingAlpha) {
    const Bitmap original = sample();
    auto decoded = ImageCodec::decode(ImageCodec::encodePng(original));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 3);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(decoded->pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST(ImageCodec, JpegComesBackCloseAndOpaque) {
    Bitmap flat(16, 16);
    flat.fill({200, 40, 40, 255});
    auto decoded = ImageCodec::decode(ImageCodec::encodeJpeg(flat, 95));
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->pixel(8, 8).r, 200, 4);
    EXPECT_EQ(decoded->pixel(8, 8).a, 255);
}

TEST(ImageCodec, GarbageAndTruncatedDataAreRefused) {
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5};
    EXPECT_FALSE(ImageCodec::decode(garbage));
    auto png = ImageCodec::encodePng(sample());
    // The first half still begins like a real PNG, so a look at the opening bytes alone would not
    // refuse it.
    png.resize(png.size() / 2);
    EXPECT_FALSE(ImageCodec::decode(png));
    auto jpeg = ImageCodec::encodeJpeg(sample());
    jpeg.resize(20);
    EXPECT_FALSE(ImageCodec::decode(jpeg));
}

TEST(ImageCodec, APictureOverThePixelBoundIsRefusedAndOneWithinItIsNot) {
    Bitmap wide(40, 10);
    wide.fill({10, 20, 30, 255});
    for (const auto& encoded : {ImageCodec::encodePng(wide), ImageCodec::encodeJpeg(wide)}) {
        // The picture has 40 * 10 = 400 pixels, so 399 refuses it and 400 accepts it: the limit is
        // inclusive and counts pixels, not bytes.
        EXPECT_FALSE(ImageCodec::decode(encoded, 399));
        ASSERT_TRUE(ImageCodec::decode(encoded, 400));
        EXPECT_EQ(ImageCodec::decode(encoded, 400)->width(), 40);
    }
}

}  // namespace
}  // namespace rez

/*
 * Renders images, sliced images and tiled images from tiny generated textures and checks single
 * pixels for placement, stretching and sampling. Distinct bands show which part of a texture
 * reached the screen, and a red surround exposes sampling outside a region. The tests also
 * separate changing an object's size from changing its scale or texture, and check that sharp
 * drawing of one object leaves another that shares its texture smooth.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/display/TiledImage.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using ImageFacilitiesTest = GlTest;

constexpr Bitmap::Pixel RED{255, 0, 0, 255};
constexpr Bitmap::Pixel GREEN{0, 255, 0, 255};
constexpr Bitmap::Pixel BLUE{0, 0, 255, 255};
constexpr Bitmap::Pixel WHITE{255, 255, 255, 255};
constexpr Bitmap::Pixel BLACK{0, 0, 0, 255};

/// Three bands of `band` pixels each, red, green and blue, along x or along y.
std::shared_ptr<Texture> bands(int band, int thickness, bool alongX, float scale) {
    auto pixels = std::make_shared<Bitmap>(alongX ? band * 3 : thickness, alongX ? thickness : band * 3);
    for (int y = 0; y < pixels->height(); ++y) {
        for (int x = 0; x < pixels->width(); ++x) {
            // Integer division numbers the band: with a band of 4, positions 0 to 3 give 0, 4 to 7
            // give 1 and 8 to 11 give 2.
            const int which = (alongX ? x : y) / band;
            pixels->setPixel(x, y, which == 0 ? RED : which == 1 ? GREEN : BLUE);
        }
    }
    return Texture::fromGpu(GpuTexture::fromBitmap(pixels, false), scale);
}

/// A white picture of `w` x `h` in the middle of a red atlas, two pixels from its borders.
std::shared_ptr<Texture> whiteInRedAtlas(int w, int h) {
    // Two extra pixels on each side form the red frame; any sample that strays past the region
    // picks up red.
    auto pixels = std::make_shared<Bitmap>(w + 4, h + 4);
    pixels->fill(RED);
    for (int y = 2; y < h + 2; ++y)
        for (int x = 2; x < w + 2; ++x) pixels->setPixel(x, y, WHITE);
    auto atlas = Texture::fromGpu(GpuTexture::fromBitmap(pixels, true));
    return Texture::region(atlas, Rect{2, 2, static_cast<float>(w), static_cast<float>(h)});
}

TEST_F(ImageFacilitiesTest, ThreeSlicesKeepTheirEndsInEitherDirectionAndAtAnyTextureScale) {
    for (const bool alongX : {true, false}) {
        for (const float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << (alongX ? "horizontal" : "vertical") << " at scale " << scale);
            stage->removeChildren();
            // In stage units the texture is 12 long, its middle from 4 to 8, whatever its scale.
            const int band = static_cast<int>(4 * scale);
            auto slices = std::make_shared<ThreeSlice>(bands(band, band, alongX, scale), 4.0f, 4.0f,
                                                       alongX ? SliceDirection::Horizontal : SliceDirection::Vertical);
            if (alongX) {
                slices->setWidth(40);
            } else {
                slices->setHeight(40);
            }
            EXPECT_FLOAT_EQ(alongX ? slices->width() : slices->height(), 40);
            stage->addChild(slices);
            Bitmap pixels = renderStage();
            auto at = [&](int along) { return alongX ? pixels.pixel(along, 2) : pixels.pixel(2, along); };
            // Stretched to 40, the ends keep their 4 units: red 0 to 4, green 4 to 36, blue 36 to
            // 40. The samples lie close to both seams, and 41 is past the end.
            EXPECT_EQ(at(1), RED);
            EXPECT_EQ(at(3), RED);
            EXPECT_EQ(at(5), GREEN);
            EXPECT_EQ(at(34), GREEN);
            EXPECT_EQ(at(37), BLUE);
            EXPECT_EQ(at(41), BLACK);
        }
    }
}

TEST_F(ImageFacilitiesTest, SlicesAndTilesNeitherBleedNorGapAtFractionalScales) {
    auto nine = std::make_shared<NineSlice>(whiteInRedAtlas(8, 8), Rect{2, 2, 4, 4});
    // The borders of 2 stay fixed while the middle stretches to 16 by 10.
    nine->setWidth(20);
    nine->setHeight(14);
    // Neither side divides evenly: 20 holds six tiles of 3 with 2 left over, and 14 holds two of 5
    // with 4 left over. Cut tiles are thus tested on both axes.
    auto tiles = std::make_shared<TiledImage>(whiteInRedAtlas(3, 5), 20, 14);  // a region of no power of two
    struct Case {
        const char* name;
        std::shared_ptr<Quad> object;
    };
    for (const Case& c : {Case{"nine-slice", nine}, Case{"tiled", tiles}}) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        c.object->setScale(1.5f);  // 30 x 21 on screen
        // The fractional position puts the edges at 5.3 to 35.3 across and 7.6 to 28.6 down, so
        // seams fall between pixel centres.
        c.object->setPosition(5.3f, 7.6f);
        stage->addChild(c.object);
        Bitmap pixels = renderStage();
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const auto p = pixels.pixel(x, y);
                // White, black and their blends have equal red and green; only red from the atlas
                // frame can raise the difference.
                ASSERT_LE(p.r - p.g, 3) << "red from beyond the region at " << x << ", " << y;
                // The outer rim is left out because pixels there are partly covered and may blend
                // with the background.
                const bool inside = x >= 7 && x <= 33 && y >= 9 && y <= 27;
                if (inside) {
                    ASSERT_EQ(p, WHITE) << "a gap at " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(ImageFacilitiesTest, ATiledImageRepeatsItsTextureAndCutsTheLastTile) {
    auto tiles = std::make_shared<TiledImage>(bands(2, 4, true, 1), 20, 4);  // tiles of 6: red, green, blue
    stage->addChild(tiles);
    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(1, 1), RED);
    // Positions repeat every 6: 7 falls on 1 (red), 15 on 3 (green) and 19 on 1 again.
    EXPECT_EQ(pixels.pixel(7, 1), RED);
    EXPECT_EQ(pixels.pixel(15, 1), GREEN);
    EXPECT_EQ(pixels.pixel(19, 1), RED) << "the last tile, cut at 20, starts again";
    EXPECT_EQ(pixels.pixel(21, 1), BLACK);
    tiles->setWidth(24);
    EXPECT_FLOAT_EQ(tiles->scaleX(), 1) << "a new width makes room for more tiles";
    // Position 21 is 3 into the fourth tile, which at a width of 24 is complete.
    EXPECT_EQ(renderStage().pixel(21, 1), GREEN);
}

TEST_F(ImageFacilitiesTest, AnImageKeepsItsSizeWhenItsTextureIsSwappedUntilReadjusted) {
    auto image = std::make_shared<Image>(Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(8, 8, RED))));
    stage->addChild(image);
    image->setTexture(Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(16, 4, GREEN))));
    EXPECT_FLOAT_EQ(image->width(), 8);
    // The 16 x 4 texture is squeezed into the old 8 x 8 area, so row 6 is still covered.
    EXPECT_EQ(renderStage().pixel(6, 6), GREEN);
    image->readjustSize();
    EXPECT_FLOAT_EQ(image->width(), 16);
    EXPECT_FLOAT_EQ(image->height(), 4);
    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(14, 2), GREEN);
    // At its natural height of 4 the image no longer reaches row 6.
    EXPECT_EQ(pixels.pixel(6, 6), BLACK);
}

TEST_F(ImageFacilitiesTest, SmoothingBlendsNeighbouringTexelsAndSharpSamplingDoesNot) {
    auto pixels = std::make_shared<Bitmap>(2, 1);
    pixels->setPixel(0, 0, BLACK);
    pixels->setPixel(1, 0, WHITE);
    auto image = std::make_shared<Image>(Texture::fromGpu(GpuTexture::fromBitmap(pixels)));
    // Each texel becomes 32 pixels wide, with the seam at x = 32 and the texel centres at 16 and
    // 48.
    image->setScale(32);
    stage->addChild(image);
    EXPECT_TRUE(image->smoothing());
    // Pixel 30 is a little under halfway between the centres, so a linear blend gives roughly 115.
    // The wide limits leave room for rounding.
    const int smooth = renderStage().pixel(30, 8).r;
    EXPECT_GT(smooth, 60);
    EXPECT_LT(smooth, 200);
    image->setSmoothing(false);
    EXPECT_FALSE(image->smoothing());
    Bitmap sharp = renderStage();
    EXPECT_EQ(sharp.pixel(30, 8).r, 0);
    EXPECT_EQ(sharp.pixel(33, 8).r, 255);
}

TEST_F(ImageFacilitiesTest, ASlicedImageDrawnSharpLeavesItsSmoothedTextureSmoothForTheOthers) {
    // Black, then a middle of black and white, then white; stretched, the middle's two texels span 32 pixels.
    auto pixels = std::make_shared<Bitmap>(4, 1);
    pixels->setPixel(0, 0, BLACK);
    pixels->setPixel(1, 0, BLACK);
    pixels->setPixel(2, 0, WHITE);
    pixels->setPixel(3, 0, WHITE);
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(pixels, true));
    auto slices = std::make_shared<ThreeSlice>(texture, 1, 2);
    // The ends stay 1 wide and the middle covers 1 to 33, with its black and white texels meeting
    // at 17.
    slices->setWidth(34);
    // The texture is one pixel high; this makes the strip 16 rows tall so that row 8 can be
    // sampled.
    slices->setScaleY(16);
    auto beside = std::make_shared<Image>(texture);
    beside->setScale(16);
    // Starting at row 24 keeps the image clear of the strip. Its black and white halves meet at x
    // = 32, where it is sampled below.
    beside->setY(24);
    stage->addChild(slices);
    stage->addChild(beside);

    const int smooth = renderStage().pixel(17, 8).r;
    EXPECT_GT(smooth, 60);
    EXPECT_LT(smooth, 200);
    slices->setSmoothing(false);
    Bitmap sharp = renderStage();
    EXPECT_EQ(sharp.pixel(14, 8).r, 0);
    EXPECT_EQ(sharp.pixel(20, 8).r, 255);
    // Both objects draw from one texture in the same frame, so a sharp setting left on the texture
    // would turn this blend into plain black or white.
    const int neighbour = sharp.pixel(32, 32).r;
    EXPECT_GT(neighbour, 60) << "the image of the same texture is still smoothed";
    EXPECT_LT(neighbour, 200);
    EXPECT_TRUE(beside->smoothing());
}

}  // namespace
}  // namespace rez::test

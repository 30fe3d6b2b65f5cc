/*
 * Applies colour and blur filters to display objects, renders them and samples the resulting
 * pixels. A filter works on the picture of the whole object or subtree; the object's alpha and its
 * parent's clip are applied to the result. One case can skip the intermediate picture, and
 * draw-call counts show when that happens. Comparisons allow a few units of rounding.
 */
#include <gtest/gtest.h>

#include "engine/display/BlurFilter.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/render/GpuTexture.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using FilterTest = GlTest;

// Four rows of five give red, green, blue and alpha; each row weighs the four input channels and
// adds its fifth value. Here red takes the input blue, blue takes the input red, and green and
// alpha pass through.
constexpr ColorMatrixEffect::Values SWAP_RED_AND_BLUE{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};

TEST_F(FilterTest, AColourMatrixMapsAWholeSubtree) {
    auto group = std::make_shared<Container>();
    auto red = std::make_shared<Quad>(16, 16, 0xFF0000);
    auto grey = std::make_shared<Quad>(16, 16, 0x808080);
    grey->setPosition(16, 0);
    grey->setAlpha(0.5f);
    group->addChild(red);
    group->addChild(grey);
    // On the stage the red square now covers 8 to 24 and the grey 24 to 40, so x = 40 is the first
    // column past the group.
    group->setPosition(8, 8);
    stage->addChild(group);
    group->setFilter(std::make_shared<ColorMatrixFilter>(SWAP_RED_AND_BLUE));

    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(12, 12), (Bitmap::Pixel{0, 0, 255, 255}));
    // Grey 128 at half alpha over black gives 64. Swapping red and blue leaves grey unchanged, so
    // only a mistake in alpha would move this value.
    EXPECT_NEAR(pixels.pixel(28, 12).r, 64, 2) << "a half-transparent child keeps its alpha";
    EXPECT_EQ(pixels.pixel(40, 12), (Bitmap::Pixel{0, 0, 0, 255}));

    // Offsets are in 0 to 255: every visible pixel turns white, a transparent one stays clear.
    static_cast<ColorMatrixFilter*>(group->filter())->setValues({0, 0, 0, 0, 255, 0, 0, 0, 0, 255,
                                                                 0, 0, 0, 0, 255, 0, 0, 0, 1, 0});
    group->setAlpha(0.5f);
    pixels = renderStage();
    // White at half alpha over black is about 128. Had the alpha gone in before the matrix, the
    // offsets would still sit on top of it in the wrong order.
    EXPECT_NEAR(pixels.pixel(12, 12).g, 128, 2) << "the object's own alpha applies after the filter";
    EXPECT_EQ(pixels.pixel(40, 12), (Bitmap::Pixel{0, 0, 0, 255}));
}

TEST_F(FilterTest, ABlurSpreadsEvenlyBothWaysAndFadesOut) {
    auto square = std::make_shared<Quad>(16, 16, 0xFFFFFF);
    // The square covers 24 to 40 both ways, centred on the 64-pixel scene used here.
    square->setPosition(24, 24);
    stage->addChild(square);
    square->setFilter(std::make_shared<BlurFilter>(6, 6));

    Bitmap pixels = renderStage();
    const int centre = pixels.pixel(32, 32).r;
    EXPECT_GT(centre, 200);
    const int insideEdge = pixels.pixel(25, 32).r;
    // Pixel 22 has its centre 1.5 outside the left edge, and pixel 41 lies 1.5 outside the right
    // one. The equal distances make the symmetry checks below fair.
    const int outsideEdge = pixels.pixel(22, 32).r;
    EXPECT_LT(insideEdge, centre);
    EXPECT_GT(outsideEdge, 10) << "the blur spreads past the edge";
    EXPECT_LT(outsideEdge, insideEdge);
    EXPECT_NEAR(pixels.pixel(32, 22).r, outsideEdge, 3) << "down as much as across";
    EXPECT_NEAR(pixels.pixel(41, 32).r, outsideEdge, 3) << "right as much as left";
    // This is more than 11 pixels from the edge, beyond a blur of 6.
    EXPECT_EQ(pixels.pixel(12, 32).r, 0) << "nothing beyond the reach";
}

TEST_F(FilterTest, AnUntintedImageGoesThroughTheMatrixWithoutAPictureOfItsOwnAndLooksTheSame) {
    // Half opaque red, half see-through green: the matrix must see unpremultiplied colours on both paths.
    auto bitmap = std::make_shared<Bitmap>(16, 16);
    for (int y = 0; y < 16; ++y) {
        // Pixels are stored premultiplied: green 128 with alpha 128 means full green at half
        // opacity. Weighing the stored values directly would give wrong colours once offsets or
        // alpha take part.
        for (int x = 0; x < 16; ++x)
            bitmap->setPixel(x, y, x < 8 ? Bitmap::Pixel{255, 0, 0, 255} : Bitmap::Pixel{0, 128, 0, 128});
    }
    const auto texture = Texture::fromGpu(GpuTexture::fromBitmap(bitmap));
    struct Case {
        Rgb tint;
        // One call means the matrix was applied while drawing the image itself. A tint makes two:
        // the image into a picture, then the picture through the matrix.
        int drawCalls;  // of the lone image; its copy in a container always takes a picture
    };
    for (const Case& c : {Case{0xFFFFFF, 1}, Case{0x80FF80, 2}}) {
        auto lone = std::make_shared<Image>(texture);
        auto inGroup = std::make_shared<Image>(texture);
        auto group = std::make_shared<Container>();
        for (const auto& image : {lone, inGroup}) {
            image->setColor(c.tint);
            image->setAlpha(0.75f);
        }
        group->addChild(inGroup);
        // The two images share x and are 24 rows apart, so row 12 of one matches row 36 of the
        // other. Columns 10 and 20 fall in the red and the green half.
        lone->setPosition(8, 8);
        group->setPosition(8, 32);
        lone->setFilter(std::make_shared<ColorMatrixFilter>(SWAP_RED_AND_BLUE));
        group->setFilter(std::make_shared<ColorMatrixFilter>(SWAP_RED_AND_BLUE));

        stage->addChild(lone);
        const Bitmap alone = renderStage();
        // Read before the next render, while the counted frame holds the lone image and nothing
        // else.
        EXPECT_EQ(renderer->frameStats().drawCalls, c.drawCalls) << std::hex << c.tint;
        stage->removeChildren();
        stage->addChild(group);
        const Bitmap pictured = renderStage();
        stage->removeChildren();
        for (const int x : {10, 20}) {
            const Bitmap::Pixel direct = alone.pixel(x, 12), picture = pictured.pixel(x, 36);
            EXPECT_NEAR(direct.r, picture.r, 2) << std::hex << c.tint << " at " << std::dec << x;
            EXPECT_NEAR(direct.g, picture.g, 2) << std::hex << c.tint << " at " << std::dec << x;
            EXPECT_NEAR(direct.b, picture.b, 2) << std::hex << c.tint << " at " << std::dec << x;
        }
        // The limit suits both cases: at alpha 0.75 red 255 gives about 191 untinted, and about 96
        // when the tint halves it.
        EXPECT_GT(alone.pixel(10, 12).b, 60) << "red became blue";
        EXPECT_LT(alone.pixel(10, 12).r, 10);
    }
}

TEST_F(FilterTest, AFilteredObjectStaysInsideItsParentsClip) {
    auto clipped = std::make_shared<Container>();
    clipped->setClipRect(Rect{0, 0, 32, 64});
    auto quad = std::make_shared<Quad>(64, 64, 0xFF0000);
    quad->setFilter(std::make_shared<ColorMatrixFilter>(SWAP_RED_AND_BLUE));
    clipped->addChild(quad);
    stage->addChild(clipped);
    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(16, 16).b, 255);
    // The quad reaches x = 64, so without the clip at 32 this pixel would be blue too.
    EXPECT_EQ(pixels.pixel(48, 16).b, 0);
}

}  // namespace
}  // namespace rez::test

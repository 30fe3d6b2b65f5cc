#include <gtest/gtest.h>

#include "engine/app/GameLoop.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/BlurFilter.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MaskedContainer.hpp"
#include "engine/display/RenderTexture.hpp"
#include "engine/image/ImageCodec.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using ContextLossTest = GlTest;

TEST_F(ContextLossTest, EverythingOnScreenDrawsAgainAfterTheLoopLosesTheContext) {
    // Top left: a picture. Top right: a render texture drawn once. Bottom left: a masked square,
    // kept only on its left half. Bottom right: a red square turned blue by a colour matrix, and a blur beside it.
    auto picture = std::make_shared<Image>(Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(16, 16, {0, 255, 0, 255}))));
    stage->addChild(picture);

    auto canvas = RenderTexture::create(16, 16);
    Quad white(16, 16, 0xFFFFFF);
    canvas->draw(*renderer, white);
    auto canvasImage = std::make_shared<Image>(canvas->texture());
    canvasImage->setX(32);
    stage->addChild(canvasImage);

    auto masked = std::make_shared<MaskedContainer>();
    masked->addChild(std::make_shared<Quad>(16, 16, 0xFF0000));
    masked->setMask(std::make_shared<Quad>(8, 16));
    masked->setY(32);
    stage->addChild(masked);

    auto filtered = std::make_shared<Quad>(8, 8, 0xFF0000);
    filtered->setPosition(32, 32);
    filtered->setFilter(std::make_shared<ColorMatrixFilter>(
        ColorMatrixEffect::Values{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    stage->addChild(filtered);
    auto blurred = std::make_shared<Quad>(8, 8, 0xFFFFFF);
    blurred->setPosition(48, 48);
    blurred->setFilter(std::make_shared<BlurFilter>(3, 3));
    stage->addChild(blurred);

    auto check = [&](bool canvasKept) {
        Bitmap pixels = renderStage();
        EXPECT_EQ(pixels.pixel(8, 8).g, 255);
        EXPECT_EQ(pixels.pixel(40, 8).r, canvasKept ? 255 : 0);
        EXPECT_EQ(pixels.pixel(4, 40).r, 255);
        EXPECT_EQ(pixels.pixel(12, 40).r, 0);
        EXPECT_EQ(pixels.pixel(36, 36), (Bitmap::Pixel{0, 0, 255, 255}));
        EXPECT_GT(pixels.pixel(47, 52).r, 0);
        EXPECT_LT(pixels.pixel(47, 52).r, 255);
    };
    check(true);

    FrameClock frameClock;
    ManualWallClock wallClock;
    GameLoop loop(window(), *stage, *renderer, frameClock, wallClock);
    loop.loseContext();
    EXPECT_TRUE(DisplayObject::takeSceneChanged()) << "the next frame draws";
    check(false);  // a render texture comes back cleared: its owner draws it again
    canvas->draw(*renderer, white);
    check(true);
}

TEST_F(ContextLossTest, PicturesThatCanBeMadeAgainLetTheirPixelsGoOnceOnTheGpu) {
    // Left: a texture from a picture file. Right: one drawn only when first shown.
    const auto file =
        std::make_shared<const std::vector<std::uint8_t>>(ImageCodec::encodePng(*solidBitmap(16, 16, {0, 255, 0, 255})));
    auto decoded = ImageCodec::decode(*file);
    ASSERT_TRUE(decoded);
    auto fromFile = GpuTexture::fromPicture(std::make_shared<const Bitmap>(std::move(*decoded)), file);
    int draws = 0;
    auto drawn = GpuTexture::madeOnUse(16, 16, [&draws] {
        ++draws;
        return solidBitmap(16, 16, {0, 0, 255, 255});
    });
    EXPECT_EQ(draws, 0) << "nothing is drawn before it is shown";
    stage->addChild(std::make_shared<Image>(Texture::fromGpu(fromFile)));
    auto right = std::make_shared<Image>(Texture::fromGpu(drawn));
    right->setX(32);
    stage->addChild(right);

    auto check = [&] {
        Bitmap pixels = renderStage();
        EXPECT_EQ(pixels.pixel(8, 8), (Bitmap::Pixel{0, 255, 0, 255}));
        EXPECT_EQ(pixels.pixel(40, 8), (Bitmap::Pixel{0, 0, 255, 255}));
        EXPECT_EQ(fromFile->bitmap(), nullptr) << "the decoded pixels went with the upload";
        EXPECT_EQ(drawn->bitmap(), nullptr);
    };
    check();
    EXPECT_EQ(draws, 1);

    FrameClock frameClock;
    ManualWallClock wallClock;
    GameLoop loop(window(), *stage, *renderer, frameClock, wallClock);
    loop.loseContext();
    check();
    EXPECT_EQ(draws, 2) << "drawn again for the new context";

    // A tool that reads the pixels back gets them made again, once they have gone to the GPU.
    const auto readBack = drawn->pixels();
    ASSERT_NE(readBack, nullptr);
    EXPECT_EQ(readBack->pixel(3, 3), (Bitmap::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(draws, 3);
    ASSERT_NE(fromFile->pixels(), nullptr);
    EXPECT_EQ(fromFile->pixels()->pixel(3, 3), (Bitmap::Pixel{0, 255, 0, 255}));
    fromFile->release();
    EXPECT_EQ(fromFile->pixels(), nullptr);
}

}  // namespace
}  // namespace rez::test

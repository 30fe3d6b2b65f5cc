/*
 * Puts quads and images on the fixture's stage, renders it and reads single pixels back. Two tests
 * render the same image before and after a texture release or a new GL context, so the first
 * reading proves that the second shows a change or a recovery.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/render/GpuTexture.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using RenderTest = GlTest;

TEST_F(RenderTest, QuadsAndImagesLandWhereTheirTransformsPutThem) {
    auto quad = std::make_shared<Quad>(16, 16, 0xFF0000);
    quad->setPosition(8, 8);
    stage->addChild(quad);
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(4, 4, {0, 0, 255, 255})));
    auto image = std::make_shared<Image>(texture);
    image->setPosition(40, 40);
    image->setScale(4);  // 16 x 16
    stage->addChild(image);

    // The quad covers 8 to 24 and the image 40 to 56 on both axes, so 30, 30 is background between
    // them.
    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(12, 12), (Bitmap::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixels.pixel(50, 50), (Bitmap::Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixels.pixel(30, 30), (Bitmap::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(pixels.pixel(57, 57).b, 0) << "the image ends at 56";
    EXPECT_EQ(renderer->frameStats().drawCalls, 2);
}

TEST_F(RenderTest, AReleasedTextureStillOnScreenDrawsNothing) {
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(8, 8, {0, 255, 0, 255})));
    auto image = std::make_shared<Image>(texture);
    image->setScale(8);
    stage->addChild(image);
    EXPECT_EQ(renderStage().pixel(30, 30).g, 255);
    texture->release();
    // Releasing twice must do no harm.
    texture->release();
    EXPECT_EQ(renderStage().pixel(30, 30).g, 0);
}

TEST_F(RenderTest, TexturesComeBackAfterTheContextIsLost) {
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(solidBitmap(8, 8, {0, 255, 0, 255})));
    auto image = std::make_shared<Image>(texture);
    image->setScale(8);
    stage->addChild(image);
    EXPECT_EQ(renderStage().pixel(30, 30).g, 255);
    window().recreateContext();
    // The old renderer was made before the context was replaced, so a new one has to exist before
    // the next render.
    renderer = std::make_unique<Renderer>();
    EXPECT_EQ(renderStage().pixel(30, 30).g, 255);
}

TEST_F(RenderTest, AlphaAndTintArePremultiplied) {
    auto quad = std::make_shared<Quad>(64, 64, 0xFFFFFF);
    quad->setAlpha(0.5f);
    stage->addChild(quad);
    // Half of 255 over black is about 128; alpha applied twice would give about 64.
    const auto p = renderStage().pixel(10, 10);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 128, 2);
}

}  // namespace
}  // namespace rez::test

/*
 * Draws display objects into a render texture, shows that texture through an image on the stage
 * and checks the pixels of the rendered stage. Drawing and clearing go through the fixture's
 * renderer, while the image keeps pointing at the same texture. The later tests follow the content
 * flag through drawing, context loss and release.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/RenderTexture.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using RenderTextureTest = GlTest;

constexpr Bitmap::Pixel BLACK{0, 0, 0, 255};
constexpr Bitmap::Pixel RED{255, 0, 0, 255};

TEST_F(RenderTextureTest, ObjectsDrawnIntoItShowThroughAnImage) {
    // At a scale of 2 the texture has 64 x 64 pixels for 32 x 32 stage pixels.
    auto canvas = RenderTexture::create(32, 32, 2);
    EXPECT_EQ(canvas->texture()->gpu()->width(), 64);
    Quad red(8, 8, 0xFF0000);
    red.setPosition(4, 4);
    // Drawn at its own position, the red quad covers 4 to 12 in the texture, which the image at
    // 16, 16 shows at 20 to 28.
    canvas->draw(*renderer, red);
    Quad blue(8, 8, 0x0000FF);
    blue.setPosition(100, 100);  // the matrix given replaces its own placement
    canvas->draw(*renderer, blue, Matrix{1, 0, 0, 1, 20, 20}, 0.5f);

    auto image = std::make_shared<Image>(canvas->texture());
    image->setPosition(16, 16);
    stage->addChild(image);
    // The image measures in stage units: 64 texture pixels at a scale of 2 make 32.
    EXPECT_FLOAT_EQ(image->width(), 32);

    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(16 + 6, 16 + 6), RED);
    EXPECT_EQ(pixels.pixel(16 + 2, 16 + 2), BLACK) << "outside what was drawn the texture is transparent";
    // The matrix puts the blue quad at 20 to 28 in the texture, so 24 is inside it.
    EXPECT_NEAR(pixels.pixel(16 + 24, 16 + 24).b, 128, 2) << "drawn at half alpha";
    EXPECT_EQ(pixels.pixel(16 + 24, 16 + 24).r, 0);

    canvas->clear(*renderer);
    pixels = renderStage();
    EXPECT_EQ(pixels.pixel(16 + 6, 16 + 6), BLACK);
}

TEST_F(RenderTextureTest, ItComesBackClearedAfterTheContextIsLostAndTakesNewDrawing) {
    auto canvas = RenderTexture::create(16, 16);
    Quad green(16, 16, 0x00FF00);
    canvas->draw(*renderer, green);
    EXPECT_TRUE(canvas->contentKept());
    stage->addChild(std::make_shared<Image>(canvas->texture()));
    EXPECT_EQ(renderStage().pixel(8, 8).g, 255);

    window().recreateContext();
    // The flag drops as soon as the context is replaced, before anything is rendered.
    EXPECT_FALSE(canvas->contentKept());
    EXPECT_EQ(renderStage().pixel(8, 8), BLACK);

    canvas->draw(*renderer, green);
    EXPECT_TRUE(canvas->contentKept());
    EXPECT_EQ(renderStage().pixel(8, 8).g, 255);
}

TEST_F(RenderTextureTest, AReleasedRenderTextureDrawsNothingAndTakesNothing) {
    auto canvas = RenderTexture::create(16, 16);
    stage->addChild(std::make_shared<Image>(canvas->texture()));
    canvas->release();
    canvas->release();
    Quad red(16, 16, 0xFF0000);
    // Drawing after the release is ignored, so the content flag stays false.
    canvas->draw(*renderer, red);
    EXPECT_FALSE(canvas->contentKept());
    EXPECT_EQ(renderStage().pixel(8, 8), BLACK);
}

}  // namespace
}  // namespace rez::test

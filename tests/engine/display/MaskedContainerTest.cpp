/*
 * Renders a container whose content is cut by the alpha of a mask picture, normal or inverted, and
 * checks pixels, touches and caching. The first render composes content and mask into a cached
 * picture that later frames reuse. Changes to the content therefore need a refresh, unless
 * redrawing each frame is switched on. Without a mask the container draws its children directly.
 */
#include <gtest/gtest.h>

#include "engine/display/Image.hpp"
#include "engine/display/MaskedContainer.hpp"
#include "engine/display/Quad.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using MaskedContainerTest = GlTest;

constexpr Bitmap::Pixel BLACK{0, 0, 0, 255};
constexpr Bitmap::Pixel RED{255, 0, 0, 255};

/// A masked container at (8, 8), scaled by 2, holding a red 24 x 24 square; its mask is a 12 x 12
/// picture whose left half is opaque and right half clear, at (0, 0).
struct MaskedScene {
    std::shared_ptr<MaskedContainer> masked = std::make_shared<MaskedContainer>();
    std::shared_ptr<Quad> content = std::make_shared<Quad>(24, 24, 0xFF0000);

    explicit MaskedScene(Stage& stage) {
        auto pixels = std::make_shared<Bitmap>(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 6; ++x) pixels->setPixel(x, y, {255, 255, 255, 255});
        masked->setMask(std::make_shared<Image>(Texture::fromGpu(GpuTexture::fromBitmap(pixels, false))));
        masked->addChild(content);
        masked->setPosition(8, 8);
        // On the stage the mask covers 8 to 32, opaque up to 20, and the content covers 8 to 56.
        // The point (40, 40) is thus in the content but past the mask.
        masked->setScale(2);
        stage.addChild(masked);
    }
};

TEST_F(MaskedContainerTest, ContentShowsOnlyUnderTheMaskOrInvertedOnlyOutsideIt) {
    struct Case {
        bool inverted;
        Bitmap::Pixel underMask;    // stage (12, 12): mask opaque
        Bitmap::Pixel besideMask;   // stage (28, 12): mask clear
        Bitmap::Pixel outsideMask;  // stage (40, 40): beyond the mask's picture, content still there
    };
    for (const Case& c : {Case{false, RED, BLACK, BLACK}, Case{true, BLACK, RED, RED}}) {
        SCOPED_TRACE(c.inverted ? "inverted" : "normal");
        // Emptying the stage keeps the previous case's scene from showing through.
        stage->removeChildren(true);
        MaskedScene scene(*stage);
        scene.masked->setInverted(c.inverted);
        Bitmap pixels = renderStage();
        EXPECT_EQ(pixels.pixel(12, 12), c.underMask);
        EXPECT_EQ(pixels.pixel(28, 12), c.besideMask);
        EXPECT_EQ(pixels.pixel(40, 40), c.outsideMask);
        // One comparison covers both cases: the content must be hit when the mask is inverted and
        // must not be hit when it is normal.
        EXPECT_EQ(stage->hitTest({40, 40}) == scene.content.get(), c.inverted) << "a normal mask cuts touches to its area";
    }
}

TEST_F(MaskedContainerTest, ThePictureComesFromTheCacheUntilARefresh) {
    MaskedScene scene(*stage);
    // Building the scene composes nothing; the picture is made by the first render.
    EXPECT_FALSE(scene.masked->composed());
    EXPECT_EQ(renderStage().pixel(12, 12), RED);
    EXPECT_TRUE(scene.masked->composed());

    scene.content->setColor(0x00FF00);
    EXPECT_EQ(renderStage().pixel(12, 12), RED) << "changed content waits for a refresh";
    // A refresh drops the composed state at once, but the new picture is not drawn until the next
    // render.
    scene.masked->refresh();
    EXPECT_FALSE(scene.masked->composed());
    EXPECT_EQ(renderStage().pixel(12, 12), (Bitmap::Pixel{0, 255, 0, 255}));

    scene.masked->setRedrawEachFrame(true);
    scene.content->setColor(0x0000FF);
    // Blue appears with no refresh in between.
    EXPECT_EQ(renderStage().pixel(12, 12), (Bitmap::Pixel{0, 0, 255, 255}));
}

TEST_F(MaskedContainerTest, WithoutAMaskTheChildrenDrawAsUsualAndARefreshOnlyMarksIt) {
    auto masked = std::make_shared<MaskedContainer>();
    masked->addChild(std::make_shared<Quad>(16, 16, 0xFF0000));
    stage->addChild(masked);
    // With no mask there is nothing to compose, so the state stays false and the next render draws
    // the quad directly.
    masked->refresh();
    EXPECT_FALSE(masked->composed());
    EXPECT_EQ(renderStage().pixel(8, 8), RED);
}

TEST_F(MaskedContainerTest, DisposingReleasesTheCacheAndCanBeRepeated) {
    MaskedScene scene(*stage);
    renderStage();
    scene.masked->dispose();
    // The second call must find the cache and mask already released and do nothing more.
    scene.masked->dispose();
    EXPECT_EQ(scene.masked->mask(), nullptr);
    // The disposed container may still be on the stage; rendering it must work and show nothing.
    EXPECT_EQ(renderStage().pixel(12, 12), BLACK);
}

}  // namespace
}  // namespace rez::test

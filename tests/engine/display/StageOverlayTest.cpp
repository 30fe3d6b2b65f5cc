/*
 * Checks what the stage shows beyond its ordinary children: the overlay, the picture drawn into a
 * bitmap and the statistics panel. The overlay is a container of its own, reached through the
 * stage, and takes part in rendering, hit testing and the object count. The panel is fed by the
 * frame clock and by the renderer's counters, so the clock has to advance and a frame has to be
 * rendered before its lines are compared.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/FrameClock.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/StatsDisplay.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

using StageOverlayTest = GlTest;

TEST_F(StageOverlayTest, TheOverlayDrawsAboveEverythingAndIsTouchedFirst) {
    auto below = std::make_shared<Quad>(64, 64, 0xFF0000);
    auto above = std::make_shared<Quad>(16, 16, 0x00FF00);
    stage->overlay().addChild(above);
    stage->addChild(below);  // added later, still below
    Bitmap pixels = renderStage();
    EXPECT_EQ(pixels.pixel(8, 8), (Bitmap::Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixels.pixel(32, 32), (Bitmap::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(stage->hitTest({8, 8}), above.get());
    EXPECT_EQ(stage->hitTest({32, 32}), below.get());
}

TEST_F(StageOverlayTest, TheStageDrawnIntoABitmapMatchesTheScreenRowsTopFirst) {
    stage->setColor(0x102030);
    auto top = std::make_shared<Quad>(64, 8, 0xFF0000);
    stage->addChild(top);
    stage->overlay().addChild(std::make_shared<Quad>(8, 8, 0x00FF00));

    Bitmap picture = stage->drawToBitmap(*renderer);
    ASSERT_EQ(picture.width(), WIDTH);
    ASSERT_EQ(picture.height(), HEIGHT);
    EXPECT_EQ(picture.pixel(20, 2), (Bitmap::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture.pixel(2, 2), (Bitmap::Pixel{0, 255, 0, 255}));
    // The red bar is 8 rows high, so row 60 shows the stage colour. A picture with its rows upside
    // down would swap this reading with the one at row 2.
    EXPECT_EQ(picture.pixel(20, 60), (Bitmap::Pixel{0x10, 0x20, 0x30, 255}));

    Bitmap screen = renderStage();
    for (int y = 0; y < HEIGHT; y += 7) {
        for (int x = 0; x < WIDTH; x += 7) {
            const auto a = picture.pixel(x, y), b = screen.pixel(x, y);
            // Alpha is set to 255 on both sides, so the comparison covers colour alone.
            ASSERT_EQ((Bitmap::Pixel{a.r, a.g, a.b, 255}), (Bitmap::Pixel{b.r, b.g, b.b, 255})) << x << ", " << y;
        }
    }
}

TEST_F(StageOverlayTest, TheStatisticsPanelShowsTheLastFramesCountersAndTheMemoryInItsOwnLetters) {
    FrameClock clock;
    auto stats = StatsDisplay::showOn(*stage, clock);
    for (int i = 0; i < 3; ++i) stage->addChild(std::make_shared<Quad>(4, 4));
    // Ten frames of 0.05 s make half a second, and 10 / 0.5 gives 20 frames per second.
    for (int i = 0; i < 10; ++i) clock.advanceTime(0.05);
    EXPECT_EQ(stats->framesPerSecond(), 20);

    renderStage();
    // Copied before the second render, because the panel drawn in that render shows the counters
    // of the frame before it.
    const RenderStats first = renderer->frameStats();
    Bitmap pixels = renderStage();
    EXPECT_EQ(stats->lines()[0], "FPS 20");
    EXPECT_EQ(stats->lines()[1], fmt::format("DRAW {}", first.drawCalls));
    EXPECT_EQ(stats->lines()[2], fmt::format("QUAD {}", first.quads));
    // The stage, its three quads, the overlay and the panel.
    EXPECT_EQ(stats->lines()[3], "OBJ 6");
    EXPECT_GT(stats->memoryMegabytes(), 0u);
    EXPECT_EQ(stats->lines()[4], fmt::format("MEM {}M", stats->memoryMegabytes()));
    EXPECT_EQ(pixels.pixel(4, 4), (Bitmap::Pixel{255, 255, 255, 255})) << "the top left dot of the F";
    EXPECT_LT(pixels.pixel(6, 6).r, 100) << "the gap inside the F shows the panel";

    stats->removeFromParent(true);
    clock.advanceTime(0.5);
    EXPECT_EQ(clock.size(), 0u) << "the counting ends with the panel";
}

}  // namespace
}  // namespace rez::test

/*
 * Loads pictures from the rig through a parallel and a serial manager, puts their containers on a
 * stage, renders it and reads single pixels back. The served pictures are plain red and the empty
 * stage is black, so a pixel's colour tells whether a picture covers it.
 */
#include <gtest/gtest.h>

#include "engine/display/Stage.hpp"
#include "platform/managers/PictureRig.hpp"
#include "platform/managers/common/RemoteImagesManager.hpp"
#include "platform/managers/mobile/MobileAsyncRemoteImageManager.hpp"
#include "support/GlTest.hpp"

namespace rez {
namespace {

/// Pictures by address as they reach the screen.
class RemoteImageDrawingTest : public test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        rig.serve("/pic/wide.png", test::PictureRig::png(40, 20));
        rig.serve("/pic/square.png", test::PictureRig::png(40, 40));
        rig.container.add("AsyncRemoteImagesManager", parallel);
        rig.container.add("RemoteImagesManager", serial);
        rig.start();
    }

    static bool red(const Bitmap& screen, int x, int y) { return screen.pixel(x, y) == Bitmap::Pixel{200, 30, 40, 255}; }
    static bool black(const Bitmap& screen, int x, int y) { return screen.pixel(x, y) == Bitmap::Pixel{0, 0, 0, 255}; }

    test::PictureRig rig;
    MobileAsyncRemoteImageManager parallel;
    RemoteImagesManager serial;
};

TEST_F(RemoteImageDrawingTest, AFittedPictureKeepsItsProportionsAndAMaskedOneShowsOnlyItsCircle) {
    // The parallel loader fills only a container it is given.
    auto fitted = std::make_shared<Container>();
    auto stretched = std::make_shared<Container>();
    stage->addChild(parallel.getImage(20, 20, rig.url("/pic/wide.png"), true, std::nullopt, 3, true, fitted));
    // Placed at x 22, it leaves two black columns beside the 20-pixel box of the fitted picture.
    stage->addChild(parallel.getImage(20, 20, rig.url("/pic/wide.png"), false, std::nullopt, 3, false, stretched)).setX(22);
    auto circle = serial.getImage(40, 40, rig.url("/pic/square.png"), false, std::nullopt, 3, false, nullptr, true);
    stage->addChild(circle).setY(24);
    rig.settle();
    // The holder has no child until its picture has loaded, so rendering earlier would show only
    // black there.
    ASSERT_TRUE(rig.runUntil([&] { return circle->numChildren() == 1; }));

    const Bitmap screen = renderStage();
    // The 40 x 20 picture is halved to 20 x 10, so row 8 is red while rows 12 and 18 of its box
    // stay empty.
    EXPECT_TRUE(red(screen, 1, 1) && red(screen, 18, 8)) << "20 x 10, fitted inside 20 x 20";
    EXPECT_TRUE(black(screen, 5, 12) && black(screen, 5, 18));
    EXPECT_TRUE(red(screen, 23, 1) && red(screen, 40, 18)) << "stretched to 20 x 20";
    // A circle of radius 18.4 around (18.4, 18.4) of the 40-pixel picture, drawn 24 pixels down.
    EXPECT_TRUE(red(screen, 18, 24 + 18) && red(screen, 2, 24 + 18) && red(screen, 18, 24 + 2));
    // (38, 18) is about 19.6 from the centre, just past the radius, and (1, 1) about 24.6.
    EXPECT_TRUE(black(screen, 38, 24 + 18) && black(screen, 18, 24 + 38) && black(screen, 1, 24 + 1));
}

}  // namespace
}  // namespace rez

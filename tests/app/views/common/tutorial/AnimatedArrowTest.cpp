/*
 * Moves the frame clock by hand and reads the offset of the image inside the arrow, which is what
 * bobs while the arrow itself keeps its place and rotation. The last test draws arrows in four
 * directions for a look by eye.
 */
#include "app/views/common/tutorial/AnimatedArrow.hpp"

#include "app/views/ViewRig.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class AnimatedArrowTest : public ViewRig {
protected:
    std::shared_ptr<AnimatedArrow> arrow(float shift, double duration = 0.5) {
        auto made = std::make_shared<AnimatedArrow>(permanent().texture("tutorial-arrow-up"), shift, duration);
        stage->addChild(made);
        return made;
    }
};

TEST_F(AnimatedArrowTest, ItsPlaceIsItsPivotAndItBobsBackAndForthAlongItsLength) {
    auto shown = arrow(20, 1);
    const Image& image = shown->image();
    EXPECT_FLOAT_EQ(image.pivotX(), image.width() * 0.45f);
    EXPECT_FLOAT_EQ(image.pivotY(), image.height() * 0.62f);
    std::vector<float> offsets;
    // With one second each way, the samples fall at 0.5, 1, 1.5 seconds and so on: the far end is
    // reached at indexes 1 and 5, the start again at index 3.
    for (int i = 0; i < 6; ++i) {
        advance(0.5);
        offsets.push_back(image.y());
    }
    EXPECT_GT(offsets[0], 10) << "eased out: more than half the way at half the time";
    EXPECT_NEAR(offsets[1], 20, 1e-3);
    EXPECT_GT(offsets[2], 0);
    EXPECT_LT(offsets[2], 10) << "and back again";
    EXPECT_NEAR(offsets[3], 0, 1e-3);
    EXPECT_NEAR(offsets[5], 20, 1e-3) << "without end";
    EXPECT_FLOAT_EQ(image.x(), 0);
}

TEST_F(AnimatedArrowTest, ANoughtShiftStandsStillAndADisposedArrowStops) {
    auto still = arrow(0);
    advance(1);
    EXPECT_FLOAT_EQ(still->image().y(), 0);

    auto shown = arrow(20);
    advance(0.3);
    shown->removeFromParent(true);
    // The animation runs on the image, so that is the object to ask about; a leftover one would go
    // on moving an arrow that is gone.
    EXPECT_FALSE(frames.hasAnimationsOf(&shown->image()));
}

// Four arrows pointing up, down, right and left at a gold mark, into build/test/showcase/tutorial-arrows.png.
TEST_F(AnimatedArrowTest, Picture) {
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x3A1466));
    auto mark = std::make_shared<Quad>(40, 40, 0xF6C23C);
    mark->setPosition(940, 520);
    stage->addChild(mark);
    const float pi = 3.14159265f;
    // Unrotated arrows point up and positive angles turn clockwise, so the arrow left of the mark,
    // whose middle is 960, 540, needs a quarter turn to point right.
    const std::pair<Point, float> placed[] = {{{960, 700}, 0}, {{960, 340}, pi}, {{780, 540}, pi / 2}, {{1140, 540}, -pi / 2}};
    for (const auto& [at, rotation] : placed) {
        auto shown = arrow(20);
        shown->setPosition(at.x, at.y);
        shown->setRotation(rotation);
    }
    advance(0.25);
    picture("tutorial-arrows");
}

}  // namespace
}  // namespace rez::test

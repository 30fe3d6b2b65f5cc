/*
 * Puts a bare tutorial step on a real stage and checks the dim with its holes, the mask bitmap
 * behind it, the arrows, the message boxes and the touch that completes the step. The drawing
 * tests add a mask, draw the stage and read grey levels, so they need a GL context. The others
 * read the step's state or the results collected in `confirmed`, which a listener set up in `show`
 * fills.
 */
#include "app/views/common/tutorial/AbstractTutorial.hpp"

#include <cmath>
#include <numbers>

#include "app/views/ViewRig.hpp"
#include "app/views/common/tutorial/AnimatedArrow.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/common/tutorial/TutorialHoleMask.hpp"
#include "app/views/common/tutorial/TutorialPopupOptions.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Touch.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez::test {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

/// A step that shows what the test asks of it.
class ShownStep final : public AbstractTutorial {
public:
    // Its address identifies the step: the result of a completed step is compared with it.
    static const PopupClass CLASS;
    explicit ShownStep(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

    using AbstractTutorial::_nextTutorialKey;
    using AbstractTutorial::addArrow;
    using AbstractTutorial::addDialogBox;
    using AbstractTutorial::addMask;
    using AbstractTutorial::setArrows;
};
const PopupClass ShownStep::CLASS{"tests::ShownStep", &AbstractTutorial::CLASS, false, &makePopup<ShownStep>};

/// Steps on a 1920 x 1080 screen at scale factor 2, over a white table, placed as the tutorial queue places them.
class AbstractTutorialTest : public ViewRig {
protected:
    // The white quad goes in before any step, so steps draw over it and a pixel's grey tells how
    // much dim lies on it.
    void SetUp() override {
        ViewRig::SetUp();
        stage->addChild(std::make_shared<Quad>(1920, 1080, 0xFFFFFF));
    }
    // The step stands at the middle of the screen, yet the holes of its mask are given in stage
    // pixels: a hole at 700, 500 is read back at that same pixel. The listener is attached before
    // the step is handed out, so no confirmation is missed.
    std::shared_ptr<ShownStep> show(std::optional<std::string> tutorialKey = std::nullopt) {
        auto options = std::make_shared<TutorialPopupOptions>();
        options->message = "Tap anywhere";
        options->tutorialKey = std::move(tutorialKey);
        auto step = std::make_shared<ShownStep>(options);
        step->setPosition(960, 540);
        stage->addChild(step);
        step->listen(_heard, PlatformEvent::POPUP_CONFIRMED, [this](const PopupResult& result) { confirmed.push_back(result); });
        return step;
    }
    // The touch is aimed at the stage and not at the step, at a point away from the step's middle,
    // since a touch anywhere has to complete it.
    void touch(TouchPhase phase) {
        Touch finger;
        finger.phase = phase;
        finger.global = {100, 100};
        finger.target = stage.get();
        stage->dispatchEvent(DisplayEvents::TOUCH, TouchEvent{{finger}}, true);
    }
    /// The grey of a drawn pixel: 255 bare, about 128 under the dim, about 64 where dimmed twice.
    static int grey(const Bitmap& drawn, float x, float y) { return drawn.pixel(static_cast<int>(x), static_cast<int>(y)).g; }

    std::vector<PopupResult> confirmed;

private:
    // Declared after `confirmed`, so it is destroyed first, while the vector that the listener
    // writes to still exists.
    Owner _heard;
};

TEST_F(AbstractTutorialTest, ARoundHoleIsClearInItsDiscAndDimmedInTheCornersOfItsBox) {
    auto step = show();
    const float r = 96;  // 48 design pixels
    step->addMask({TutorialHole{.x = 700, .y = 500, .radius = r}});
    const Bitmap drawn = drawStage();
    ASSERT_GT(drawn.width(), 0) << "no GL context";
    EXPECT_EQ(grey(drawn, 700, 500), 255) << "the middle";
    // Nine tenths of the radius is 86.4 pixels, far enough inside the 96 to keep clear of the
    // rim's blended pixels.
    EXPECT_EQ(grey(drawn, 700 + r * 0.9f, 500), 255) << "near the rim";
    EXPECT_EQ(grey(drawn, 700, 500 - r * 0.9f), 255);
    // This point is 93 pixels from the middle on both axes, about 131.5 in a straight line:
    // outside the disc, but still inside its 192 pixel box.
    EXPECT_NEAR(grey(drawn, 700 - r + 3, 500 - r + 3), 128, 2) << "a corner of the box";
    EXPECT_NEAR(grey(drawn, 700 + r - 3, 500 + r - 3), 128, 2);
    for (const Point outside : {Point{10, 10}, Point{700, 300}, Point{700, 700}, Point{400, 500}, Point{1900, 1070}}) {
        EXPECT_NEAR(grey(drawn, outside.x, outside.y), 128, 2) << outside.x << "," << outside.y;
    }
}

TEST_F(AbstractTutorialTest, FourCardHolesInARowDimTheRestOnceAndACardOverAGoldCardStaysDimmed) {
    auto step = show();
    // Four card holes, each with the card that lies over its lower right part, as over the first game's gold cards.
    std::vector<TutorialHole> holes;
    for (const float x : {200.0f, 600.0f, 1000.0f, 1400.0f}) {
        TutorialHole hole{.x = x, .y = 300, .width = 156, .height = 234, .cornerRadius = 20};
        // The inner card has the hole's size and is shifted by 80 on both axes, so it covers only
        // the hole's last 76 columns and 154 rows. The rest of it sticks out over the plain dim,
        // where it must not darken anything a second time.
        hole.holesInHoles.push_back({.x = x + 80, .y = 380, .width = 156, .height = 234, .cornerRadius = 20});
        holes.push_back(hole);
    }
    step->addMask(holes);
    const Bitmap drawn = drawStage();
    ASSERT_GT(drawn.width(), 0) << "no GL context";
    for (const TutorialHole& hole : holes) {
        const auto x = static_cast<float>(hole.x);
        EXPECT_EQ(grey(drawn, x + 40, 340), 255) << "the gold card shows, at " << x;
        EXPECT_EQ(grey(drawn, x + 70, 370), 255) << "left of and above the card over it";
        EXPECT_NEAR(grey(drawn, x + 120, 450), 128, 2) << "the card over it is dimmed";
        // One pixel inside the inner card's box on both axes is about 26.9 from the centre of its
        // corner arc, beyond the radius of 20, so the gold card still shows there.
        EXPECT_GT(grey(drawn, x + 81, 381), 200) << "its corner is rounded";
        EXPECT_NEAR(grey(drawn, x + 2, 302), 128, 2) << "the hole's own rounded corner";
    }
    // Across the screen through the holes and below them: only bare or once-dimmed pixels, never twice.
    for (const float y : {280.0f, 300.0f, 350.0f, 533.0f, 534.0f, 600.0f}) {
        // The rows sit on the seams: 280 is above the holes, 300 is their first row, 350 is above
        // the inner cards, 533 is the last row and 534 the first below. Row 600 still crosses the
        // inner cards, which reach down to 614, outside the holes.
        for (int x = 0; x < 1920; ++x) {
            const int value = grey(drawn, static_cast<float>(x), y);
            // The limit of 100 lies between one dim, about 128, and two, about 64. The assertion
            // ends the test at the first bad pixel instead of reporting thousands.
            ASSERT_GT(value, 100) << "dimmed twice at " << x << "," << y << ": " << value;
        }
    }
    EXPECT_NEAR(grey(drawn, 1800, 540), 128, 2) << "right of the last hole";
    EXPECT_NEAR(grey(drawn, 100, 540), 128, 2) << "left of the first";
    picture("tutorial-four-holes", drawn);
}

TEST_F(AbstractTutorialTest, TheMaskOfAHoleInAHoleIsOpaqueOnlyRightOfAndBelowItsCorner) {
    const TutorialHole hole{.x = 10.5,
                            .y = 20,
                            .width = 156,
                            .height = 234,
                            .cornerRadius = 20,
                            .holesInHoles = {{.x = 90.5, .y = 100, .width = 156, .height = 234, .cornerRadius = 20}}};
    // The half pixel goes up, 10.5 to 11, while the size stays whole. Mask pixels count from this
    // box's corner, so the inner card, 80 to the right and 80 down, starts at mask pixel 80, 80.
    EXPECT_EQ(TutorialHoleMask::boxOf(hole), (Rect{11, 20, 156, 234}));
    const Bitmap mask = TutorialHoleMask::draw(hole);
    ASSERT_EQ(mask.width(), 156);
    ASSERT_EQ(mask.height(), 234);
    EXPECT_EQ(mask.pixel(0, 0).a, 255) << "outside the rounded corner the dim stays";
    EXPECT_EQ(mask.pixel(40, 40).a, 0);
    EXPECT_EQ(mask.pixel(78, 40).a, 0) << "above the inner card";
    EXPECT_EQ(mask.pixel(40, 100).a, 0) << "left of it";
    EXPECT_EQ(mask.pixel(120, 150).a, 255) << "on it";
    // The last pixel is opaque twice over, being on the inner card and in the hole's own rounded
    // corner, and must still come out as plain 255.
    EXPECT_EQ(mask.pixel(155, 233).a, 255);
    EXPECT_LT(mask.pixel(80, 80).a, 255) << "its own corner is rounded";
}

TEST_F(AbstractTutorialTest, SetArrowsMovesAddsAndTakesAwayFromTheEnd) {
    auto step = show();
    step->setArrows({{100, 100, 0}, {200, 100, PI}, {300, 100, PI / 2}});
    ASSERT_EQ(step->arrows().size(), 3u);
    // A plain pointer is enough to recognise the arrow later, because each following list has at
    // least one entry and the first arrow is therefore kept.
    const AnimatedArrow* first = step->arrows()[0].get();
    EXPECT_FLOAT_EQ(step->arrows()[1]->rotation(), PI);

    // Arrows are matched by their index: entry 0 moves the existing first arrow, and the two left
    // over are dropped.
    step->setArrows({{-50, 60, PI}});
    ASSERT_EQ(step->arrows().size(), 1u);
    EXPECT_EQ(step->arrows()[0].get(), first) << "the first arrow stays and moves";
    EXPECT_FLOAT_EQ(first->x(), -50);
    EXPECT_FLOAT_EQ(first->y(), 60);
    EXPECT_FLOAT_EQ(first->rotation(), PI);

    step->setArrows({{0, 0, 0}, {10, 10, 0}});
    EXPECT_EQ(step->arrows().size(), 2u);
    EXPECT_EQ(step->arrows()[0].get(), first);
    EXPECT_TRUE(step->arrows()[1]->onStage());
}

TEST_F(AbstractTutorialTest, ATouchThatEndsCompletesTheStepOnceWithItsNextStep) {
    auto step = show("undo");
    // Set after the step is already shown, and still reported: the next key comes from the step,
    // while the step's own key comes from its options.
    step->_nextTutorialKey = "pickCard";
    touch(TouchPhase::Began);
    EXPECT_TRUE(confirmed.empty()) << "only a touch that ends";
    touch(TouchPhase::Ended);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].popup, &ShownStep::CLASS);
    EXPECT_EQ(confirmed[0].nextTutorialKey, "pickCard");
    EXPECT_EQ(confirmed[0].tutorialKey, "undo");
    touch(TouchPhase::Ended);
    EXPECT_EQ(confirmed.size(), 1u) << "a second touch, during the fade, reports nothing";
}

TEST_F(AbstractTutorialTest, AMessageBoxStandsOnItsWholePixelPointAndANewOneJoinsIt) {
    auto step = show();
    auto first = step->addDialogBox("One", 10.7, -20.9);
    ASSERT_NE(first, nullptr);
    // The fraction is cut off towards zero: 10.7 gives 10 and -20.9 gives -20, where rounding down
    // would give -21.
    EXPECT_FLOAT_EQ(first->x(), 10);
    EXPECT_FLOAT_EQ(first->y(), -20);
    auto second = step->addDialogBox("Two", 0, 0, 400);
    // `dialogBox` now answers with the newest box, but the earlier one is not taken away.
    EXPECT_EQ(step->dialogBox(), second);
    EXPECT_TRUE(first->onStage());
}

}  // namespace
}  // namespace rez::test

#include <gtest/gtest.h>

#include "app/mediators/GameScreenMediatorRig.hpp"
#include "platform/ui/ToggleZoneButton.hpp"

namespace rez::test {
namespace {

/// What a player sees after a touch: the table and its mediator on the practice model, drawn frame by frame as the
/// game loop draws them. A touch is handed over at the start of a frame; that same frame must show its effect.
class TouchNextFrameTest : public GameScreenMediatorRig {
protected:
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        GameScreenMediatorRig::SetUp();
        showTable();
        countdownEnds();
        advance(5);
        // Whatever the deal left to draw is drawn.
        DisplayObject::takeSceneChanged();
    }
    /// The next frame, as the loop runs it: the clocks move one frame on; whether anything asks for it to be drawn.
    bool nextFrame() {
        frames.advanceTime(FRAME);
        return DisplayObject::takeSceneChanged();
    }
    /// Whether any pixel inside `area` of the stage differs between two drawn frames.
    static bool differs(const Bitmap& one, const Bitmap& other, const Rect& area) {
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
                if (one.pixel(x, y) != other.pixel(x, y)) return true;
            }
        }
        return false;
    }
};

TEST_F(TouchNextFrameTest, ATouchOnAFreeCardStartsItsFlightInTheVeryNextFrame) {
    // Card 5 is free and plays on the opening card; it lies on top of the other free cards, where the finger meets it.
    card(5).parent()->addChild(card(5).self());
    const Rect resting = card(5).bounds(stage.get());
    const Point where = onScreen(5);
    nextFrame();
    const Bitmap before = drawStage();
    ASSERT_GT(before.width(), 0) << "no GL context";
    nextFrame();
    EXPECT_FALSE(differs(before, drawStage(), resting)) << "the card rests until it is touched";

    tapAt(where);
    ASSERT_TRUE(nextFrame()) << "the frame of the touch is drawn";
    EXPECT_NE(onScreen(5), where) << "the card has left its place";
    EXPECT_TRUE(differs(before, drawStage(), resting)) << "and the screen shows it";
}

TEST_F(TouchNextFrameTest, ATouchOnAButtonChangesItsLookInTheVeryNextFrame) {
    ToggleZoneButton& settings = *table->settingsBtn();
    const Rect face = settings.bounds(stage.get());
    nextFrame();
    const Bitmap before = drawStage();
    ASSERT_GT(before.width(), 0) << "no GL context";

    tap(settings);
    ASSERT_TRUE(nextFrame()) << "the frame of the touch is drawn";
    EXPECT_TRUE(settings.isPressed());
    EXPECT_TRUE(differs(before, drawStage(), face)) << "the pressed button looks pressed";
}

}  // namespace
}  // namespace rez::test

/*
 * Drives a three-state button through simulated touches on a stage and checks its body, its
 * overlay and the number of triggers. The fixture builds new textures, a stage and one fully
 * configured button for each test, because several tests release or resize them. Touches enter
 * through the stage, the button changes its look, and the trigger event is counted by a listener
 * on the stage. Decorations are judged by their parent: the overlay while shown, null otherwise.
 */
#include "platform/ui/Scale3ZoneButton.hpp"

#include <gtest/gtest.h>

#include "engine/core/ReleasePool.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez::test {
namespace {

// Nothing is painted into the bitmap, as these tests look only at sizes, identity and release.
std::shared_ptr<Texture> picture(int width, int height) {
    return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(width, height)));
}

/// A 200-wide button at (100, 100) built the way the standard buttons are: the up look 215 x 64 at (-8, -4), the
/// pressed one 242 x 86 at (-21, -20.5), over a 200 x 56 zone.
class Scale3ZoneButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = std::make_shared<Scale3ZoneButton>(upLook, zoneLook, 200, Point{-8, -4});
        button->setDownState(downLook);
        button->setDownCoords({-21, -20.5f});
        button->setUpWidth(215);
        button->setOverWidth(215);
        button->setDisabledWidth(215);
        button->setDownWidth(242);
        // The up look needs its height written: without one the body would drop to the zone's 56
        // after the first change of state, as the test of written sizes shows.
        button->setDefaultHeight(64);
        button->setDownHeight(86);
        button->setDisabledState(disabledLook);
        button->setPosition(100, 100);
        stage->addChild(button);
        // Listening on the stage rather than on the button also shows that the event travels up to
        // it.
        stage->listen(owner, ButtonEvents::TRIGGERED, [this] { ++triggered; });
    }
    // gtest calls this before it destroys the fixture, so the button, stage and looks are still
    // held while the pool drains.
    void TearDown() override { ReleasePool::drain(); }

    // Points are in stage coordinates. With the button at (100, 100) its zone covers x 100 to 300
    // and y 100 to 156, so (150, 120) is inside and (150, 300) is below it. The clock moves on by
    // 0.1 per call, so no two touches share a time.
    void touch(TouchPhase phase, float x, float y) { stage->processTouch(0, phase, {x, y}, time += 0.1); }
    const Container& overlay() { return button->overlay(); }

    // The look handed to the button shares its texture with this member, which is how the tests
    // can compare it with the body's texture and ask whether it was released.
    Scale3Textures upLook{picture(30, 64), 13, 2};
    Scale3Textures downLook{picture(56, 86), 26, 3};
    Scale3Textures disabledLook{picture(30, 64), 13, 2};
    Scale3Textures zoneLook{picture(14, 56), 6, 2};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 400);
    std::shared_ptr<Scale3ZoneButton> button;
    Owner owner;
    int triggered = 0;
    double time = 0;
};

TEST_F(Scale3ZoneButtonTest, ATapShowsThePressedLookAndTriggersOnce) {
    auto label = std::make_shared<Image>(picture(60, 20));
    auto pressedLabel = std::make_shared<Image>(picture(60, 20));
    button->addUpElement(label);
    button->addDownElement(pressedLabel);
    // The button is up already, so an up element appears at once, without waiting for a change of
    // state.
    EXPECT_EQ(label->parent(), &overlay());

    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(button->body().texture(), downLook.texture);
    EXPECT_FLOAT_EQ(button->body().width(), 242);
    EXPECT_FLOAT_EQ(button->body().height(), 86);
    EXPECT_FLOAT_EQ(button->body().x(), -21);
    EXPECT_FLOAT_EQ(button->body().y(), -20.5f);
    EXPECT_EQ(pressedLabel->parent(), &overlay());
    EXPECT_EQ(label->parent(), nullptr);

    touch(TouchPhase::Ended, 150, 120);
    EXPECT_EQ(triggered, 1);
    EXPECT_FLOAT_EQ(button->body().width(), 215);
    EXPECT_EQ(label->parent(), &overlay());
}

// Once a press has left the zone, coming back does not revive it; only a new Began can start
// another.
TEST_F(Scale3ZoneButtonTest, LeavingTheZoneCancelsThePressForGood) {
    touch(TouchPhase::Began, 150, 120);
    touch(TouchPhase::Moved, 150, 300);
    EXPECT_EQ(button->currentState(), Scale3ZoneButton::UP);
    touch(TouchPhase::Moved, 150, 120);
    EXPECT_EQ(button->currentState(), Scale3ZoneButton::UP);
    touch(TouchPhase::Ended, 150, 120);
    EXPECT_EQ(triggered, 0);

    // This press ends outside without any Moved before it, so the release point itself has to be
    // checked.
    touch(TouchPhase::Began, 150, 120);
    touch(TouchPhase::Ended, 150, 300);
    EXPECT_EQ(triggered, 0);

    // Hovering changes the look with no press under way, and must not trigger.
    touch(TouchPhase::Hover, 150, 120);
    EXPECT_EQ(button->currentState(), Scale3ZoneButton::OVER);
    touch(TouchPhase::Hover, 500, 300);
    EXPECT_EQ(button->currentState(), Scale3ZoneButton::UP);
    EXPECT_EQ(triggered, 0);
}

TEST_F(Scale3ZoneButtonTest, ADisabledButtonShowsItsOwnLookAndIgnoresTouches) {
    auto grey = std::make_shared<Image>(picture(60, 20));
    // Added while the button is up; the change of look made by setEnabled is what puts it in the
    // overlay.
    button->addDisabledElement(grey);
    button->setEnabled(false);
    EXPECT_EQ(button->body().texture(), disabledLook.texture);
    EXPECT_FLOAT_EQ(button->body().width(), 215);
    EXPECT_EQ(grey->parent(), &overlay());
    touch(TouchPhase::Began, 150, 120);
    touch(TouchPhase::Ended, 150, 120);
    EXPECT_EQ(triggered, 0);
    button->setDisabledWidth(230);
    EXPECT_FLOAT_EQ(button->body().width(), 230);  // written while disabled: at once
    button->setEnabled(true);
    EXPECT_EQ(button->body().texture(), upLook.texture);
    EXPECT_EQ(grey->parent(), nullptr);
    button->setDisabledWidth(240);
    EXPECT_FLOAT_EQ(button->body().width(), 215);  // written while up: kept for later
}

// Decorations may take up 0.9 of the narrowest state width before the button grows. The 150-wide
// one is under 193.5, so nothing moves.
TEST_F(Scale3ZoneButtonTest, AWideDecorationWidensTheButtonAboutItsMiddle) {
    auto narrow = std::make_shared<Image>(picture(150, 20));
    button->addDefaultElement(narrow);
    EXPECT_FLOAT_EQ(button->width(), 200);
    EXPECT_FLOAT_EQ(button->x(), 100);

    // 0.9 of the narrowest state width (215) is 193.5: 16.5 too many.
    auto wide = std::make_shared<Image>(picture(210, 20));
    wide->setX(43);
    button->addDefaultElement(wide);
    // The excess of 16.5 is added to the zone (200 to 216.5) and to the up width (215 to 231.5),
    // and x moves left by half of it, 100 - 8.25 = 91.75, so the middle stays put.
    EXPECT_FLOAT_EQ(button->width(), 216.5f);
    EXPECT_FLOAT_EQ(button->body().width(), 231.5f);
    EXPECT_FLOAT_EQ(button->x(), 91.75f);
    // The decoration's x grows in proportion to the body: 43 becomes about 46.3.
    EXPECT_FLOAT_EQ(wide->x(), 43.0f / 215 * 231.5f);
    touch(TouchPhase::Began, 150, 120);
    // The pressed width has grown by the same 16.5, from 242.
    EXPECT_FLOAT_EQ(button->body().width(), 258.5f);
    EXPECT_EQ(wide->parent(), &overlay());  // a default decoration stands in every state
}

TEST_F(Scale3ZoneButtonTest, SizesReachTheBodyAsTheyAreWritten) {
    auto fresh = std::make_shared<Scale3ZoneButton>(upLook, zoneLook, 120);
    EXPECT_FLOAT_EQ(fresh->body().height(), 64);  // the textures' height until the first change
    EXPECT_FLOAT_EQ(fresh->height(), 56);
    // Switching off and on again is used only to force a change of state.
    fresh->setEnabled(false);
    fresh->setEnabled(true);
    EXPECT_FLOAT_EQ(fresh->body().height(), 56);  // then the zone's
    fresh->setDefaultWidth(150);
    EXPECT_FLOAT_EQ(fresh->body().width(), 150);
    // The zone keeps its own width: a default width resizes the body alone.
    EXPECT_FLOAT_EQ(fresh->width(), 120);
    // This button shares upLook with the fixture's button, and disposing it releases that texture,
    // so it comes last.
    fresh->dispose();
}

TEST_F(Scale3ZoneButtonTest, DecorationsAreClearedAndDisposedAsAsked) {
    auto label = std::make_shared<Image>(picture(60, 20));
    button->addDefaultElement(label);
    // A default element is listed for each state; this takes it off the pressed list alone.
    button->clearElements(Scale3ZoneButton::DOWN);
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(label->parent(), nullptr);
    touch(TouchPhase::Ended, 150, 120);
    button->clearElements();
    EXPECT_EQ(label->parent(), &overlay());  // still shown until the look changes
    touch(TouchPhase::Began, 150, 120);
    EXPECT_EQ(label->parent(), nullptr);
    touch(TouchPhase::Ended, 150, 120);

    auto first = std::make_shared<Image>(picture(60, 20));
    button->addDefaultElement(first);
    // Unlike clearElements, this works at once: the texture is released and the element leaves the
    // overlay without a change of look.
    button->disposeElements();
    EXPECT_TRUE(first->texture()->released());
    EXPECT_EQ(first->parent(), nullptr);
    auto second = std::make_shared<Image>(picture(60, 20));
    button->addUpElement(second);
    touch(TouchPhase::Began, 150, 120);
    touch(TouchPhase::Ended, 150, 120);
    // Pressing and releasing rebuilds the overlay, so a disposed element left in a list would show
    // up here as an extra child. The assertion also stops the test before childAt could read an
    // empty overlay.
    ASSERT_EQ(overlay().numChildren(), 1u);
    EXPECT_EQ(overlay().childAt(0), second.get());
}

TEST_F(Scale3ZoneButtonTest, DisposingReleasesItsLooksAndDecorationsButNotTheZone) {
    auto label = std::make_shared<Image>(picture(60, 20));
    button->addDefaultElement(label);
    button->dispose();
    EXPECT_TRUE(upLook.texture->released());
    EXPECT_TRUE(downLook.texture->released());
    EXPECT_TRUE(disabledLook.texture->released());
    EXPECT_TRUE(label->texture()->released());
    EXPECT_TRUE(label->disposed());
    // The zone's texture is left to its owner, so other buttons can go on using it.
    EXPECT_FALSE(zoneLook.texture->released());
    // An up look without a texture is refused by the constructor.
    EXPECT_THROW(Scale3ZoneButton({}, zoneLook, 10), std::invalid_argument);
}

}  // namespace
}  // namespace rez::test

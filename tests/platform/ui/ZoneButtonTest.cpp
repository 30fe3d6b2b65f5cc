/*
 * Drives three kinds of button through a stage with made-up touches and a clock moved by hand,
 * then compares the reports that arrive and the picture that is shown. A test calls make() to put
 * one button on the stage, touch() to send a finger phase through the stage, and advance() to let
 * the animated kind play on. Reports are gathered by one listener on the stage into a shared list,
 * which make() empties. Pictures are compared by pointer, so the textures must stay separate
 * objects even where their sizes agree.
 */
#include "platform/ui/ZoneButton.hpp"

#include <gtest/gtest.h>

#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"
#include "engine/image/Bitmap.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/ToggleZoneButton.hpp"

namespace rez::test {
namespace {

std::shared_ptr<Texture> picture(int width, int height) {
    return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(width, height)));
}

// A failure in the table test prints the kind as its number: 0 Zone, 1 Toggle, 2 Animated.
enum class Kind { Zone, Toggle, Animated };

/// One button of a kind at (100, 100): a 40 x 20 zone, enlarged to 60 x 30 about its middle, so that it
/// reaches from (90, 95) to (150, 125) on the stage.
class ZoneButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Listening on the stage instead of on a button lets this one listener serve whichever
        // button make() puts there later.
        stage->listen(owner, ButtonEvents::TRIGGERED, [this] { events.emplace_back("triggered"); });
    }
    void TearDown() override { ReleasePool::drain(); }

    // The earlier button leaves the stage before the next is built, so two never share the spot
    // and both take the touch.
    void make(Kind kind) {
        if (button) button->removeFromParent(true);
        switch (kind) {
            case Kind::Zone: button = std::make_shared<ZoneButton>(up, zone); break;
            case Kind::Toggle: button = std::make_shared<ToggleZoneButton>(up, off, zone); break;
            case Kind::Animated: button = std::make_shared<AnimatedZoneButton>(up, zone, clock); break;
        }
        button->setDownState(down);
        button->setOverState(over);
        button->setDisabledState(disabled);
        button->setName("settings");
        button->setPosition(100, 100);
        stage->addChild(button);
        // Cleared last, so that nothing reported during the swap or the set-up is counted against
        // the test.
        events.clear();
    }
    // The first argument stays 0, so successive phases belong to one finger, and the time grows by
    // 0.01 with each call, so no two touches fall on the same moment.
    void touch(TouchPhase phase, float x, float y) { stage->processTouch(0, phase, {x, y}, time += 0.01); }
    // Steps of 0.01 let an animation pass through its middle frames instead of jumping to the end.
    // The slack of 1e-9 absorbs rounding in the sum: 0.06 takes six steps, where a sum falling
    // just short of it would otherwise add a seventh.
    void advance(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += 0.01) clock.advanceTime(0.01);
    }
    // The cast is unchecked and relies on the button keeping its picture as its first child.
    const Image& body() const { return static_cast<const Image&>(*button->childAt(0)); }

    // The down picture alone differs in size, 36 x 18, so a width can also tell whether it is the
    // one shown.
    std::shared_ptr<Texture> up = picture(40, 20), over = picture(40, 20), down = picture(36, 18), disabled = picture(40, 20),
                             off = picture(40, 20), zone = picture(40, 20);
    // Declared before the button, and therefore destroyed after it, because the animated kind is
    // built with this clock.
    FrameClock clock;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::shared_ptr<ZoneButton> button;
    Owner owner;
    std::vector<std::string> events;
    double time = 0;
};

TEST_F(ZoneButtonTest, EachKindReportsThePressesItShould) {
    struct Case {
        const char* sequence;
        std::vector<std::pair<TouchPhase, Point>> touches;
        int zone, toggle, animated;  // reports of each kind
    };
    // The picture ends at x = 140 and the enlarged zone at 150, so 148 is off the picture but
    // still a hit, while (300, 300) misses both. The toggle differs from the others in one row: it
    // reports a release wherever the finger ends.
    const std::vector<Case> cases = {
        {"tap inside", {{TouchPhase::Began, {110, 110}}, {TouchPhase::Ended, {110, 110}}}, 1, 1, 1},
        {"release a quarter beyond the edge",
         {{TouchPhase::Began, {110, 110}}, {TouchPhase::Moved, {148, 110}}, {TouchPhase::Ended, {148, 110}}},
         1,
         1,
         1},
        {"slide out, release outside",
         {{TouchPhase::Began, {110, 110}}, {TouchPhase::Moved, {300, 300}}, {TouchPhase::Ended, {300, 300}}},
         0,
         1,
         0},
        {"slide out and back in, release inside",
         {{TouchPhase::Began, {110, 110}},
          {TouchPhase::Moved, {300, 300}},
          {TouchPhase::Moved, {112, 112}},
          {TouchPhase::Ended, {112, 112}}},
         1,
         1,
         1},
        {"hover, then leave", {{TouchPhase::Hover, {110, 110}}, {TouchPhase::Hover, {300, 300}}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (Kind kind : {Kind::Zone, Kind::Toggle, Kind::Animated}) {
            make(kind);
            for (const auto& [phase, at] : c.touches) touch(phase, at.x, at.y);
            // The animated kind reports after its animation, so the count may be read only once
            // that has had time to finish.
            advance(0.2);
            const int expected = kind == Kind::Zone ? c.zone : kind == Kind::Toggle ? c.toggle : c.animated;
            EXPECT_EQ(static_cast<int>(events.size()), expected) << c.sequence << ", kind " << static_cast<int>(kind);
            EXPECT_EQ(button->currentState(), ZoneButton::UP) << c.sequence;
            // The same touches run again on the disabled button. The list is not cleared in
            // between, so the count must stay at the earlier figure, not drop to zero.
            button->setEnabled(false);
            for (const auto& [phase, at] : c.touches) touch(phase, at.x, at.y);
            advance(0.2);
            EXPECT_EQ(static_cast<int>(events.size()), expected) << c.sequence << " while disabled";
            EXPECT_EQ(body().texture(), disabled) << c.sequence;
        }
    }
}

TEST_F(ZoneButtonTest, ThePressedLookKeepsTheFingerUntilItEnds) {
    make(Kind::Zone);
    touch(TouchPhase::Began, 110, 110);
    EXPECT_EQ(body().texture(), down);
    // The body takes the size of the texture it shows, 36 instead of 40.
    EXPECT_FLOAT_EQ(body().width(), 36);
    // Sliding off does not bring back the up picture; that waits for the touch to end.
    touch(TouchPhase::Moved, 300, 300);
    EXPECT_EQ(body().texture(), down);
    touch(TouchPhase::Ended, 300, 300);
    EXPECT_EQ(body().texture(), up);
    touch(TouchPhase::Hover, 110, 110);
    EXPECT_EQ(body().texture(), over);
}

TEST_F(ZoneButtonTest, PositionsFollowTheirState) {
    make(Kind::Zone);
    touch(TouchPhase::Began, 110, 110);
    // The button is down, so a position for the up state is stored without moving the body, while
    // the down position below moves it at once.
    button->setUpCoords({-6, -6});
    EXPECT_FLOAT_EQ(body().x(), 0);
    button->setDownCoords({-17, -17});
    EXPECT_FLOAT_EQ(body().x(), -17);
    button->setDefaultCoords(Point{3, 4});
    EXPECT_FLOAT_EQ(body().x(), 3);  // at once, although the button is down
    touch(TouchPhase::Ended, 110, 110);
    // Back in the up state the body stands at 4 and not at -6: the default position has replaced
    // the one set for up.
    EXPECT_FLOAT_EQ(body().y(), 4);
    EXPECT_FLOAT_EQ(button->width(), 40);  // the body's, not the enlarged zone's
}

TEST_F(ZoneButtonTest, AnEndedTouchWhileAlreadyUpReportsOnlyFromThePlainKind) {
    for (Kind kind : {Kind::Zone, Kind::Animated}) {
        make(kind);
        touch(TouchPhase::Began, 110, 110);
        // Forces the state back while the finger still rests on the button. The plain kind goes by
        // the ended touch and reports anyway; the animated kind has no press left to release and
        // stays silent.
        button->setCurrentState(ZoneButton::UP);
        touch(TouchPhase::Ended, 110, 110);
        advance(0.2);
        EXPECT_EQ(events.size(), kind == Kind::Zone ? 1u : 0u);
    }
}

TEST_F(ZoneButtonTest, ATogglesPressFlipsItsSideAndTellsTheNewOne) {
    auto toggle = std::make_shared<ToggleZoneButton>(up, off, zone);
    toggle->setName("settings");
    toggle->setPosition(100, 100);
    stage->addChild(toggle);
    std::vector<ToggleTriggered> told;
    stage->listen(owner, ButtonEvents::TOGGLE_TRIGGERED, [&](const ToggleTriggered& data) { told.push_back(data); });
    const auto& shown = static_cast<const Image&>(*toggle->childAt(0));
    EXPECT_EQ(shown.texture(), up);  // a new toggle shows the on side until its side is written
    toggle->setIsPressed(false);
    EXPECT_EQ(shown.texture(), off);

    auto ignored = picture(40, 20);
    toggle->setIsPressed(true);
    toggle->setUpOffState(ignored);  // on the on side: not taken
    touch(TouchPhase::Began, 110, 110);
    // Ends far outside the zone and still flips the toggle from on to off. The data carries the
    // side after the flip, hence false.
    touch(TouchPhase::Ended, 300, 300);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].isPressed);
    EXPECT_EQ(told[0].name, "settings");
    // Seeing `off` here, and not `ignored`, is what proves that the earlier setUpOffState() call
    // had no effect.
    EXPECT_EQ(shown.texture(), off);
    EXPECT_EQ(toggle->currentState(), ZoneButton::UP);
}

TEST_F(ZoneButtonTest, AnAnimatedPressIsReportedOnceItsReleaseHasPlayed) {
    make(Kind::Animated);
    touch(TouchPhase::Began, 110, 110);
    advance(0.06);
    const auto& overlay = *button->childAt(2);
    // By 0.06 the press has played out and the overlay has shrunk to 0.8. The release then needs
    // more than 0.04 and at most 0.06 to bring it back to 1.
    EXPECT_NEAR(overlay.scaleX(), 0.8, 1e-6);
    touch(TouchPhase::Ended, 110, 110);
    advance(0.04);
    EXPECT_TRUE(events.empty());
    advance(0.02);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NEAR(overlay.scaleX(), 1, 1e-6);

    // Lifted before the press had played out: reported a press and a release later.
    touch(TouchPhase::Began, 110, 110);
    // Only part of the press has played at the lift. The rest of it runs first and the release
    // after it, so the report falls between 0.07 and 0.09 after the lift, later than in the first
    // round.
    advance(0.02);
    touch(TouchPhase::Ended, 110, 110);
    advance(0.07);
    EXPECT_EQ(events.size(), 1u);
    advance(0.02);
    EXPECT_EQ(events.size(), 2u);

    // Disposed during its release: the report goes with it.
    touch(TouchPhase::Began, 110, 110);
    advance(0.06);
    touch(TouchPhase::Ended, 110, 110);
    button->removeFromParent(true);
    advance(0.2);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ZoneButtonTest, DisposingReleasesEveryTextureOnceAndHandsDecorationsBack) {
    make(Kind::Zone);
    auto badge = std::make_shared<Image>(picture(10, 10));
    button->addElement(badge);
    // The zone texture now serves as the over picture too, so disposal meets it twice and must
    // cope with that.
    button->setOverState(zone);  // one texture in two roles
    button->dispose();
    for (const auto& texture : {up, zone, down, disabled}) EXPECT_TRUE(texture->released());
    // The decoration's texture goes with the button, but the decoration itself comes back detached
    // and undisposed, so whoever holds it still has to dispose it.
    EXPECT_TRUE(badge->texture()->released());
    EXPECT_EQ(badge->parent(), nullptr);
    EXPECT_FALSE(badge->disposed());
    EXPECT_THROW(ZoneButton(nullptr, zone), std::invalid_argument);
}

}  // namespace
}  // namespace rez::test

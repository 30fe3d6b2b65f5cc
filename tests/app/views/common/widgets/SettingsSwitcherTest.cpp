/*
 * Taps a switcher on a stage, steps the frames and checks where its bar stands, what state it
 * holds and what it reports. The track is its first child and the bar its second, and the bar
 * rests at 24 when off and at the track's width less 24 when on. A tap changes the state and
 * reports it on release, and the bar then needs up to 0.2 s to catch up. A state written from code
 * gives no report.
 */
#include "app/views/common/widgets/SettingsSwitcher.hpp"

#include "app/views/ViewRig.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/ui/MaskedSprite.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views::SettingsPopup";

/// Switchers on the stage, with the game's run-time captions and the settings atlas; each report is kept.
class SettingsSwitcherTest : public ViewRig {
protected:
    void SetUp() override {
        // The scale factor is shared by all factories, so it is read before the base set-up and
        // put back after the base tear-down; a change made in between would otherwise reach the
        // next test.
        savedScale = TextsFactory::scaleFactor();
        ViewRig::SetUp();
        texts.generateAtlases();
        assets.atlases["settings-assets"] = shippedAtlas("settings-assets");
        assets.present.insert("settings-assets");
    }
    void TearDown() override {
        ViewRig::TearDown();
        TextsFactory().setScaleFactor(savedScale);
    }
    void wire() override {
        container.add(app);
        container.add("TextsFactory", texts);
    }

    std::shared_ptr<SettingsSwitcher> place(float x = 400, float y = 300) {
        auto switcher = std::make_shared<SettingsSwitcher>(TOKEN);
        switcher->setPosition(x, y);
        switcher->listen(watcher, SettingsSwitcher::TRIGGERED,
                         [this](const SwitcherTriggered& triggered) { reports.push_back(triggered.isPressed); });
        stage->addChild(switcher);
        return switcher;
    }
    // Touches have their own clock, 0.01 s further on for each one, so a release is later than its
    // press even though advance() was not called.
    void touch(TouchPhase phase, Point at) { stage->processTouch(0, phase, at, time += 0.01); }
    void tap(Point at, Point releasedAt) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, releasedAt);
    }
    static const DisplayObject& bar(const SettingsSwitcher& switcher) { return *switcher.childAt(1); }
    static float track(const SettingsSwitcher& switcher) { return static_cast<const Container&>(*switcher.childAt(0)).width(); }

    NativeApp app;
    TextsFactory texts;
    double savedScale = 0;
    double time = 0;
    Owner watcher;
    std::vector<bool> reports;
};

TEST_F(SettingsSwitcherTest, ATapSlidesTheBarOverAndReportsTheNewStateAtOnce) {
    auto switcher = place();
    const float width = track(*switcher);
    EXPECT_FLOAT_EQ(bar(*switcher).x(), 24) << "off, over the word on, until told otherwise";
    const auto& words = static_cast<const Container&>(*switcher->childAt(0));
    EXPECT_FLOAT_EQ(words.childAt(1)->x(), width / 4);
    EXPECT_FLOAT_EQ(words.childAt(2)->x(), width * 3 / 4);

    tap({400, 300}, {400, 300});
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(switcher->isPressed());
    advance(0.1);
    EXPECT_GT(bar(*switcher).x(), 24);
    EXPECT_LT(bar(*switcher).x(), width - 24) << "still sliding";
    advance(0.1);
    // A slide ends on a whole pixel, while a written state does not round: on a track 225.5 wide
    // the slide stops at 201 and the jump at 201.5.
    EXPECT_FLOAT_EQ(bar(*switcher).x(), std::trunc(width - 24));

    // Released far away it still counts; a second tap during the slide turns it back from where the bar is.
    tap({400, 300}, {1500, 900});
    advance(0.05);
    const float midway = bar(*switcher).x();
    tap({400, 300}, {400, 300});
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
    advance(0.05);
    EXPECT_GT(bar(*switcher).x(), midway);
    advance(0.2);
    EXPECT_FLOAT_EQ(bar(*switcher).x(), std::trunc(width - 24));
}

TEST_F(SettingsSwitcherTest, TheStateWrittenDuringASlideLeavesTheBarToTheSlide) {
    auto switcher = place();
    const float width = track(*switcher);
    switcher->setIsPressed(true);
    EXPECT_FLOAT_EQ(bar(*switcher).x(), width - 24) << "a jump while nothing slides";
    tap({400, 300}, {400, 300});
    // The tap has just turned the state off and sent the bar towards 24. Writing true now changes
    // the state alone, so the bar still ends at 24 while isPressed() is true.
    switcher->setIsPressed(true);
    advance(0.3);
    EXPECT_TRUE(switcher->isPressed());
    EXPECT_FLOAT_EQ(bar(*switcher).x(), 24) << "where the slide was going";
    touch(TouchPhase::Hover, {400, 300});
    touch(TouchPhase::Began, {400, 300});
    // The one report is the tap's; the two writes, the hover and the unreleased press added none.
    EXPECT_EQ(reports.size(), 1U) << "no report before the release";

    switcher->removeFromParent(true);
    EXPECT_TRUE(frames.idle()) << "no slide left behind";
}

// Both states over a settings panel's purple, and a stripe seen through a round mask, into
// build/test/showcase/settings-switcher.png.
TEST_F(SettingsSwitcherTest, Picture) {
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x5A2D91));
    place(400, 300);
    place(400, 420)->setIsPressed(true);

    auto masked = std::make_shared<MaskedSprite>();
    masked->setPosition(700, 250);
    masked->addChild(std::make_shared<Quad>(200, 80, 0xF6C23C));
    masked->addChild(std::make_shared<Quad>(200, 80, 0x5DB82A)).setY(80);
    auto mask = std::make_shared<Image>(permanent().texture("guest-userpic"));
    mask->setPosition(20, 0);
    masked->setMask(mask);
    // Refreshed only once the stripe's parts and the mask are in place, as the texture is made
    // from both.
    masked->refreshRenderTextures();
    stage->addChild(masked);
    picture("settings-switcher");
}

}  // namespace
}  // namespace rez::test

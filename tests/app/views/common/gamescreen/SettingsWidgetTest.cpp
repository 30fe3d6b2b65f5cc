/*
 * Puts the settings panel on a stage to check its switches, resign button and placing, then draws
 * it on three screens. The switches take their state from the shared `sounds` flags, so a test
 * sets those before it opens the panel. A tap travels the other way: it leads to a mute event, and
 * the listeners from `SetUp` append the requested value to `soundMutes` or `musicMutes`.
 */
#include "app/views/common/gamescreen/SettingsWidget.hpp"

#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ButtonStates.hpp"

namespace rez::test {
namespace {

constexpr std::string_view TABLE_TOKEN = "app.views.common.gamescreen::GameTableView";

class SettingsWidgetTest : public MatchDialogRig {
protected:
    void SetUp() override {
        MatchDialogRig::SetUp();
        // The lists keep the requests in order, so comparing a whole list also catches a second
        // event from one tap.
        events.listen(watcher, PlatformEvent::MUTE_SOUND,
                      [this](const MuteChange& change) { soundMutes.push_back(change.mute); });
        events.listen(watcher, PlatformEvent::MUTE_MUSIC,
                      [this](const MuteChange& change) { musicMutes.push_back(change.mute); });
    }
    std::shared_ptr<SettingsWidget> open(std::shared_ptr<SettingsWidget> panel = nullptr) {
        if (!panel) panel = std::make_shared<SettingsWidget>(std::string(TABLE_TOKEN));
        panel->setPosition(100, static_cast<float>(screenHeight) - 100);
        stage->addChild(panel);
        return panel;
    }

    std::vector<bool> soundMutes;
    std::vector<bool> musicMutes;
};

TEST_F(SettingsWidgetTest, TheSwitchesStartFromTheSoundsAndAskForTheOppositeOfTheirNewState) {
    sounds.effectsMuted = true;
    sounds.musicMuted = false;
    auto panel = open();
    ASSERT_TRUE(panel->soundSwitcher() && panel->musicSwitcher());
    EXPECT_FALSE(panel->soundSwitcher()->isPressed());
    EXPECT_TRUE(panel->musicSwitcher()->isPressed());

    // A switch is pressed while its sound is heard. Effects start muted, so the tap asks for mute
    // false; music starts audible, so its tap asks for mute true.
    tap(*panel->soundSwitcher());
    tap(*panel->musicSwitcher());
    EXPECT_EQ(soundMutes, std::vector<bool>{false}) << "sound switched on";
    EXPECT_EQ(musicMutes, std::vector<bool>{true}) << "music switched off";
}

TEST_F(SettingsWidgetTest, OpenedAgainItShowsTheSoundsAsTheyAreNow) {
    auto panel = open();
    EXPECT_TRUE(panel->soundSwitcher()->isPressed());
    panel->removeFromParent();
    // The sound controller muted both in the meantime.
    sounds.effectsMuted = true;
    sounds.musicMuted = true;
    open(panel);
    EXPECT_FALSE(panel->soundSwitcher()->isPressed());
    EXPECT_FALSE(panel->musicSwitcher()->isPressed());

    tap(*panel->musicSwitcher());
    EXPECT_EQ(musicMutes, std::vector<bool>{false}) << "one report a tap, from the switch of this opening";
}

TEST_F(SettingsWidgetTest, ADisabledResignButtonIgnoresPressesAndTheRestAreHeardAbove) {
    auto panel = open();
    int resigns = 0;
    // The listener sits on the panel, so the count moves only if the button's event bubbles up.
    // The target check leaves out triggers from other buttons.
    panel->listen(watcher, ButtonEvents::TRIGGERED, [&resigns, &panel](const NoPayload&, EventContext& context) {
        if (context.target() == panel->resignBtn().get()) ++resigns;
    });
    ASSERT_TRUE(panel->resignBtn());
    panel->resignBtn()->setEnabled(false);
    tap(*panel->resignBtn());
    EXPECT_EQ(resigns, 0);
    panel->resignBtn()->setEnabled(true);
    tap(*panel->resignBtn());
    EXPECT_EQ(resigns, 1);
}

TEST_F(SettingsWidgetTest, ItStandsOnTheBottomLeftCornerOfItsBackground) {
    auto panel = open();
    // The y axis points down, so the lower edge is y plus height, and it has to meet the position
    // that `open` gave.
    const Rect bounds = panel->bounds(stage.get());
    EXPECT_NEAR(bounds.x, 100, 1);
    EXPECT_NEAR(bounds.y + bounds.height, screenHeight - 100, 6) << "its shadow may reach a little lower";
    EXPECT_LT(panel->resignBtn()->bounds(stage.get()).y, panel->soundSwitcher()->bounds(stage.get()).y);
}

class SettingsWidgetPicture : public MatchDialogPictures {};

// The panel above the table's corner, effects on and music off, into build/test/showcase/match-settings-<screen>.png.
TEST_P(SettingsWidgetPicture, Picture) {
    table(false);
    sounds.musicMuted = true;
    auto panel = std::make_shared<SettingsWidget>(std::string(TABLE_TOKEN));
    // Both offsets follow the scale factor: at 2 the corner lies 40 pixels from the left and 180
    // above the bottom.
    panel->setPosition(static_cast<float>(20 * environment->scaleFactor()),
                       static_cast<float>(screenHeight - 90 * environment->scaleFactor()));
    stage->addChild(panel);
    picture(shot("match-settings"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsWidgetPicture, ::testing::Values(TABLET_SCREEN, SQUARER_TABLET_SCREEN, PHONE_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test

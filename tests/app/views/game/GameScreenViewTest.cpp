/*
 * Drives a PhoneGameScreenView on a 1920 x 1080 stage through taps and simulated time, and checks
 * its layers, touch reporting, button pulses, banners and settings button. The fixture builds a
 * table before each test; a test that needs another match mode or more assets takes that table off
 * the stage, changes the shared rig state and builds a second one. Card taps come back through the
 * stage listeners of GameTableRig, which collect the ids in layoutTouches and pileTouches. The
 * steps passed to advance() add up to the times at which an animation is checked.
 */
#include "app/views/game/GameScreenView.hpp"

#include "app/views/common/gamescreen/CountDownWidget.hpp"

#include <cmath>

#include "app/animations/StreakNotification.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "app/views/game/GameTableRig.hpp"
#include "app/views/game/TableCelebrations.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/ui/ToggleZoneButton.hpp"

namespace rez::test {
namespace {

class GameScreenViewTest : public GameTableRig {
protected:
    void SetUp() override {
        GameTableRig::SetUp();
        buildTable();
    }
    // Reads through the current table, so after a second buildTable() it gives the new scene; a
    // reference kept from an earlier call would still point into the old table.
    const TableScene& scene() const { return table->scene(); }
};

TEST_F(GameScreenViewTest, TheTableStartsHiddenOverItsBackgroundWithTheLayersInTheirOrder) {
    ASSERT_TRUE(table->background());
    EXPECT_EQ(table->childAt(0), table->background().get());
    EXPECT_FLOAT_EQ(table->background()->x(), 960);
    EXPECT_FLOAT_EQ(table->background()->y(), 540);
    EXPECT_GE(table->background()->width(), 1920);
    EXPECT_FALSE(table->background()->touchable());

    const Container& game = *scene().gameHolder;
    EXPECT_EQ(game.parent(), table.get());
    EXPECT_FALSE(game.visible());
    const auto layout = game.childIndex(scene().layoutHolder.get());
    const auto pile = game.childIndex(scene().pileHolder.get());
    const auto motions = game.childIndex(scene().motionsLayer.get());
    ASSERT_TRUE(layout && pile && motions);
    EXPECT_LT(*layout, *pile);
    EXPECT_LT(*pile, *motions);
    EXPECT_FLOAT_EQ(scene().layoutHolder->x(), 960);
    EXPECT_FLOAT_EQ(scene().motionsLayer->y(), 540);
    EXPECT_FALSE(scene().motionsLayer->touchable());
    EXPECT_FALSE(table->playing());

    table->setGameHolderVisible(true);
    EXPECT_TRUE(game.visible());
}

TEST_F(GameScreenViewTest, TapsOnFreeCardsAreReportedOnlyWhileTheTableIsPlayed) {
    // Pile ids run from 100, bottom first: 100 and 101 form the draw pile and 102 is the open
    // card. Layout card 1 is free, and card 2 counts as blocked through the id 7, though no such
    // card is dealt.
    dealt(spreadOf({"h-1", "c-7", "d-4"}, {placed(1, "h-5", -200, -60), placed(2, "c-6", 200, -60, {7})}));
    table->setGameHolderVisible(true);
    tapCard(1);
    tapCard(101);
    EXPECT_TRUE(layoutTouches.empty()) << "the modal mode reports nothing";
    EXPECT_TRUE(pileTouches.empty());

    table->addListeners();
    table->addListeners();
    tapCard(1);
    EXPECT_EQ(layoutTouches, std::vector<int>{1}) << "once, however often the mode was asked for";
    tapCard(2);
    tapCard(102);
    EXPECT_EQ(layoutTouches, std::vector<int>{1}) << "neither a blocked card nor the open pile";
    tapCard(101);
    EXPECT_EQ(pileTouches, std::vector<int>{101});
    // The point is 4 pixels inside the left edge of card 100, on the strip that card 101, fanned
    // out to the right, does not cover. It hits the lower card and must add no entry.
    tapAt({onScreen(100).x - scene().cardWidth / 2 + 4, onScreen(100).y});
    EXPECT_EQ(pileTouches, std::vector<int>{101}) << "only the top of the draw pile, even beside it";

    // A touch that begins on a free card and ends off it still reports the card.
    stage->processTouch(1, TouchPhase::Began, onScreen(1), 0);
    stage->processTouch(1, TouchPhase::Ended, {5, 5}, 0.2);
    EXPECT_EQ(layoutTouches, (std::vector<int>{1, 1}));

    table->removeListeners();
    tapCard(1);
    EXPECT_EQ(layoutTouches.size(), 2u);
}

TEST_F(GameScreenViewTest, APracticeTableLeavesTheOpponentOutUntilItIsAskedForAndItsPictureUntouchable) {
    // buildTable() inserts at index 0, so the first table, if left on the stage, would lie above
    // the new one. The mode is set before the build because the opponent's widget must be left out
    // from the start.
    stage->removeChild(table.get());
    match.mode = "single";
    buildTable();
    const auto& own = table->userProfileDisplay();
    const auto& opponent = table->opponentProfileDisplay();
    EXPECT_EQ(opponent->parent(), nullptr);
    table->setPlayersWidgetsVisible(true);
    EXPECT_TRUE(opponent->visible()) << "out of the view, it is still shown or hidden with the player's";

    table->addOpponentProfileWidget();
    table->addOpponentProfileWidget();
    ASSERT_EQ(opponent->parent(), table.get());
    EXPECT_EQ(table->childIndex(opponent.get()).value() + 1, table->childIndex(scene().gameHolder.get()).value())
        << "once, directly below the game layer";
    own->setAvatar(player("/face.png", 3));
    opponent->setAvatar(player("/other.png", 5));
    table->addListeners();
    EXPECT_TRUE(own->userAvatar()->touchable());
    EXPECT_FALSE(opponent->userAvatar()->touchable()) << "only a live opponent's picture opens its panel";
    table->removeListeners();
    EXPECT_FALSE(own->userAvatar()->touchable());
}

// A count of 0 starts nothing, 1 gives a single cycle and -1 runs on without end. In a cycle the
// button reaches 1.2 at 0.3 s, the glow its full alpha at 0.6 s, both are back at 1.2 s, and a
// rest fills the time to 1.4 s.
TEST_F(GameScreenViewTest, APulseLoopRunsItsCyclesOrUntilTheTableGoes) {
    auto button = std::make_shared<Quad>(40, 40);
    auto glow = std::make_shared<Quad>(60, 60);
    glow->setVisible(false);
    table->addChild(button);
    table->addChild(glow);

    table->animateButtonLoop(*button, *glow, 0);
    advance(0.5);
    EXPECT_FALSE(glow->visible());
    EXPECT_FLOAT_EQ(button->scaleX(), 1);

    table->animateButtonLoop(*button, *glow, 1);
    EXPECT_TRUE(glow->visible());
    advance(0.3);
    EXPECT_NEAR(button->scaleX(), 1.2, 1e-4);
    advance(0.3);
    EXPECT_NEAR(glow->alpha(), TableCelebrations::GLOW_ALPHA, 1e-4);
    advance(0.6);
    EXPECT_NEAR(button->scaleX(), 1, 1e-4);
    EXPECT_NEAR(glow->alpha(), 0, 1e-4);
    advance(1);
    EXPECT_FALSE(frames.hasAnimationsOf(button.get())) << "one cycle of 1.4 s";
    EXPECT_TRUE(glow->visible()) << "the glow stays, at alpha 0";

    table->animateButtonLoop(*button, *glow, -1);
    advance(14);
    float highest = 0;
    // Thirty steps of 0.05 s cover 1.5 s, more than one cycle, so a sample falls close to the peak
    // of 1.2. The limit of 1.15 allows for the gap between samples.
    for (int frame = 0; frame < 30; ++frame) {
        advance(0.05);
        highest = std::max(highest, button->scaleX());
    }
    EXPECT_GT(highest, 1.15f) << "ten cycles on, it still pulses";
    stage->removeChild(table.get());
    // At 15.5 s the loop is 0.1 s into its twelfth cycle, with the button still growing. Three
    // seconds later a loop that ran on would be about 0.3 s into a cycle, near 1.2, so an
    // unchanged scale shows that removing the table stopped it.
    const float scale = button->scaleX();
    advance(3);
    EXPECT_FLOAT_EQ(button->scaleX(), scale);
}

TEST_F(GameScreenViewTest, TheEndGameBannerSlidesInBeforeItCountsAndOutAtOnce) {
    table->hideEndGameTimer();
    EXPECT_FALSE(table->endGameBanner().widget()) << "a hide before any show does nothing";

    table->showEndGameTimer(20);
    const auto banner = table->endGameBanner().widget();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->parent(), table.get());
    EXPECT_EQ(table->childAt(table->numChildren() - 1), banner.get()) << "on top of the table";
    // The hidden place is -height and the shown place 0; with a height of 0 the two could not be
    // told apart.
    ASSERT_GT(banner->height(), 0);
    EXPECT_FLOAT_EQ(banner->x(), 960);
    EXPECT_FLOAT_EQ(banner->y(), -banner->height());
    EXPECT_EQ(banner->shownText(), "20");
    advance(0.3);
    EXPECT_FALSE(banner->running()) << "it counts once it is in";
    // This hide falls within the slide. After 0.3 s more, an uncancelled slide would be in and
    // counting, as the 0.6 s of the next show confirm, so the checks also cover the cancelling.
    table->hideEndGameTimer();
    advance(0.3);
    EXPECT_FLOAT_EQ(banner->y(), -banner->height()) << "a hide during the slide-in leaves it above the screen";
    EXPECT_FALSE(banner->running());

    table->showEndGameTimer(9);
    advance(0.6);
    EXPECT_FLOAT_EQ(banner->y(), 0);
    EXPECT_TRUE(banner->running());
    EXPECT_EQ(table->endGameBanner().widget(), banner) << "made once";
    // No time is advanced after this call: the place above the screen and the new text are set by
    // the call itself, even while the earlier count runs.
    table->showEndGameTimer(15);
    EXPECT_FLOAT_EQ(banner->y(), -banner->height()) << "a second show starts again from above the screen";
    EXPECT_EQ(banner->shownText(), "15");
}

TEST_F(GameScreenViewTest, StreakBannersOfATableThatGoesLeaveNoneWaitingBeforeTheNextTablesBanners) {
    // The run-time captions' atlas with the streak's message.
    auto captions = std::make_shared<TextureAtlas>(Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(200, 100))),
                                                   "texts-extended-assets");
    captions->addRegion("streak-notification-streak!", Rect{0, 0, 200, 100});
    assets.atlases["texts-extended-assets"] = captions;
    stage->removeChild(table.get());
    buildTable();

    table->addStreakNotification("Streak!", nullptr);
    table->addStreakNotification("Streak!", nullptr);
    advance(0.5);
    ASSERT_EQ(StreakNotification::queued(), 2u) << "one shows, one waits";
    // The queue is static and so outlives a table. A banner left in it would hold up the first
    // banner of the next table, which is why removal must empty it and end the running tween.
    stage->removeChild(table.get());
    EXPECT_EQ(StreakNotification::queued(), 0u);
    EXPECT_FALSE(StreakNotification::tweening());

    buildTable();
    table->addStreakNotification("Streak!", nullptr);
    EXPECT_TRUE(StreakNotification::tweening()) << "the next table's banner shows at once";
    advance(5);
    EXPECT_EQ(StreakNotification::queued(), 0u) << "and goes in its time";
}

TEST_F(GameScreenViewTest, AFloatingTextRisesAboveItsObjectAndGoes) {
    auto button = std::make_shared<Quad>(40, 40);
    button->setPosition(500, 900);
    table->addChild(button);
    table->animateCoinsValue(*button, "Not enough coins");
    // This pointer does not own the text, which may be destroyed once it leaves the table; after
    // the last advance only the child count is read.
    const auto* text = dynamic_cast<const Image*>(table->childAt(table->numChildren() - 1));
    ASSERT_TRUE(text);
    EXPECT_FLOAT_EQ(text->x(), 500);
    EXPECT_FLOAT_EQ(text->y(), 900 - 140);
    EXPECT_FLOAT_EQ(text->pivotX(), text->width() / 2);
    advance(0.4);
    EXPECT_LT(text->y(), 760);
    const std::size_t children = table->numChildren();
    advance(0.4);
    EXPECT_EQ(table->numChildren(), children - 1);
}

TEST_F(GameScreenViewTest, AWideTournamentTableSwitchesToTheSmallSettingsButtonAndBack) {
    stage->removeChild(table.get());
    match.mode = "tournament";
    buildTable();
    ToggleZoneButton& settings = *table->settingsBtn();
    // Placed by the unpressed face's own height, whichever face the button shows at the time.
    const float face = assets.atlases.at("cards-and-commons")->texture("settings-button-out")->height();
    EXPECT_FLOAT_EQ(settings.scaleX(), 0.7f) << "small from the start";
    // Small means x = trunc(19.2) = 19 and a lower edge at 99% of the height: a face 100 high
    // would give y = trunc(1069.2 - 70) = 999. Full size gives x = 38 and, for the same face, y =
    // 1053 - 100 = 953.
    EXPECT_FLOAT_EQ(settings.x(), std::trunc(0.01f * 1920));
    EXPECT_FLOAT_EQ(settings.y(), std::trunc(0.99f * 1080 - 0.7f * face));
    // The panel may be open when a countdown starts or a match ends: the larger pressed face shows.
    settings.setIsPressed(true);
    // If both faces were equally high, the checks below could not tell which one the placing used.
    ASSERT_NE(settings.height(), face);
    table->updateSettingsButtonSize(false);
    EXPECT_FLOAT_EQ(settings.scaleX(), 1);
    EXPECT_FLOAT_EQ(settings.x(), std::trunc(0.02f * 1920));
    EXPECT_FLOAT_EQ(settings.y(), std::trunc(0.975f * 1080 - face));
    table->updateSettingsButtonSize(true);
    EXPECT_FLOAT_EQ(settings.scaleX(), 0.7f);
    EXPECT_FLOAT_EQ(settings.y(), std::trunc(0.99f * 1080 - 0.7f * face)) << "the same place as at the start";
}

TEST_F(GameScreenViewTest, AFinishedTapElsewhereUnpressesTheSettingsButtonInEitherMode) {
    ToggleZoneButton& settings = *table->settingsBtn();
    settings.setIsPressed(true);
    tapAt({960, 300});
    EXPECT_FALSE(settings.isPressed());
    table->addSettingsButtonToView();
    EXPECT_EQ(settings.parent(), table.get());
    table->addListeners();
    // The first tap has released the button, so it is pressed again; otherwise the last check
    // would hold whatever the second tap did.
    settings.setIsPressed(true);
    tapAt({960, 300});
    EXPECT_FALSE(settings.isPressed());
}

}  // namespace
}  // namespace rez::test

/*
 * Checks the result banner that ends a lost tutorial game and closes by its own timer. One test
 * sends it through the popup queue and counts the event that moves the tutorial on; the other
 * places it directly and removes it before the timer is up. A picture test shows it on several
 * screens.
 */
#include "app/views/common/popups/results/TutorialEndGameAnimation.hpp"

#include "app/animations/ResultNotification.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez::test {
namespace {

class TutorialEndGameAnimationTest : public MatchDialogRig {};

// As the game screen asks for it after a lost first tutorial game: no decline event, so only its own
// confirmation moves the tutorial on.
TEST_F(TutorialEndGameAnimationTest, ItClosesItselfAfterFiveSecondsAndTheTutorialGoesOn) {
    int completed = 0;
    events.listen(watcher, AppEvent::TUTORIAL_MATCH_COMPLETED, [&completed] { ++completed; });
    // The empty second argument leaves declining without an event, so the counter can rise only
    // through the confirmation.
    popups.add(&TutorialEndGameAnimation::CLASS, {}, AppEvent::TUTORIAL_MATCH_COMPLETED);
    auto* shown = dynamic_cast<TutorialEndGameAnimation*>(popups.popup());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->banner());
    EXPECT_FALSE(shown->banner()->emitters().empty()) << "halos, glares and stars";

    // The steps close in on the five seconds: 2 + 2.9 = 4.9 is still too early, and another 0.4
    // makes 5.3, just past it. Back is pressed in between to show that it doesn't disturb the
    // timer.
    advance(2);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    advance(2.9);
    EXPECT_EQ(completed, 0) << "Back neither closes it nor stops it";
    EXPECT_EQ(popups.popup(), shown);
    advance(0.4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(popups.popup(), nullptr);
}

TEST_F(TutorialEndGameAnimationTest, TakenAwayEarlyItNeverConfirms) {
    auto popup = place<TutorialEndGameAnimation>(TutorialEndGameAnimation::CLASS.make());
    advance(1);
    // Fetched before the popup is removed, so that its holder can still be examined afterwards.
    const auto banner = popup->banner();
    ASSERT_TRUE(banner);
    popup->removeFromParent(true);
    EXPECT_EQ(banner->holder()->parent(), nullptr) << "the banner goes with it";
    // Seven seconds in total, well past the moment at which a timer left running would have
    // confirmed.
    advance(6);
    EXPECT_TRUE(heard.empty());
}

class TutorialResultPicture : public MatchDialogPictures {};

// The banner a second in, into build/test/showcase/tutorial-end-game-<screen>.png.
TEST_P(TutorialResultPicture, Picture) {
    table();
    place<TutorialEndGameAnimation>(TutorialEndGameAnimation::CLASS.make());
    advance(1);
    picture(shot("tutorial-end-game"));
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialResultPicture, ::testing::Values(TABLET_SCREEN, SQUARER_TABLET_SCREEN, PHONE_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test

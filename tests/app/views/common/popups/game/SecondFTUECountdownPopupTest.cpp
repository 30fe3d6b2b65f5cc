/*
 * Follows the countdown before the second tutorial game from search to start. The popup comes up
 * through the main queue, waits for a BotAvatarReady event, then raises the deal one second later
 * and the end of the countdown five seconds after the opponent came. The rig records those events
 * in raised, so the tests check order and count as well as timing. An opponent who arrives before
 * the popup is on screen is kept for it and used once.
 */
#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"

#include <gtest/gtest.h>

#include "app/views/common/popups/game/CountdownRig.hpp"
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez::test {
namespace {

/// The second tutorial game's countdown as the game shows it: queued on the main queue without events, started
/// and given the player by its mediator. What it raises on the global dispatcher is written down in order.
class SecondCountdownRig : public CountdownRig {
protected:
    // The screen is fixed at construction, which lets the picture tests pass their parameter while
    // the other tests use the tablet.
    explicit SecondCountdownRig(const DialogScreen& screen = TABLET_SCREEN) : CountdownRig(screen) {}

    // The base rig comes first because everything after it uses what that sets up. The mode, the
    // recorder and the user are in place, and pending bindings delivered, before a test queues the
    // popup, so its first event is caught.
    void SetUp() override {
        CountdownRig::SetUp();
        match.mode = MatchManager::TUTORIAL;
        record({AppEvent::START_MATCHING_SOUND, AppEvent::ON_FAKE_MATCHING_FOUND_SOUND, AppEvent::START_COUNTDOWN,
                AppEvent::MATCH_READY, AppEvent::FINISH_COUNTDOWN});
        match.setUser(player("Ann Lee", "bot-avatar-1", 3));
        container.bindings().deliverPending();
    }
    /// Queued as the game screen queues it after the first tutorial game.
    void queue() {
        // The two nullopts mean that neither answer raises an event; what the tests hear comes
        // from the countdown itself.
        popups.add(&SecondFTUECountdownPopup::CLASS, {}, std::nullopt, std::nullopt, 0, true, std::make_shared<PopupOptions>());
    }
    // Null both when nothing is up and when another popup is, so a null does not tell that the
    // queue is empty.
    SecondFTUECountdownPopup* shown() const { return dynamic_cast<SecondFTUECountdownPopup*>(popups.popup()); }
    void botArrives(std::shared_ptr<UserAvatar> bot) {
        events.dispatch(AppEvent::ON_RANDOM_BOT_AVATAR_READY, BotAvatarReady{std::move(bot)});
    }
    std::shared_ptr<UserAvatar> placeholder() {
        auto guest = std::make_shared<UserAvatar>();
        // An avatar made without a user record, as stands in when no bot could be looked up.
        guest->init(nullptr, random);
        return guest;
    }
};

class SecondFTUECountdownPopupTest : public SecondCountdownRig {};

TEST_F(SecondFTUECountdownPopupTest, TheFoundOpponentStartsTheDealASecondLaterAndTheGameFiveSecondsLater) {
    for (const bool guest : {false, true}) {
        SCOPED_TRACE(guest ? "the lookup failed: a placeholder guest" : "a bot");
        // Both rounds share one recorder, so the second would otherwise start with the first
        // round's events.
        raised.clear();
        queue();
        SecondFTUECountdownPopup* popup = shown();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(raised, std::vector<std::string>{"start_matching_sound"});
        EXPECT_EQ(popup->textKey(), "countdown-search");
        EXPECT_TRUE(popup->isSearching());
        events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
        // Five seconds without an opponent, as long as a whole countdown takes, and it is still
        // searching: the clock starts with the opponent, not with the popup.
        advance(5);
        EXPECT_EQ(shown(), popup) << "Back leaves it: the game could not start otherwise";

        const std::shared_ptr<UserAvatar> opponent = guest ? placeholder() : player("Rex Bot", "bot-avatar-2", 9);
        botArrives(opponent);
        EXPECT_EQ(popup->opponentAvatar(), opponent);
        EXPECT_EQ(popup->textKey(), "countdown-matched");
        EXPECT_EQ(raised.back(), "suitable_matching_found_sound");
        // 0.9 s and then 0.2 s step over the one-second mark, so the deal is shown to come neither
        // early nor late.
        advance(0.9);
        EXPECT_EQ(raised.size(), 2U);
        advance(0.2);
        EXPECT_EQ(raised, (std::vector<std::string>{"start_matching_sound", "suitable_matching_found_sound", "start_countdown",
                                                    "match_ready"}));
        EXPECT_EQ(popup->textKey(), "countdown-3");
        botArrives(player("Late Bot", "bot-avatar-1", 2));
        EXPECT_EQ(popup->opponentAvatar(), opponent) << "only the first profile counts";
        // Brings the time since the opponent came to 4.9 s; the next step makes it 5.2 s, past the
        // five-second mark. The late bot in between must not restart the count.
        advance(3.8);
        EXPECT_EQ(raised.back(), "match_ready");
        advance(0.3);
        EXPECT_EQ(std::count(raised.begin(), raised.end(), "finish countdown"), 1) << "five seconds after the bot came";
        advance(0.5);
        EXPECT_EQ(popups.popup(), nullptr);
        // Longer than a full countdown, so a timer left behind by the closed popup or by the late
        // bot would finish a second time.
        advance(6);
        EXPECT_EQ(std::count(raised.begin(), raised.end(), "finish countdown"), 1);
    }
}

TEST_F(SecondFTUECountdownPopupTest, ABotThatComesWhileTheCountdownStillWaitsInTheQueueIsKeptForIt) {
    // Holds the queue's place so that the countdown has to wait behind it.
    popups.add(&PlayFirstTimePopup::CLASS, {});
    queue();
    ASSERT_EQ(shown(), nullptr);
    const auto bot = player("Rex Bot", "bot-avatar-2", 9);
    botArrives(bot);
    advance(2);
    // Frees the queue, which brings up the waiting countdown.
    popups.removePopup(std::nullopt, {}, 0);
    SecondFTUECountdownPopup* popup = shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->opponentAvatar(), bot) << "found at once";
    EXPECT_TRUE(popup->hasBot());
    // The times run from the moment the popup is shown with its kept bot: 1.1 s for the deal, 5.1
    // s in all for the finish.
    advance(1.1);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "match_ready"), 1);
    advance(4);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "finish countdown"), 1);
    advance(0.5);

    // Kept once only: the next countdown searches again.
    queue();
    ASSERT_NE(shown(), nullptr);
    EXPECT_FALSE(shown()->hasBot());
}

/// Searching, then the versus layout, over the table at each screen, into build/test/showcase/.
class SecondFTUECountdownPictures : public SecondCountdownRig, public ::testing::WithParamInterface<DialogScreen> {
protected:
    // GetParam() can be called this early because GoogleTest sets the parameter before it
    // constructs the fixture and reads it through a static member.
    SecondFTUECountdownPictures() : SecondCountdownRig(GetParam()) {}
};

TEST_P(SecondFTUECountdownPictures, SearchingThenVersus) {
    table();
    queue();
    ASSERT_NE(shown(), nullptr);
    advance(1);
    picture(shot("second-countdown-searching"));
    botArrives(player("Rex Bot", "bot-avatar-2", 9));
    // Half of the second between the match and the deal, so the versus layout is caught before the
    // numbers begin.
    advance(0.5);
    picture(shot("second-countdown-versus"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SecondFTUECountdownPictures,
                         ::testing::Values(TABLET_SCREEN, SMALL_TABLET_SCREEN, PHONE_SCREEN), screenName);

}  // namespace
}  // namespace rez::test

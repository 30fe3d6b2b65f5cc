/*
 * Checks how the practice victory and defeat popups turn button taps into app events. The close
 * and lobby buttons both lead to the lobby event. Play Again only asks for a match; the popup
 * stays until the test, playing the top bar, reports that the start animation is complete, and
 * only then is it confirmed. A failed resources check ends that wait instead. Requested matches
 * and raised events are recorded in separate lists, so a test can see a request that has had no
 * answer yet.
 */
#include "app/mediators/popups/PracticeGameEndMediator.hpp"

#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

/// The practice result popups as the game screen queues them, answered by their mediator; the top bar's
/// handshake is played by the test.
class PracticeGameEndMediatorTest : public MatchDialogRig {
protected:
    void wire() override {
        MatchDialogRig::wire();
        container.add("PracticeGameEndMediator", mediator);
    }
    void SetUp() override {
        MatchDialogRig::SetUp();
        events.listen(watcher, AppEvent::INITIATE_MATCH, [this](const MatchInitiation& asked) { initiations.push_back(asked); });
        events.listen(watcher, PlatformEvent::PLAY_AGAIN, [this] { raised.emplace_back("play again"); });
        events.listen(watcher, PlatformEvent::BACK_TO_LOBBY, [this] { raised.emplace_back("back to lobby"); });
    }
    PracticeGameEndPopup* show(const PopupClass& popupClass) {
        popups.add(&popupClass, {}, PlatformEvent::PLAY_AGAIN, PlatformEvent::BACK_TO_LOBBY);
        return dynamic_cast<PracticeGameEndPopup*>(popups.popup());
    }
    void flowCompleted() { events.dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{"lobby"}); }

    PracticeGameEndMediator mediator;
    std::vector<MatchInitiation> initiations;
    std::vector<std::string> raised;
};

TEST_F(PracticeGameEndMediatorTest, CloseAndBackToLobbyBothGoBackToTheLobby) {
    for (const PopupClass* popupClass : {&PracticeVictoryPopup::CLASS, &PracticeDefeatPopup::CLASS}) {
        for (const bool viaClose : {true, false}) {
            // Four rounds, two popups by two buttons, share this list; without the clearing, the
            // second round would find two entries.
            raised.clear();
            PracticeGameEndPopup* popup = show(*popupClass);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(mediator.view(), popup);
            // The conditional needs one type for its result, so one branch is cast to the base
            // that both buttons share.
            tap(viaClose ? static_cast<DisplayObject&>(*popup->closeBtn()) : *popup->lobbyBtn());
            advance(0.3);
            EXPECT_EQ(raised, std::vector<std::string>{"back to lobby"})
                << popupClass->name() << (viaClose ? " close" : " lobby");
            EXPECT_TRUE(initiations.empty());
        }
    }
}

TEST_F(PracticeGameEndMediatorTest, PlayAgainConfirmsOnlyOnceTheTopBarHasStartedTheMatch) {
    PracticeGameEndPopup* popup = show(PracticeVictoryPopup::CLASS);
    // Measured before the tap, in stage coordinates, so that the expected point does not depend on
    // what the press does to the button. A button at x 100 and 40 wide should report about 120,
    // give or take 2.
    const Rect button = popup->playAgainBtn()->bounds(stage.get());
    tap(*popup->playAgainBtn());
    ASSERT_EQ(initiations.size(), 1u);
    EXPECT_EQ(initiations[0].source, MatchInitSourceEnum::PRACTICE_REMATCH_POPUP);
    EXPECT_NEAR(initiations[0].point.x, button.x + button.width / 2, 2);
    EXPECT_NEAR(initiations[0].point.y, button.y + button.height / 2, 2);
    // A full second, over three times the 0.3 s in which the answered popup raises its event
    // below, so silence here means waiting and not a slow fade.
    advance(1);
    EXPECT_TRUE(raised.empty()) << "waiting for the top bar";

    flowCompleted();
    advance(0.3);
    EXPECT_EQ(raised, std::vector<std::string>{"play again"});
}

TEST_F(PracticeGameEndMediatorTest, ARefusedStartLeavesThePopupAndItsButtonsAsTheyWere) {
    PracticeGameEndPopup* popup = show(PracticeDefeatPopup::CLASS);
    tap(*popup->playAgainBtn());
    // The failed check has to drop the wait for an answer; otherwise the completion dispatched
    // next would confirm a popup whose start was refused.
    events.dispatch(PlatformEvent::USER_RESOURCES_CHECK_FAILED);
    flowCompleted();
    advance(0.3);
    EXPECT_TRUE(raised.empty()) << "a late slide of some other start is not this popup's answer";
    EXPECT_EQ(popups.popup(), popup);

    // A new press starts a new wait, so the same completion event now counts: two requests in all,
    // one confirmation.
    tap(*popup->playAgainBtn());
    EXPECT_EQ(initiations.size(), 2u);
    flowCompleted();
    advance(0.3);
    EXPECT_EQ(raised, std::vector<std::string>{"play again"});
}

TEST_F(PracticeGameEndMediatorTest, TwoPressesWaitOnceAndAPopupThatWentHearsNoLateAnswer) {
    PracticeGameEndPopup* popup = show(PracticeVictoryPopup::CLASS);
    tap(*popup->playAgainBtn());
    tap(*popup->playAgainBtn());
    EXPECT_EQ(initiations.size(), 2u) << "Play Again is not greyed while the handshake runs";
    int confirmations = 0;
    // Listens on the popup itself, where the confirmation is heard at once, before any time
    // passes; the count shows that two presses left one pending answer and not two.
    popup->listen(watcher, PlatformEvent::POPUP_CONFIRMED, [&confirmations] { ++confirmations; });
    flowCompleted();
    EXPECT_EQ(confirmations, 1);
    advance(0.3);

    popup = show(PracticeVictoryPopup::CLASS);
    tap(*popup->playAgainBtn());
    // Takes the popup away while its request is still open, with neither button pressed to end it.
    // The list is cleared afterwards because it still holds the event from the first half.
    popups.removePopup(std::nullopt, {}, 0);
    raised.clear();
    flowCompleted();
    advance(0.3);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(mediator.view(), nullptr);
}

}  // namespace
}  // namespace rez::test

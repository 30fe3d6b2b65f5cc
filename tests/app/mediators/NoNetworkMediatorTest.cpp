/*
 * Plays through the offline offer of a practice match: a press on its button turns the mode to
 * single, counts a practice pick and raises a match initiation, and the popup is confirmed once
 * the slide's completion event names the same source. Between the two the mediator keeps a pending
 * start, which a failed fee check or the offer's withdrawal cancels. Events and touches go in
 * through the rig, and `heard.take()` hands over and empties the recorded results.
 */
#include "app/mediators/NoNetworkMediator.hpp"

#include <gtest/gtest.h>

#include "app/controllers/SupervisionRig.hpp"
#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

/// The offline offer as the supervision queues it, on the lobby, with a practice game to be had.
class NoNetworkMediatorTest : public SupervisionRig {
protected:
    // The mode starts as multi, so a later single can come from the press alone. The null check
    // stops a test whose popup did not appear before `offer` is dereferenced.
    void SetUp() override {
        SupervisionRig::SetUp();
        match.mode = "multi";
        events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
        offer = dynamic_cast<NoNetworkPopup*>(popups.popup());
        ASSERT_NE(offer, nullptr);
    }
    void playOffline() { tap(*offer->offlineBtn()); }

    NoNetworkPopup* offer = nullptr;
};

TEST_F(NoNetworkMediatorTest, PlayOfflineStartsAPracticeMatchAndConfirmsTheOfferOnceTheSlideIsOver) {
    playOffline();
    EXPECT_EQ(match.mode, "single");
    EXPECT_EQ(match.practicePicks, 1);
    ASSERT_EQ(heard.take(), std::vector<std::string>{"initiate match no network popup"});
    const Rect button = offer->offlineBtn()->bounds(stage.get());
    const Point point = heard.initiations.back().point;
    EXPECT_NEAR(point.x, button.x + button.width / 2, 1) << "the button's place on the stage";
    EXPECT_NEAR(point.y, button.y + button.height / 2, 1);
    EXPECT_FALSE(heard.initiations.back().playAgain.has_value());

    playOffline();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"initiate match no network popup"}) << "asked again while pending";
    EXPECT_TRUE(mediator.isStartPending());

    // The completion comes twice, and the single entry expected after half a second shows that the
    // first one used up the pending start.
    events.dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{"no network popup"});
    events.dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{"no network popup"});
    advance(0.5);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"go to gamescreen"}) << "confirmed once";
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_FALSE(controller.hasPracticeModePopup());
}

TEST_F(NoNetworkMediatorTest, AFailedFeeCheckLeavesTheOfferUpForAnotherPress) {
    playOffline();
    events.dispatch(PlatformEvent::USER_RESOURCES_CHECK_FAILED);
    EXPECT_FALSE(mediator.isStartPending());
    // The failed check has dropped the start and the source differs, so this completion must leave
    // the popup alone.
    events.dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{"lobby"});
    advance(0.5);
    EXPECT_EQ(popups.popup(), offer) << "a later match start is not this one's";
    EXPECT_EQ(match.mode, "single") << "the practice choice stays";

    heard.take();
    playOffline();
    EXPECT_EQ(match.practicePicks, 2);
    events.dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{"no network popup"});
    advance(0.5);
    EXPECT_EQ(heard.take(), (std::vector<std::string>{"initiate match no network popup", "go to gamescreen"}));
}

TEST_F(NoNetworkMediatorTest, OnlyThePlayOfflineButtonActsAndAnOfferTakenAwayEndsItsStart) {
    const Rect panel = offer->bounds(stage.get());
    // Centred across the panel and 20 below its top edge: inside the popup, away from the button.
    const Point top{panel.x + panel.width / 2, panel.y + 20};
    stage->processTouch(0, TouchPhase::Began, top, 0);
    stage->processTouch(0, TouchPhase::Ended, top, 0);
    EXPECT_TRUE(heard.take().empty());
    EXPECT_EQ(match.mode, "multi");

    playOffline();
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_FALSE(mediator.isStartPending());
    // Empties the record of the press and the withdrawal, so the last check sees just what the
    // late completion causes.
    heard.take();
    events.dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{"no network popup"});
    advance(0.5);
    EXPECT_TRUE(heard.take().empty()) << "no confirmation of a popup that has gone";
}

}  // namespace
}  // namespace rez::test

#include "app/mediators/LobbyScreenMediator.hpp"

#include <gtest/gtest.h>

#include "app/mediators/lobby/LobbyMediatorRig.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/lobby/CollectionButton.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

using Names = std::vector<std::string>;

class LobbyScreenMediatorTest : public LobbyMediatorRig {
protected:
    void SetUp() override {
        LobbyMediatorRig::SetUp();
        configureLobby();
    }
    /// The handshake's end, as the top bar announces it.
    void completeHandshake() {
        events.dispatch(PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED, MatchStartSource{"lobby"});
    }
};

TEST_F(LobbyScreenMediatorTest, AShowFeedsTheCarouselAnnouncesTheLobbyAndOpensOnWhatThePlayerCanPay) {
    player.coins = 450;  // pays for the second location's 200 and the third's 300; the fourth is locked
    auto view = showOneVsOne();
    EXPECT_EQ(take(), (Names{"show lobby", "hide_suggest_practice_mod"})) << "nothing to animate on a first show";
    ASSERT_TRUE(view->location());
    EXPECT_EQ(view->location()->id(), 3);
    EXPECT_TRUE(view->carousel()->touchable());
    EXPECT_EQ(player.synchs, std::vector<bool>{true}) << "no welcome bonus waits: the wallet is live again";
    EXPECT_TRUE(view->switchToTournamentLobbyBtn()->visible());
    EXPECT_FALSE(view->switchToHomeLobbyBtn()->visible());
}

TEST_F(LobbyScreenMediatorTest, TheCentredLocationStartsOnceAndAnotherIsScrolledTo) {
    auto view = showOneVsOne();
    settle();
    take();
    const auto centred = view->location();
    ASSERT_TRUE(centred);
    const auto other = lobbyList()[0] == centred ? lobbyList()[1] : lobbyList()[0];

    view->dispatchEvent(AppEvent::LOCATION_TRIGGERED, other);
    settle();
    EXPECT_TRUE(take().empty()) << "a location off centre is only scrolled to";
    EXPECT_EQ(view->location(), other);

    view->dispatchEvent(AppEvent::LOCATION_TRIGGERED, other);
    EXPECT_EQ(take(), (Names{"initiate match lobby", "hide lobby"}));
    EXPECT_EQ(match.mode, "multi");
    EXPECT_EQ(match.selectedIds, std::vector<int>{other->id()});
    EXPECT_FALSE(view->carousel()->touchable());

    completeHandshake();
    completeHandshake();
    EXPECT_EQ(take(), Names{"go to gamescreen"}) << "once, and a later completion is no longer the lobby's";
}

TEST_F(LobbyScreenMediatorTest, ALockedLocationStartsNothingFromAnyDoor) {
    player.coins = 0;
    match.level = 0;  // only the first location is open
    configureLobby();
    auto view = showOneVsOne();
    settle();
    const auto locked = lobbyList()[3];
    view->setLocation(*locked, false);
    settle();
    ASSERT_EQ(view->location(), locked);
    take();

    view->dispatchEvent(AppEvent::LOCATION_TRIGGERED, locked);
    press(*view->playBtn());
    events.dispatch(AppEvent::START_MATCH_FROM_TUTORIAL, LocationChoice{locked});
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(match.selectedIds.empty());
}

TEST_F(LobbyScreenMediatorTest, ButtonsWaitForAScrollAndForALoadingPopupButNotTheTutorial) {
    auto view = showOneVsOne();
    settle();
    take();
    view->playBtn()->setEnabled(false);  // as while the carousel scrolls
    press(*view->playBtn());
    press(*view->settingsButton());
    press(*view->switchToTournamentLobbyBtn());
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(switches.calls.empty());

    view->playBtn()->setEnabled(true);
    popups.add(&QuitConfirmationPopup::CLASS, {"a-token-on-its-way"});
    ASSERT_TRUE(popups.isLoading());
    press(*view->playBtn());
    EXPECT_TRUE(take().empty());

    events.dispatch(AppEvent::START_MATCH_FROM_TUTORIAL, LocationChoice{lobbyList()[0]});
    EXPECT_EQ(take(), (Names{"initiate match lobby", "hide lobby"})) << "the tutorial's start has no guard";
    EXPECT_EQ(match.selectedIds, std::vector<int>{1});
}

TEST_F(LobbyScreenMediatorTest, TheSwitchButtonsSwitchAndDoNothingElse) {
    switches.home = false;
    auto view = showOneVsOne();
    settle();
    EXPECT_TRUE(view->switchToHomeLobbyBtn()->visible());
    EXPECT_FALSE(view->switchToTournamentLobbyBtn()->visible());
    take();
    press(*view->switchToHomeLobbyBtn());
    press(*view->switchToTournamentLobbyBtn());
    EXPECT_EQ(switches.calls, (Names{"home", "tournament"}));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(popups.popupClass(), nullptr);

    switches.home = true;
    events.dispatch(AppEvent::UPDATE_SWITCH_LOBBY_BUTTONS);
    EXPECT_FALSE(view->switchToHomeLobbyBtn()->visible());
    EXPECT_TRUE(view->switchToTournamentLobbyBtn()->visible());
}

TEST_F(LobbyScreenMediatorTest, BackAsksToQuitOnlyWhenNoPopupIsUpOrWaiting) {
    auto view = showOneVsOne();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(popups.popupClass(), &QuitConfirmationPopup::CLASS);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(popups.queueLength(), 0U) << "asked once";
}

TEST_F(LobbyScreenMediatorTest, OfflineAPracticeLocationIsChosenBeforeTheOfferAndAChosenOneStays) {
    device.setConnected(false);
    nextFrame();
    auto view = showOneVsOne();
    EXPECT_EQ(match.practicePicks, 1);
    EXPECT_TRUE(practiceSelectedAtOffer);
    EXPECT_EQ(take().back(), "show_suggest_practice_mod");
    leave(view);

    view = showOneVsOne();
    EXPECT_EQ(match.practicePicks, 1) << "a selected location stays";
    device.setConnected(true);
    nextFrame();
    EXPECT_EQ(take().back(), "hide_suggest_practice_mod");
}

TEST_F(LobbyScreenMediatorTest, TheCoinStoreOpensByItselfOnlyAfterTheLobbyWasLeftOnce) {
    configureLobby(nlohmann::json::array({{{"id", "getMoreCoins"}, {"enabled", true}, {"settings", nlohmann::json::object()}}}));
    player.setCoins(5);  // below the cheapest in-match product
    nextFrame();
    auto view = showOneVsOne();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "fetch coin store"), 0);
    leave(view);
    take();
    view = showOneVsOne();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "fetch coin store"), 1);
    leave(view);

    player.setCoins(500);
    nextFrame();
    take();
    view = showOneVsOne();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "fetch coin store"), 0) << "the player can pay again";
}

TEST_F(LobbyScreenMediatorTest, TheCollectionButtonShowsProgressOfAnOpenLocationOnly) {
    match.level = 3;
    configureLobby();
    auto view = showOneVsOne();
    settle();
    view->setLocation(*lobbyList()[0], false);
    settle();
    lobbyList()[0]->updateCollectionProgress(2);
    view->setLocation(*lobbyList()[1], false);
    settle();
    EXPECT_TRUE(view->collectionsBtn()->visible());
    view->setLocation(*lobbyList()[3], false);
    settle();
    EXPECT_FALSE(view->collectionsBtn()->visible()) << "locked";
}

TEST_F(LobbyScreenMediatorTest, AnUnlockSinceTheLastVisitPlaysWithTheControlsOffAndHoldsTheLobbyShownChain) {
    match.level = 3;
    configureLobby();
    auto view = showOneVsOne();
    settle();
    press(*view->playBtn());
    completeHandshake();  // the snapshot is taken as the lobby leaves for the table
    leave(view);
    take();

    match.level = 6;  // a level gained at the table opens the third location
    player.coins = 50000;
    configureLobby();  // the records of the next login, locked again by the new level
    view = showOneVsOne();
    EXPECT_EQ(take(), (Names{"play_unlock_animation", "show lobby", "hide_suggest_practice_mod"}));
    EXPECT_TRUE(oneVsOne.locationChanges().isSequenceRunning());
    EXPECT_FALSE(view->carousel()->touchable());

    settle(10);
    EXPECT_EQ(take(), Names{"finish_unlock_animation"});
    EXPECT_FALSE(oneVsOne.locationChanges().isSequenceRunning());
    EXPECT_TRUE(view->carousel()->touchable());
    EXPECT_EQ(view->location()->id(), 3);
}

TEST_F(LobbyScreenMediatorTest, WhatChangedWhileTheLobbyWasShownDoesNotPlayAgainOnTheNextShow) {
    match.level = 3;
    configureLobby();
    auto view = showOneVsOne();
    settle();
    match.level = 6;
    configureLobby();  // the third location opens while the lobby shows, as a late profile opens it
    EXPECT_FALSE(lobbyList()[2]->locked());
    leave(view);  // to the other lobby, say, with no match in between
    take();

    view = showOneVsOne();
    EXPECT_EQ(take(), (Names{"show lobby", "hide_suggest_practice_mod"})) << "the player saw that unlock already";
    EXPECT_FALSE(oneVsOne.locationChanges().isSequenceRunning());
    EXPECT_TRUE(view->carousel()->touchable());
}

TEST_F(LobbyScreenMediatorTest, ALoginForgetsWhatTheLobbyShowedAndTheActivePlaceSurvivesVisits) {
    match.level = 3;
    configureLobby();
    auto view = showOneVsOne();
    settle();
    view->setLocation(*lobbyList()[1], true);
    settle();
    leave(view);

    match.level = 12;
    configureLobby();
    events.dispatch(PlatformEvent::GUEST_LOGIN_SUCCESS, ServerReply{});
    take();
    view = showOneVsOne();
    EXPECT_EQ(take(), (Names{"show lobby", "hide_suggest_practice_mod"})) << "nothing compared across logins";
    EXPECT_EQ(view->location()->id(), 2) << "opens where the player left it";
}

TEST_F(LobbyScreenMediatorTest, HelpAndSupportOpensOnlyWebAndMailAddresses) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://help.example.test/faq?x=1", true},
        {"HTTP://help.example.test", true},
        {"mailto:help@example.test", true},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"-dangerous", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"http:", false},
        {"mailto:", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LobbyScreenMediator::isHelpAddress(c.address), c.opened) << c.address;
}

}  // namespace
}  // namespace rez::test

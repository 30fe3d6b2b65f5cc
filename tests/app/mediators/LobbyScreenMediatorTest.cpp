/*
 * Shows the one-against-one and tournament lobbies on a rig, presses their buttons or dispatches
 * events, and checks what their mediators announce, which services they call and what the view
 * then allows. Announcements gather in a log in the order they were made; take() hands the log
 * over and empties it, so a bare take() discards what came before the step under test. Several
 * tests show a lobby, leave it and show it again, since the mediators carry state from one visit
 * to the next: the centred location, what was last shown of each location, and whether the lobby
 * was ever left.
 */
#include "app/mediators/LobbyScreenMediator.hpp"

#include <gtest/gtest.h>

#include "app/mediators/lobby/LobbyMediatorRig.hpp"
#include "app/views/common/popups/EmptyPopup.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/social/DisconnectFromFBPopup.hpp"
#include "app/views/lobby/CollectionButton.hpp"
#include "app/views/tablet/TabletLobbySettingsWidget.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

using Names = std::vector<std::string>;

/// A popup with nothing in it, of a class that the test names.
class BarePopup final : public AbstractPopup {
public:
    explicit BarePopup(const PopupClass& popupClass) : AbstractPopup(popupClass) {}
};

// The live countdown derives from the practice one; a purchase wait stands for a popup that derives from the empty one.
extern const PopupClass LIVE_COUNTDOWN;
extern const PopupClass EMPTY_KIND;
// The maker passes on the very object it belongs to, because popup classes are told apart by
// address: the tests compare popupClass() with &LIVE_COUNTDOWN. The second value is the parent
// class, through which the popup counts as a practice countdown.
const PopupClass LIVE_COUNTDOWN{
    "tests::LiveCountdownPopup", &PracticeCountdownPopup::CLASS, false,
    [](const SharedPopupOptions&) -> std::shared_ptr<IPopup> { return std::make_shared<BarePopup>(LIVE_COUNTDOWN); }};
const PopupClass EMPTY_KIND{
    "tests::WaitingPopup", &EmptyPopup::CLASS, false,
    [](const SharedPopupOptions&) -> std::shared_ptr<IPopup> { return std::make_shared<BarePopup>(EMPTY_KIND); }};

class LobbyScreenMediatorTest : public LobbyMediatorRig {
protected:
    void SetUp() override {
        LobbyMediatorRig::SetUp();
        // Locks follow from match.level when the locations are configured, so a test that changes
        // the level calls this again before it looks at them.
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
    // With 450 coins both the 200 and the 300 location can be paid, and the lobby opens on the
    // dearer of the two, not on the first that fits.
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
    // Takes whichever of the first two is not centred, so the test does not depend on where the
    // lobby opens.
    const auto other = lobbyList()[0] == centred ? lobbyList()[1] : lobbyList()[0];

    view->dispatchEvent(AppEvent::LOCATION_TRIGGERED, other);
    settle();
    EXPECT_TRUE(take().empty()) << "a location off centre is only scrolled to";
    EXPECT_EQ(view->location(), other);

    view->dispatchEvent(AppEvent::LOCATION_TRIGGERED, other);
    // The match is initiated before the lobby hides, and by then the mode and the chosen location
    // are set. The carousel stays untouchable until the start fails or the lobby is shown again.
    EXPECT_EQ(take(), (Names{"initiate match lobby", "hide lobby"}));
    EXPECT_EQ(match.mode, "multi");
    EXPECT_EQ(match.selectedIds, std::vector<int>{other->id()});
    EXPECT_FALSE(view->carousel()->touchable());

    // The first completion ends the wait for the handshake; if it did not, the second would ask
    // for the game screen again.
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
    // A locked location can be centred like any other, so being centred is not enough to start a
    // match there.
    view->setLocation(*locked, false);
    settle();
    ASSERT_EQ(view->location(), locked);
    take();

    view->dispatchEvent(AppEvent::LOCATION_TRIGGERED, locked);
    press(*view->playBtn());
    // The tutorial's start passes over the guards on the buttons, but the lock holds for it as
    // well.
    events.dispatch(AppEvent::START_MATCH_FROM_TUTORIAL, LocationChoice{locked});
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(match.selectedIds.empty());
}

TEST_F(LobbyScreenMediatorTest, ButtonsWaitForAScrollAndForALoadingPopupButNotTheTutorial) {
    auto view = showOneVsOne();
    settle();
    take();
    // The state of PLAY holds back the other buttons too: settings and the lobby switch are
    // enabled themselves, yet do nothing while PLAY is off.
    view->playBtn()->setEnabled(false);  // as while the carousel scrolls
    press(*view->playBtn());
    press(*view->settingsButton());
    press(*view->switchToTournamentLobbyBtn());
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(switches.calls.empty());

    view->playBtn()->setEnabled(true);
    // The token names an asset that does not arrive during the test, so the popup stays in its
    // loading state while PLAY is pressed.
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
    // This button is hidden at the moment, yet its press still reaches the switch: visibility
    // guides the player and is not checked by the handler.
    press(*view->switchToTournamentLobbyBtn());
    EXPECT_EQ(switches.calls, (Names{"home", "tournament"}));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(popups.popupClass(), nullptr);

    switches.home = true;
    // Changing the flag does not touch a lobby already on screen; this event makes it read the
    // flag again and swap the two buttons.
    events.dispatch(AppEvent::UPDATE_SWITCH_LOBBY_BUTTONS);
    EXPECT_FALSE(view->switchToHomeLobbyBtn()->visible());
    EXPECT_TRUE(view->switchToTournamentLobbyBtn()->visible());
}

TEST_F(LobbyScreenMediatorTest, BackAsksToQuitOnlyWhenNoPopupIsUpOrWaiting) {
    auto view = showOneVsOne();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(popups.popupClass(), &QuitConfirmationPopup::CLASS);
    // Nothing settles between the two presses, so the second one meets a popup that has only just
    // been put up and must still count it.
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(popups.queueLength(), 0U) << "asked once";
}

TEST_F(LobbyScreenMediatorTest, OfflineAPracticeLocationIsChosenBeforeTheOfferAndAChosenOneStays) {
    device.setConnected(false);
    nextFrame();
    auto view = showOneVsOne();
    EXPECT_EQ(match.practicePicks, 1);
    // Recorded at the moment of the offer, so it proves the order: the practice location was
    // picked first, and the offer then had something to start.
    EXPECT_TRUE(practiceSelectedAtOffer);
    EXPECT_EQ(take().back(), "show_suggest_practice_mod");
    leave(view);

    view = showOneVsOne();
    // The device is still offline on this second visit, so only the selection kept from the first
    // one prevents another pick.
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
    // Being short of coins is not enough: on this first show the lobby has not been left yet, so
    // the store stays closed. The log is counted and not compared, as the other announcements do
    // not matter here.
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
    // Level 3 opens the first two locations, while the fourth stays locked, so its collection has
    // no progress to show.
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
    // More than enough coins, so that the fee cannot be what decides where the lobby ends up.
    player.coins = 50000;
    configureLobby();  // the records of the next login, locked again by the new level
    view = showOneVsOne();
    // The unlock is announced ahead of the lobby itself. The sequence is then running and the
    // carousel takes no touches until it has finished.
    EXPECT_EQ(take(), (Names{"play_unlock_animation", "show lobby", "hide_suggest_practice_mod"}));
    EXPECT_TRUE(oneVsOne.locationChanges().isSequenceRunning());
    EXPECT_FALSE(view->carousel()->touchable());

    // Ten seconds let the whole sequence play out; its end is announced once, gives the carousel
    // back and leaves the newly opened location centred.
    settle(10);
    EXPECT_EQ(take(), Names{"finish_unlock_animation"});
    EXPECT_FALSE(oneVsOne.locationChanges().isSequenceRunning());
    EXPECT_TRUE(view->carousel()->touchable());
    EXPECT_EQ(view->location()->id(), 3);
}

// The lobby may first show its locations before the player's are known, all locked; they open while it is on screen.
// The next visit plays nothing the player has already seen.
TEST_F(LobbyScreenMediatorTest, WhatTheLobbyShowedOnScreenIsNotPlayedAgainOnTheNextVisit) {
    match.level = 0;
    configureLobby();
    auto view = showOneVsOne();
    settle();
    ASSERT_TRUE(lobbyList()[1]->locked());
    match.level = 3;
    configureLobby();  // the locations announced again while the lobby shows them: the second one opens
    ASSERT_FALSE(lobbyList()[1]->locked());
    // The carousel's list runs one place ahead of lobbyList(): index 2 here is the location at
    // index 1 there.
    EXPECT_FALSE(view->carousel()->data()[2]->locationData()->locked()) << "the lobby shows it open at once";
    leave(view);
    take();

    // The comparison on a new visit is with what was last on screen, not with the first, all
    // locked state; otherwise the second location's unlock would play now.
    view = showOneVsOne();
    EXPECT_EQ(take(), (Names{"show lobby", "hide_suggest_practice_mod"}));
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

    // Level 12 opens two more locations, which would start an unlock sequence on the next visit if
    // the login did not clear what was remembered.
    match.level = 12;
    configureLobby();
    events.dispatch(PlatformEvent::GUEST_LOGIN_SUCCESS, ServerReply{});
    take();
    view = showOneVsOne();
    EXPECT_EQ(take(), (Names{"show lobby", "hide_suggest_practice_mod"})) << "nothing compared across logins";
    // The active place is kept apart from the remembered state of the locations: the login clears
    // the latter and leaves the former.
    EXPECT_EQ(view->location()->id(), 2) << "opens where the player left it";
}

TEST_F(LobbyScreenMediatorTest, HelpAndSupportOpensOnlyWebAndMailAddresses) {
    // The scheme is compared without regard to case. An address with a space in it, or with
    // nothing after its scheme, is refused even when the scheme is a permitted one.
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

TEST_F(LobbyScreenMediatorTest, AFailedCheckOrMatchingStartGivesTheCarouselBack) {
    auto view = showOneVsOne();
    settle();
    press(*view->playBtn());
    ASSERT_FALSE(view->carousel()->touchable());
    take();
    events.dispatch(PlatformEvent::USER_RESOURCES_CHECK_FAILED);
    EXPECT_TRUE(view->carousel()->touchable());
    // The failure also ended the wait, so a handshake that completes late must not take the player
    // to a table without a match.
    completeHandshake();
    EXPECT_TRUE(take().empty()) << "the failed start no longer waits for the handshake";

    press(*view->playBtn());
    completeHandshake();
    // Of a derived class, so a mediator that compared the popup's class only with the practice
    // countdown itself would leave this one standing.
    popups.add(&LIVE_COUNTDOWN, {});
    settle(1);
    ASSERT_EQ(popups.popupClass(), &LIVE_COUNTDOWN);
    events.dispatch(PlatformEvent::GAMESERVER_CONNECTION_ERROR);
    EXPECT_TRUE(view->carousel()->touchable());
    settle(1);
    EXPECT_EQ(popups.popupClass(), nullptr) << "a countdown of any kind goes when its match cannot start";

    popups.add(&QuitConfirmationPopup::CLASS, {});
    settle(1);
    // This failure closes countdowns as well, but a popup of another kind has nothing to do with
    // the match and must survive it.
    events.dispatch(PlatformEvent::START_MATCHING_FAILED);
    settle(1);
    EXPECT_EQ(popups.popupClass(), &QuitConfirmationPopup::CLASS) << "other popups stay";
}

TEST_F(LobbyScreenMediatorTest, ComingBackOnlineLogsInAgainOnlyWithoutASession) {
    const struct {
        const char* name;
        std::optional<std::string> session;
        std::optional<std::string> guestToken;
        bool social;
        Names calls;
    } cases[] = {
        // A guest's configuration keeps the guest flag until a social login: the guests come last.
        {"a social player without a session", std::nullopt, std::nullopt, true, {"social relogin"}},
        {"nobody logged in", std::nullopt, std::nullopt, false, {}},
        {"a guest without a session", std::nullopt, "g-1", false, {"guest relogin"}},
        {"a guest whose session is still open", "s1", "g-1", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switches.calls.clear();
        social.authenticated = c.social;
        // The guest token turns the configuration into a guest's, and a missing session is what
        // calls for a new login. With session "s1" still open the guest of the last case is left
        // alone.
        configure(nlohmann::json::array({entry(1, 0)}), nlohmann::json::array(), c.session, c.guestToken);
        // Offline before the lobby is shown, so that the return to the network happens while the
        // lobby has its view. The bare take() then drops the practice offer made on the way.
        device.setConnected(false);
        nextFrame();
        auto view = showOneVsOne();
        take();
        device.setConnected(true);
        nextFrame();
        EXPECT_EQ(switches.calls, c.calls);
        // The offer is withdrawn in each case, whether or not a login follows.
        EXPECT_EQ(take(), Names{"hide_suggest_practice_mod"});
        leave(view);
    }
    device.setConnected(false);
    nextFrame();
    EXPECT_TRUE(take().empty()) << "without its view the lobby offers nothing";
}

TEST_F(LobbyScreenMediatorTest, TurningGuestSendsTheLobbyBackToItsFirstLocation) {
    match.level = 3;
    configureLobby();
    auto view = showOneVsOne();
    settle();
    view->setLocation(*lobbyList()[1], true);
    settle();
    leave(view);
    // Level 3 still opens the second location, so it is not a lock that moves the lobby: turning
    // guest drops the remembered place, and the first location is centred again.
    configure(nlohmann::json::array({entry(1, 0), entry(2, 3), entry(3, 6), entry(4, 12)}), nlohmann::json::array(), "s2", "g-1");
    view = showOneVsOne();
    EXPECT_EQ(view->location()->id(), 1);
}

TEST_F(LobbyScreenMediatorTest, PopupsThatMustNotOutliveAReturnGoWhenTheLobbyComes) {
    popups.add(&EMPTY_KIND, {}, std::nullopt, std::nullopt, 5);
    // Lets this popup come up before the others are added, so the test covers both one on screen
    // and those still waiting.
    settle(1);
    ASSERT_EQ(popups.popupClass(), &EMPTY_KIND);
    // The one popup here that may outlive the return: it was waiting behind the empty kind and
    // takes its place once that is closed.
    popups.add(&QuitConfirmationPopup::CLASS, {}, std::nullopt, std::nullopt, 3);
    popups.add(&EmptyPopup::CLASS, {}, std::nullopt, std::nullopt, 1);
    popups.add(&GenericPopup::CLASS, {}, std::nullopt, std::nullopt, 1);
    showOneVsOne();
    EXPECT_EQ(popups.popupClass(), &QuitConfirmationPopup::CLASS) << "a kind of empty popup goes at once";
    EXPECT_EQ(popups.queueLength(), 0U) << "waiting empty and generic popups are dropped";
}

TEST_F(LobbyScreenMediatorTest, OnlyANewCentredLocationIsAnnouncedForItsSound) {
    int announced = 0;
    Owner listener;
    events.listen(listener, AppEvent::LOCATION_SWAP, [&announced](const LocationChoice&) { ++announced; });
    auto view = showOneVsOne();
    settle();
    // Opening the lobby centres a location without a scroll by the player, and this must not sound
    // like a swap.
    EXPECT_EQ(announced, 0) << "the first centred location is no swap";
    view->setLocation(*lobbyList()[1], true);
    settle();
    EXPECT_EQ(announced, 1);
    leave(view);
    view = showOneVsOne();
    settle();
    // The last location is remembered between visits, so opening on the second one again leaves
    // the count at 1.
    EXPECT_EQ(announced, 1) << "coming back to the same location";
}

TEST_F(LobbyScreenMediatorTest, TheTournamentLobbyStartsTournamentsAndLeadsBackToOneAgainstOne) {
    switches.home = true;
    auto view = showTournament();
    settle();
    // The home lobby is already the active one, so its button is hidden; the way back to one
    // against one has a button of its own.
    EXPECT_FALSE(view->switchToHomeLobbyBtn()->visible());
    EXPECT_TRUE(view->switchToOneVsOneLobbyBtn()->visible());
    take();
    press(*view->playBtn());
    EXPECT_EQ(take(), (Names{"initiate match tournament_lobby", "hide lobby"}));
    EXPECT_EQ(match.mode, "tournament");
    EXPECT_EQ(match.selectedIds, std::vector<int>{5});
    // Ends the start that PLAY began, so that the switch below is pressed in an idle lobby.
    events.dispatch(PlatformEvent::USER_RESOURCES_CHECK_FAILED);
    press(*view->switchToOneVsOneLobbyBtn());
    EXPECT_EQ(switches.calls, Names{"one-vs-one"});
}

// The carousel announces a location when a scroll brings a new one to the centre. A sequence may
// end where the lobby already stood, so the mediator has to refresh the buttons itself once the
// sequence is over.
TEST_F(LobbyScreenMediatorTest, AfterItsSequenceTheLobbyShowsTheCentredLocationAsAScrollWould) {
    const struct {
        const char* name;
        int upgraded;  // the one location whose fee a level raised
        bool open;
    } cases[] = {
        {"the location centred before, which no scroll announces", 1, true},
        {"a locked location the sequence ends on", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        match.level = 3;
        // Too little for the second location's 200, so the first one is centred before the
        // sequence and in the first case also after it.
        player.coins = 50;  // opens on the first location
        configureLobby();
        auto view = showOneVsOne();
        settle();
        press(*view->playBtn());
        completeHandshake();
        leave(view);

        nlohmann::json lobby = nlohmann::json::array({entry(1, 0), entry(2, 3), entry(3, 6), entry(4, 12)});
        // Identifiers start at 1 and the array at 0: location 4 is lobby[3]. It keeps its level of
        // 12 and gets the new fee of 900, so it changes without opening.
        lobby[c.upgraded - 1] = entry(c.upgraded, lobby[c.upgraded - 1]["level"].get<int>(), "multi", 900);
        configure(lobby);
        view = showOneVsOne();
        ASSERT_TRUE(oneVsOne.locationChanges().isSequenceRunning());
        settle(10);
        ASSERT_FALSE(oneVsOne.locationChanges().isSequenceRunning());
        ASSERT_EQ(view->location()->id(), c.upgraded);
        EXPECT_EQ(view->collectionsBtn()->visible(), c.open);
        EXPECT_EQ(view->playBtn()->visible(), c.open);
        if (c.open) {
            // No collection progress was set for this location, so the refreshed button reads
            // "0/0".
            EXPECT_EQ(view->collectionsBtn()->text(), "0/0");
            EXPECT_TRUE(view->xpValue() && view->xpValue()->visible()) << "the XP multiplier beside PLAY";
        }
        leave(view);
        // Forgets what this case showed. The next one configures the old fees again, and its first
        // show could otherwise be compared with the fee of 900 and start a sequence too early.
        events.dispatch(PlatformEvent::GUEST_LOGIN_SUCCESS, ServerReply{});
    }
}

/// The lobby with the tablet's settings panel, lettered with the game's captions.
class LobbySettingsPanelTest : public LobbyScreenMediatorTest {
protected:
    static void SetUpTestSuite() {
        // Saved before the captions are drawn, because the scale factor is shared by every
        // TextsFactory and drawing may change it.
        savedScale = TextsFactory::scaleFactor();
        // Drawing every caption is slow: the suite shares one set.
        captions = drawCaptions(1920, 1080, 96).texts;
    }
    static void TearDownTestSuite() {
        captions.reset();
        // Set through a temporary object, yet it holds for the whole program, so later suites find
        // the scale they would have had without this one.
        TextsFactory().setScaleFactor(savedScale);
    }
    void SetUp() override {
        LobbyScreenMediatorTest::SetUp();
        assets.atlases["settings-assets"] = atlasOfTheScreen("settings-assets");
        assets.atlases["texts-assets"] = captions;
        // Both atlases are registered and marked present before a test shows the lobby; the tests
        // then require the view to have its settings panel.
        assets.present.insert({"settings-assets", "texts-assets"});
        views.classes[ViewRole::LobbySettings] = &TabletLobbySettingsWidget::CLASS;
    }
    void wire() override {
        LobbyScreenMediatorTest::wire();
        container.add("SoundManager", sounds);
    }
    /// A configuration whose help feature is on or off with that address; a guest's with a guest token.
    void configureHelp(bool enabled, const std::string& address, const std::optional<std::string>& guestToken = std::nullopt) {
        // Without a guest token the player counts as logged in to the social network, and this
        // decides what the panel's social row does.
        configure(nlohmann::json::array({entry(1, 0)}),
                  nlohmann::json::array(
                      {{{"id", "help_and_support"}, {"enabled", enabled}, {"settings", {{"helpAndSupportUrl", address}}}}}),
                  "s1", guestToken);
    }

    static inline std::shared_ptr<TextureAtlas> captions;
    static inline double savedScale = 0;
    MuteSwitches sounds;
};

TEST_F(LobbySettingsPanelTest, TheSettingsButtonOpensThePanelWhoseRowsTheLobbyAnswers) {
    configureHelp(true, "https://help.example.test/faq");
    auto view = showOneVsOne();
    settle();
    ASSERT_TRUE(view->settingsWidget());
    WebLobbySettingsWidget& panel = *view->settingsWidget();
    ASSERT_TRUE(panel.helpAndSupport());
    ASSERT_TRUE(panel.fbLogin());

    press(*view->settingsButton());
    EXPECT_TRUE(panel.visible());
    press(*panel.helpAndSupport());
    EXPECT_EQ(browser.opened, Names{"https://help.example.test/faq"});

    // The configuration changes while the panel is open: the address and the switch are read at
    // the press, not when the panel was made.
    configureHelp(true, "file:///etc/passwd");
    press(*panel.helpAndSupport());
    // The address is a good one this time, so only the switched off feature can hold it back.
    configureHelp(false, "https://help.example.test/faq");
    press(*panel.helpAndSupport());
    EXPECT_EQ(browser.opened.size(), 1U) << "neither an address of another kind nor a help feature turned off";

    // With a guest token the social row is a login, and it passes on the place it was pressed
    // from.
    configureHelp(true, "https://help.example.test/faq", "g-1");
    press(*panel.fbLogin());
    EXPECT_EQ(social.logins, Names{"settingsMenu"});

    press(*view->settingsButton());
    EXPECT_FALSE(panel.visible());
}

TEST_F(LobbySettingsPanelTest, ALoggedInPlayersSocialRowClosesThePanelAndAsksBeforeTheLogout) {
    configureHelp(true, "https://help.example.test/faq");
    auto view = showOneVsOne();
    settle();
    ASSERT_TRUE(view->settingsWidget());
    WebLobbySettingsWidget& panel = *view->settingsWidget();
    press(*view->settingsButton());
    ASSERT_TRUE(panel.visible());
    // The same row as the guest's login. For a player already logged in, it closes the panel and
    // puts up the question, and the logout waits for the answer.
    press(*panel.fbLogin());
    EXPECT_TRUE(social.logins.empty()) << "a player logged in to the social network is not logged in again";
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(popups.popupClass(), &DisconnectFromFBPopup::CLASS) << "queued with the dialog's own atlas";
}

}  // namespace
}  // namespace rez::test

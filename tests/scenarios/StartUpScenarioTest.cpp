/*
 * Starts the game again and again on one device against one server, and checks which screen it
 * reaches, whom it logs in and what it logs. The server and the device belong to the fixture and
 * outlast each run, so what one start leaves behind is what the next one finds. Tests put a
 * failure on the server or the device first, announce the error line it will cause, and then let
 * the game run until a text shows or a log line appears. Most wait for the user statistics line,
 * which marks the end of a login. Nearly all finish by checking that no unannounced error was
 * logged.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "app/controllers/AppController.hpp"
#include "app/controllers/UserInfoController.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/IPopup.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "scenarios/GameRun.hpp"
#include "standins/LocalSocialNetwork.hpp"

namespace rez::test {
namespace {

// The tests find and tap buttons by the text on them, so these have to match the labels on the
// login screen exactly.
constexpr const char* GUEST = "Play As a Guest";
constexpr const char* SOCIAL = "Connect with Facebook";

/// Starts of the game on one device against one server, as a player meets them.
class StartUpScenario : public ::testing::Test {
protected:
    // Starts the game at once. A test that has to announce an error or cut the connection before
    // the start builds its run by hand instead.
    std::unique_ptr<GameRun> launch() {
        auto game = std::make_unique<GameRun>(server, device);
        game->start();
        return game;
    }
    // The current view is held weakly, so it is locked for the time of the question. No screen, or
    // one without a class descriptor, gives the empty string, which equals none of the expected
    // names.
    static std::string screenOf(GameRun& game) {
        const auto screen = game.root().container().get<AppController>("AppController").currentView().lock();
        return screen != nullptr && screen->classDescriptor() != nullptr ? std::string(screen->classDescriptor()->name()) : "";
    }
    // Null while the main queue shows no popup. The pointer is not the caller's to delete.
    static IPopup* popupOf(GameRun& game) { return game.root().container().get<MobilePopupManager>("PopupManager").popup(); }
    // Compares with an empty list instead of asking for emptiness, so a failure prints the lines
    // themselves.
    static void expectNoErrors(const GameRun& game) { EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{}); }

    /// A first start that ends logged in as a new guest.
    void startAsNewGuest() {
        // The run is local and ends with this function, so the game is closed before the caller
        // starts it again; the login lives on in the device and the server.
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
        ASSERT_TRUE(game->tap(GUEST));
        // The statistics come after the login itself, so this line means that both went through.
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
        expectNoErrors(*game);
    }

    // Declared here and not in the runs, so that a second start meets the same accounts and the
    // same device.
    DevServer server;
    Device device;
};

TEST_F(StartUpScenario, AFirstStartGoesFromTheSplashThroughLoadingToTheLoginScreenAndLogsAGuestIn) {
    auto game = launch();
    // Checked straight after the start, before any time has run: the wiring is complete and the
    // loading screen is already up.
    EXPECT_TRUE(game->root().container().started());
    EXPECT_EQ(screenOf(*game), "app.views.tablet::TabletLoadingScreenView");
    game->picture("loading-screen");

    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    EXPECT_EQ(screenOf(*game), "app.views.tablet::TabletLoginScreenView");
    EXPECT_TRUE(game->shows(SOCIAL));
    // The top bar comes with the first real screen, above it; off a lobby it takes no touches.
    const auto bar = game->root().container().get<AppController>("AppController").topBarAndStreams();
    // Stops the test on a missing bar, since the next line reads from it.
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->touchable());
    game->picture("login-screen");

    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    EXPECT_TRUE(game->logged("event=guest login success"));
    // The login screen is still the one pictured below, but its buttons have gone with the login.
    EXPECT_FALSE(game->shows(GUEST));
    game->picture("login-screen-logged-in");
    expectNoErrors(*game);
}

// The component list in its order: every component the game's parts ask for by id, and nothing else under an id.
TEST_F(StartUpScenario, TheComponentListHoldsEveryComponentInItsOrder) {
    auto game = launch();
    // Read right after the start, without waiting for a screen: the list is the work of the start
    // itself.
    const WiringContainer& components = game->root().container();
    // The list, entry by entry: the entries with an id.
    std::istringstream list(R"(
        ActivityManager Environment NoNetworkController AppDescriptor ViewsProvider PopupProvider StoreProvider
        SoundManager UrlManager AsyncUrlManager RemoteImagesManager AsyncRemoteImagesManager UploadedImagesManager
        AssetsManager PracticeConfigManager ConfigManager PopupManager TutorialPopupManager EndGamePopupManager
        MatchManager NetworkManager ProgressManager StoresManager I18n AppController TopBarAndStreamsMediator
        SocialService ApiService ApiServiceExt GameApiService PracticeModel LiveModel StatsModel LoadingScreenMediator
        LoginScreenMediator LobbyTournamentScreenMediator LobbyOneVsOneScreenMediator GameScreenMediator
        EndGameMediator CoinStoreMediator RematchMediator NoNetworkMediator PracticeGameEndMediator LevelUpMediator
        CardsFactory TextsFactory MessageCenter StoresModel InAppStore UserTracking UserTrackingController
        StoresController LobbyController LocationsController SoundController AppsFlyerService AppsFlyerController
        TutorialController PermissionsController IntroFactory StuckController WelcomeBonusMediator
        CollectionPopupMediator CollectionController NotificationsService NotificationsController
        FaceBookPromptMediator FriendsController JokerAnimationController LowCoinsStoreMediator TournamentMapMediator
        RateUsController TournamentController EndGameTournamentMediator ApplicationVersionController
        DailyBonusController DailyBonusMediator FirstTimeLoadingController PlayButtonTutorialMediator
        FreeCoinsController FreeCoinsPopupMediator BenefitsOfFacebookController RemoteAvatarManager
        LoadingTipsController CountDownMediatorMediator LobbyShownEventController MatchingController KeyboardManager
        VungleService
    )");
    // The stream splits at white space, so line breaks and indentation in the list mean nothing,
    // while the order of the names does.
    const std::vector<std::string> expected{std::istream_iterator<std::string>(list), std::istream_iterator<std::string>()};
    // Compares names, number and order at once: a component added, dropped or moved has to be
    // changed in the list above too.
    EXPECT_EQ(components.ids(), expected);
    // These two are registered by type without an id, so the list of ids cannot show them and they
    // are asked for separately.
    EXPECT_TRUE(components.has<UserInfoController>());
    EXPECT_TRUE(components.has<ViewManager>());
}

TEST_F(StartUpScenario, ThePopupQueuesStandOnTheirLayersAndErrorLinesReachTheBackEnd) {
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    WiringContainer& components = game->root().container();
    // Three queues of the same class, told apart by id; each has to stand on its own layer.
    const std::pair<const char*, std::string_view> queues[] = {{"PopupManager", ViewLayer::MAIN_LAYER},
                                                               {"TutorialPopupManager", ViewLayer::TUTORIAL_LAYER},
                                                               {"EndGamePopupManager", ViewLayer::POPUP_LAYER}};
    for (const auto& [id, layer] : queues) EXPECT_EQ(components.get<MobilePopupManager>(id).layer(), layer) << id;

    // The login screen tracks nothing more once it has settled: the next tracking post is the report of the line below,
    // and the server refuses it, so that its failure shows in the log.
    game->run(5);
    // One refusal, for one call of this method. It has to be in place before the error line below
    // is written, or the report would be accepted and leave no trace in the log.
    server.backend().faults().answerStatus(500, 1, "tue");
    // Both lines are errors in the log, the tester's own and the refused report, so both are
    // announced before they occur.
    game->expectError("a line the tester wrote");
    game->expectError(R"({"m":"tue"})");
    Logging::getLogger("Tester")->error("a line the tester wrote");
    // The report is seen through its failure: the log line names the method together with the
    // status the server was told to give.
    EXPECT_TRUE(game->runUntil([&] { return game->logged(R"({"m":"tue"} status 500)"); }, 2));
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AReturningGuestIsLoggedInWithoutTheLoginScreen) {
    startAsNewGuest();
    auto again = launch();
    // Remembered across all the polls, because buttons that showed briefly and went again would
    // escape a single look at the end.
    bool sawLoginButtons = false;
    ASSERT_TRUE(again->runUntil([&] {
        sawLoginButtons = sawLoginButtons || again->shows(GUEST);
        return again->logged("event=user stats success");
    }));
    EXPECT_TRUE(again->logged("event=guest login success"));
    EXPECT_FALSE(sawLoginButtons);
    expectNoErrors(*again);
}

TEST_F(StartUpScenario, ASocialLoginFromTheLoginScreenIsKeptForTheNextStart) {
    {
        // The block closes the first game before the second start, as a player would.
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(SOCIAL); }));
        ASSERT_TRUE(game->tap(SOCIAL));
        // The social network puts up its own sheet, which has to be answered before the game hears
        // of a login.
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        game->picture("social-login-sheet");
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
        EXPECT_TRUE(game->logged("event=service login success"));
        expectNoErrors(*game);
    }
    auto again = launch();
    ASSERT_TRUE(again->runUntil([&] { return again->logged("event=user stats success"); }));
    // No button was tapped in this run, so the login can only come from what the first one kept.
    EXPECT_TRUE(again->logged("event=service login success"));
    EXPECT_FALSE(again->shows(GUEST));
    expectNoErrors(*again);
}

TEST_F(StartUpScenario, AnExpiredSocialSessionIsLoggedOutAndTheLoginScreenShown) {
    {
        // The session is made through a real login, so that its token has the full lifetime to run
        // down.
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(SOCIAL); }));
        ASSERT_TRUE(game->tap(SOCIAL));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    }
    // Back nearly sixty days later, with less than an hour of the token left.
    const WallClock::Milliseconds later = LocalSocialNetwork::TOKEN_LIFETIME_MS - 30 * 60 * 1000;
    // The device and the server move on by the same amount. The lifetime less 30 * 60 * 1000 =
    // 1,800,000 ms leaves half an hour: the token has not run out yet, but the game already treats
    // the session as expired.
    device.date += later;
    server.clock().advance(later);
    auto again = launch();
    ASSERT_TRUE(again->runUntil([&] { return again->shows(GUEST); }));
    EXPECT_EQ(screenOf(*again), "app.views.tablet::TabletLoginScreenView");
    // The login screen alone would not prove it: this rules out that the old session was used on
    // the way there.
    EXPECT_FALSE(again->logged("event=service login success"));
    expectNoErrors(*again);
}

TEST_F(StartUpScenario, AnOfflineStartShowsTheLoginScreenFromTheDevicesFiles) {
    // Built by hand because the connection has to be cut before the start; launch() would have
    // started the game online.
    auto game = std::make_unique<GameRun>(server, device);
    game->network().setConnected(false);
    game->start();
    ASSERT_TRUE(game->runUntil([&] { return screenOf(*game) == "app.views.tablet::TabletLoginScreenView"; }));
    game->run(1);
    game->picture("login-screen-offline");
    expectNoErrors(*game);
}

// The device ships its files, so a server that does not answer yet is an offline start; once the connection is
// back the login buttons come.
TEST_F(StartUpScenario, AServerThatComesUpLateLeavesAnOfflineStartThatTheConnectionEnds) {
    // Two calls of this method are refused with 503, set before the game exists so that its first
    // requests meet them.
    server.backend().admin({{"status", 503}, {"calls", 2}, {"method", "gas"}});
    auto game = std::make_unique<GameRun>(server, device);
    game->expectError("status 503");
    game->start();
    // Given a longer limit than the other waits, as the start has to get through the refusals
    // before it falls back on its own files.
    ASSERT_TRUE(game->runUntil([&] { return screenOf(*game) == "app.views.tablet::TabletLoginScreenView"; }, 60));
    EXPECT_TRUE(game->logged("event=assets config loading failed"));
    // The screen is up but offers no login yet, which is the state the connection has to end.
    EXPECT_FALSE(game->shows(GUEST));
    // Off and on again, so that the game sees a change from offline to online; that change is what
    // brings the buttons.
    game->network().setConnected(false);
    game->network().setConnected(true);
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    // The notice that asked for a connection goes with it, and its dim layer fades before the buttons take touches.
    game->run(0.5);
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

// A reply that never comes while the login screen is up counts as a lost connection and hides the buttons; the
// screen itself asks the back end again, and its answer brings them back.
TEST_F(StartUpScenario, ALoginScreenWhoseReplyWasLostGetsItsButtonsBackWhenTheBackEndAnswers) {
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    // Set once the login screen is up, so that the single failure meets a call made from there and
    // not one of the start's.
    server.backend().admin({{"status", 503}, {"calls", 1}, {"method", "tue"}});
    game->expectError("status 503");
    // The two waits depend on their order: without first seeing the buttons go, the wait for their
    // return would be met at once and prove nothing.
    ASSERT_TRUE(game->runUntil([&] { return !game->shows(GUEST); }, 30)) << "the tracking call met the failure";
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }, 30));
    // Leaves time for whatever covered the buttons to clear before they are tapped.
    game->run(0.5);
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AFailedGuestLoginLeavesTheLoginScreenUsable) {
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    // No number of calls is given, and the second tap below succeeds, so this refusal is spent on
    // the first one.
    server.backend().admin({{"status", 500}, {"method", "gstl"}});
    game->expectError("status 500");
    ASSERT_TRUE(game->tap(GUEST));
    // A fixed time, not a wait for the button: right after the tap the button might still show,
    // and the wait could end before the failure arrived.
    game->run(3);
    ASSERT_TRUE(game->shows(GUEST)) << "the buttons come back";
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, EachFailedSocialLoginRoutesOnceAndTheLoginScreenStaysUsable) {
    auto game = launch();
    // Announced once for the whole run, though the line comes with each of the failures.
    game->expectError("USER LOGIN IN FB FAILED");
    ASSERT_TRUE(game->runUntil([&] { return game->shows(SOCIAL); }));
    constexpr std::size_t FAILURES = 4;
    for (std::size_t attempt = 0; attempt < FAILURES; ++attempt) {
        ASSERT_TRUE(game->tap(SOCIAL));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::FAIL); }));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::FAIL));
        // The sheet has to be gone as well, or the next attempt's wait for it could be met by the
        // one still closing.
        ASSERT_TRUE(game->runUntil([&] { return game->shows(SOCIAL) && !game->shows(LocalSocialNetwork::FAIL); }));
    }
    // Every failure routes again, which asks for the login screen on show: once a failure, not once a listener.
    std::size_t routings = 0;
    // The whole log of the run is counted, the start included; the comparison adds 1 for a line
    // that holds the text and 0 otherwise.
    for (const auto& line : game->log().lines())
        routings += line.message.find("SCREEN LOADING REQUEST RETUR") != std::string::npos;
    // If each failure added a listener, four failures would route 1 + 2 + 3 + 4 = 10 times, not 4.
    EXPECT_EQ(routings, FAILURES);
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

// A new player owns the welcome bonus, so a lobby that loads offers it, but only while the device is connected.
TEST_F(StartUpScenario, ALoadedLobbyOffersTheWelcomeBonusOnlyWhileConnected) {
    // Switched on before the player is made, since the bonus is given to new players.
    server.enableWelcomeBonus();
    startAsNewGuest();
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    // Both outcomes go into one list: the bonus popup adds the request's flag, the play button
    // tutorial adds false. A list of exactly one true therefore means one bonus offer and no
    // tutorial.
    std::vector<bool> offers;
    Owner watcher;
    EventDispatcher& events = game->root().events();
    events.listen(watcher, PlatformEvent::SHOW_WELCOME_BONUS_POPUP,
                  [&](const WelcomeBonusRequest& request) { offers.push_back(request.notUsed); });
    events.listen(watcher, TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL, [&] { offers.push_back(false); });
    // Stands in for the lobby having loaded its assets, so the test needs no real lobby on screen.
    events.dispatch(AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED);
    // The offer is made once the owned items tell that the bonus waits.
    EXPECT_TRUE(game->runUntil([&] { return !offers.empty(); }, 5));
    EXPECT_EQ(offers, std::vector<bool>{true});
    // Once the start's calls are answered, none of them reports the connection back.
    game->run(5);
    // The run that follows gives the game time to take note of the lost connection before the next
    // lobby reports itself loaded.
    game->network().setConnected(false);
    game->run(1);
    events.dispatch(AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED);
    // The list still holds the single offer from before, so the offline lobby added neither the
    // bonus nor the tutorial.
    EXPECT_EQ(offers, std::vector<bool>{true});
    // The listeners write to a local list that is destroyed before the game is, so they have to go
    // while it still exists.
    events.unlistenAll(watcher);
    expectNoErrors(*game);
}

// After a login, a routing asked for in the background waits for the game to come back.
TEST_F(StartUpScenario, ARoutingInTheBackgroundAfterALoginRunsOnReturn) {
    startAsNewGuest();
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    // Counts logins by their log lines, as a yes or no from the log could not tell a second login
    // from the first.
    const auto guestLogins = [&] {
        std::size_t count = 0;
        for (const auto& line : game->log().lines()) count += line.message.find("event=guest login success") != std::string::npos;
        return count;
    };
    // The starting count, which makes the 2 at the end mean exactly one more login.
    ASSERT_EQ(guestLogins(), 1u);
    game->app().foregroundChanged(false);
    game->run(1);
    // A social logout routes again: in the background it only marks the routing for later.
    game->root().container().get<ILoginService>("SocialService").logout();
    game->run(3);
    // Time has passed in the background without a new login, so the routing is still waiting.
    EXPECT_EQ(guestLogins(), 1u);
    game->app().foregroundChanged(true);
    // The logout led to a fresh routing on return, and that logs the stored guest in a second
    // time.
    EXPECT_TRUE(game->runUntil([&] { return guestLogins() == 2; }));
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AReturningGuestWhoseLoginFailsGetsTheLoginScreenWithoutRetryingAtOnce) {
    startAsNewGuest();
    // Set after the first login, which has to succeed. Twenty refusals are far more than the one
    // try expected, so a retry would be refused and counted too.
    server.backend().admin({{"status", 500}, {"calls", 20}, {"method", "gstl"}});
    auto game = std::make_unique<GameRun>(server, device);
    game->expectError("status 500");
    game->start();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    // Waits on after the screen is up, to give a retry the time to show itself.
    game->run(5);
    std::size_t tries = 0;
    for (const auto& line : game->log().lines()) tries += line.message.find(R"({"m":"gstl"} status 500)") != std::string::npos;
    // One failed try in the whole run: the login screen leaves the next one to the player.
    EXPECT_EQ(tries, 1u);
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AGuestWhoseSocialLoginFailsKeepsTheGuestAccount) {
    startAsNewGuest();
    {
        // The guest is logged in before the refusal is set, so it meets the social login alone.
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
        // The lobby's social button asks the social service; the back end then refuses the social login.
        server.backend().admin({{"status", 500}, {"method", "fbl"}});
        game->expectError("status 500");
        game->root().container().get<ILoginService>("SocialService").login("lobby");
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        // The social network has said yes and the back end no; the game is left with a social
        // session that has no account behind it.
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=service login failed"); }));
        game->run(2);
        expectNoErrors(*game);
    }
    // Logged out of the social network again, the player is still the same guest.
    {
        // A start of its own, used only to end the social session that the refused login left on
        // the device.
        auto game = launch();
        game->root().container().get<ILoginService>("SocialService").logout();
        game->run(1);
    }
    auto again = launch();
    ASSERT_TRUE(again->runUntil([&] { return again->logged("event=user stats success"); }));
    // A guest login without a tap shows that the refused social login did not take the place of
    // the stored guest.
    EXPECT_TRUE(again->logged("event=guest login success"));
    expectNoErrors(*again);
}

TEST_F(StartUpScenario, ALoginWhoseStatisticsFailGetsTheLoginScreen) {
    startAsNewGuest();
    // The login itself is left alone; its statistics are refused three times. Set after the first
    // start, which needs them to succeed.
    server.backend().admin({{"status", 500}, {"calls", 3}, {"method", "gus"}});
    auto game = std::make_unique<GameRun>(server, device);
    game->expectError("status 500");
    game->start();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    // A login without statistics is not enough to go on, so the player is back at the choice of
    // logins.
    EXPECT_EQ(screenOf(*game), "app.views.tablet::TabletLoginScreenView");
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AForcedUpdateStopsTheStartBehindItsOffer) {
    // The least version is set far above the game's own, so the start has to offer the update.
    server.backend().admin({{"force_update", {{"min_version", "99.0.0"}, {"update_url", "https://store.example.test/app"}}}});
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return popupOf(*game) != nullptr; }));
    game->run(1);
    game->picture("update-offer");
    // Time in plenty for a start that was not held back to move on; the loading screen below shows
    // that it was.
    game->run(10);
    EXPECT_EQ(screenOf(*game), "app.views.tablet::TabletLoadingScreenView");
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, TheGameComesBackFromTheBackgroundWithANewGpu) {
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    game->app().foregroundChanged(false);
    game->run(1);
    game->picture("background-splash");
    // The context is lost while the game is in the background, so whatever the screen needs from
    // the GPU has to be made anew on return.
    game->loseContext();
    game->app().foregroundChanged(true);
    game->run(2);
    EXPECT_TRUE(game->shows(GUEST));
    game->picture("login-screen-after-background");
    // A picture and a visible text would not show that the screen still takes touches, so the
    // login is carried through to its end.
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

}  // namespace
}  // namespace rez::test

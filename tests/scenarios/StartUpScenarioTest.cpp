#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/views/AppView.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/IPopup.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "scenarios/GameRun.hpp"
#include "standins/LocalSocialNetwork.hpp"

namespace rez::test {
namespace {

constexpr const char* GUEST = "Play As a Guest";
constexpr const char* SOCIAL = "Connect with Facebook";

/// Starts of the game on one device against one server, as a player meets them.
class StartUpScenario : public ::testing::Test {
protected:
    std::unique_ptr<GameRun> launch() {
        auto game = std::make_unique<GameRun>(server, device);
        game->start();
        return game;
    }
    static std::string screenOf(GameRun& game) {
        const auto screen = game.root().container().get<AppController>("AppController").currentView().lock();
        return screen != nullptr && screen->classDescriptor() != nullptr ? std::string(screen->classDescriptor()->name()) : "";
    }
    static IPopup* popupOf(GameRun& game) { return game.root().container().get<MobilePopupManager>("PopupManager").popup(); }
    static void expectNoErrors(const GameRun& game) { EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{}); }

    /// A first start that ends logged in as a new guest.
    void startAsNewGuest() {
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
        ASSERT_TRUE(game->tap(GUEST));
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
        expectNoErrors(*game);
    }

    DevServer server;
    Device device;
};

TEST_F(StartUpScenario, AFirstStartGoesFromTheSplashThroughLoadingToTheLoginScreenAndLogsAGuestIn) {
    auto game = launch();
    EXPECT_TRUE(game->root().container().started());
    EXPECT_EQ(screenOf(*game), "app.views.tablet::TabletLoadingScreenView");
    game->picture("loading-screen");

    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    EXPECT_EQ(screenOf(*game), "app.views.tablet::TabletLoginScreenView");
    EXPECT_TRUE(game->shows(SOCIAL));
    game->picture("login-screen");

    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    EXPECT_TRUE(game->logged("event=guest login success"));
    EXPECT_FALSE(game->shows(GUEST));
    game->picture("login-screen-logged-in");
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, ThePopupQueuesStandOnTheirLayersAndErrorLinesReachTheBackEnd) {
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    WiringContainer& components = game->root().container();
    const std::pair<const char*, std::string_view> queues[] = {{"PopupManager", ViewLayer::MAIN_LAYER},
                                                               {"TutorialPopupManager", ViewLayer::TUTORIAL_LAYER},
                                                               {"EndGamePopupManager", ViewLayer::POPUP_LAYER}};
    for (const auto& [id, layer] : queues) EXPECT_EQ(components.get<MobilePopupManager>(id).layer(), layer) << id;

    // The login screen tracks nothing more once it has settled: the next tracking post is the report of the line below,
    // and the server refuses it, so that its failure shows in the log.
    game->run(5);
    server.backend().faults().answerStatus(500, 1, "tue");
    game->expectError("a line the tester wrote");
    game->expectError(R"({"m":"tue"})");
    Logging::getLogger("Tester")->error("a line the tester wrote");
    EXPECT_TRUE(game->runUntil([&] { return game->logged(R"({"m":"tue"} status 500)"); }, 2));
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AReturningGuestIsLoggedInWithoutTheLoginScreen) {
    startAsNewGuest();
    auto again = launch();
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
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(SOCIAL); }));
        ASSERT_TRUE(game->tap(SOCIAL));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        game->picture("social-login-sheet");
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
        EXPECT_TRUE(game->logged("event=service login success"));
        expectNoErrors(*game);
    }
    auto again = launch();
    ASSERT_TRUE(again->runUntil([&] { return again->logged("event=user stats success"); }));
    EXPECT_TRUE(again->logged("event=service login success"));
    EXPECT_FALSE(again->shows(GUEST));
    expectNoErrors(*again);
}

TEST_F(StartUpScenario, AnExpiredSocialSessionIsLoggedOutAndTheLoginScreenShown) {
    {
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(SOCIAL); }));
        ASSERT_TRUE(game->tap(SOCIAL));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    }
    // Back nearly sixty days later, with less than an hour of the token left.
    const WallClock::Milliseconds later = LocalSocialNetwork::TOKEN_LIFETIME_MS - 30 * 60 * 1000;
    device.date += later;
    server.clock().advance(later);
    auto again = launch();
    ASSERT_TRUE(again->runUntil([&] { return again->shows(GUEST); }));
    EXPECT_EQ(screenOf(*again), "app.views.tablet::TabletLoginScreenView");
    EXPECT_FALSE(again->logged("event=service login success"));
    expectNoErrors(*again);
}

TEST_F(StartUpScenario, AnOfflineStartShowsTheLoginScreenFromTheDevicesFiles) {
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
    server.backend().admin({{"status", 503}, {"calls", 2}, {"method", "gas"}});
    auto game = std::make_unique<GameRun>(server, device);
    game->expectError("status 503");
    game->start();
    ASSERT_TRUE(game->runUntil([&] { return screenOf(*game) == "app.views.tablet::TabletLoginScreenView"; }, 60));
    EXPECT_TRUE(game->logged("event=assets config loading failed"));
    EXPECT_FALSE(game->shows(GUEST));
    game->network().setConnected(false);
    game->network().setConnected(true);
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AFailedGuestLoginLeavesTheLoginScreenUsable) {
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    server.backend().admin({{"status", 500}, {"method", "gstl"}});
    game->expectError("status 500");
    ASSERT_TRUE(game->tap(GUEST));
    game->run(3);
    ASSERT_TRUE(game->shows(GUEST)) << "the buttons come back";
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AReturningGuestWhoseLoginFailsGetsTheLoginScreenWithoutRetryingAtOnce) {
    startAsNewGuest();
    server.backend().admin({{"status", 500}, {"calls", 20}, {"method", "gstl"}});
    auto game = std::make_unique<GameRun>(server, device);
    game->expectError("status 500");
    game->start();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    game->run(5);
    std::size_t tries = 0;
    for (const auto& line : game->log().lines()) tries += line.message.find(R"({"m":"gstl"} status 500)") != std::string::npos;
    EXPECT_EQ(tries, 1u);
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AGuestWhoseSocialLoginFailsKeepsTheGuestAccount) {
    startAsNewGuest();
    {
        auto game = launch();
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
        // The lobby's social button asks the social service; the back end then refuses the social login.
        server.backend().admin({{"status", 500}, {"method", "fbl"}});
        game->expectError("status 500");
        game->root().container().get<ILoginService>("SocialService").login("lobby");
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game->runUntil([&] { return game->logged("event=service login failed"); }));
        game->run(2);
        expectNoErrors(*game);
    }
    // Logged out of the social network again, the player is still the same guest.
    {
        auto game = launch();
        game->root().container().get<ILoginService>("SocialService").logout();
        game->run(1);
    }
    auto again = launch();
    ASSERT_TRUE(again->runUntil([&] { return again->logged("event=user stats success"); }));
    EXPECT_TRUE(again->logged("event=guest login success"));
    expectNoErrors(*again);
}

TEST_F(StartUpScenario, ALoginWhoseStatisticsFailGetsTheLoginScreen) {
    startAsNewGuest();
    server.backend().admin({{"status", 500}, {"calls", 3}, {"method", "gus"}});
    auto game = std::make_unique<GameRun>(server, device);
    game->expectError("status 500");
    game->start();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    EXPECT_EQ(screenOf(*game), "app.views.tablet::TabletLoginScreenView");
    expectNoErrors(*game);
}

TEST_F(StartUpScenario, AForcedUpdateStopsTheStartBehindItsOffer) {
    server.backend().admin({{"force_update", {{"min_version", "99.0.0"}, {"update_url", "https://store.example.test/app"}}}});
    auto game = launch();
    ASSERT_TRUE(game->runUntil([&] { return popupOf(*game) != nullptr; }));
    game->run(1);
    game->picture("update-offer");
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
    game->loseContext();
    game->app().foregroundChanged(true);
    game->run(2);
    EXPECT_TRUE(game->shows(GUEST));
    game->picture("login-screen-after-background");
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    expectNoErrors(*game);
}

}  // namespace
}  // namespace rez::test

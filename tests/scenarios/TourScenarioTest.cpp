#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/controllers/DebugTools.hpp"
#include "app/views/AppView.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "scenarios/GameRun.hpp"
#include "standins/LocalSocialNetwork.hpp"

namespace rez::test {
namespace {

// A walk through every screen and popup the game has, one picture each: `./dev tour DIR` keeps them in DIR.
TEST(Tour, EveryScreenAndPopup) {
    DevServer server;
    {
        Device tablet;
        GameRun game(server, tablet);
        game.picture("01-native-splash");
        game.start();
        game.picture("02-loading-screen");
        ASSERT_TRUE(game.runUntil([&] { return game.shows("Connect with Facebook"); }));
        game.picture("03-login-screen");
        ASSERT_TRUE(game.tap("Connect with Facebook"));
        ASSERT_TRUE(game.runUntil([&] { return game.shows(LocalSocialNetwork::LOG_IN); }));
        game.picture("04-social-login-sheet");
        ASSERT_TRUE(game.tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game.runUntil([&] { return game.logged("event=user stats success"); }));
        game.run(1);
        game.picture("05-logged-in");
        game.app().foregroundChanged(false);
        game.run(1);
        game.picture("06-background");
    }
    {
        Device phone;
        phone.width = 1280;
        phone.height = 720;
        phone.dpi = 320;
        GameRun game(server, phone);
        game.start();
        ASSERT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest"); }));
        game.picture("07-login-screen-phone");
    }
    {
        server.backend().admin({{"force_update", {{"min_version", "99.0.0"}, {"update_url", "https://store.example.test/app"}}}});
        Device tablet;
        GameRun game(server, tablet);
        game.start();
        auto& popups = game.root().container().get<MobilePopupManager>("PopupManager");
        ASSERT_TRUE(game.runUntil([&] { return popups.popup() != nullptr; }));
        game.run(1);
        game.picture("08-update-offer");
        server.backend().admin({{"force_update", nullptr}});
    }
    {
        // A tester's start: the debug tools over the login screen, then their console.
        DebugTools::updateDebugMode({"console=enabled"});
        Device tablet;
        GameRun game(server, tablet);
        game.start();
        ASSERT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest") && game.shows("console"); }));
        game.picture("09-debug-tools");
        ASSERT_TRUE(game.tap("console"));
        game.run(1);
        game.picture("10-debug-console");
    }
}

}  // namespace
}  // namespace rez::test

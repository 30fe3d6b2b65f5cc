/*
 * Takes the game through its screens on simulated devices and saves a numbered picture at each
 * stop, so most of the checks only confirm that the expected screen has been reached. One
 * DevServer lives through the whole walk, while each block builds its own Device and GameRun; what
 * is changed on the server therefore outlasts the block that changed it and has to be put back
 * there. The picture numbers are not the running order: 09 and 10 are taken last, after 28.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/controllers/DebugTools.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/game/NoMovesPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyScreenView.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "scenarios/PracticeTable.hpp"
#include "standins/LocalSocialNetwork.hpp"

namespace rez::test {
namespace {

/// A screen the lobbies are looked at on, and the ending of its pictures' names.
struct LobbyScreen {
    // Joined to the end of the picture's name as it stands, so it brings its own hyphen: "-4x3"
    // gives "23-lobby-one-vs-one-4x3", and the empty one leaves "20-lobby-one-vs-one".
    const char* suffix;
    int width;
    int height;
    // Together with the pixels this sets the physical size: 1024x768 at 160 is an 8 inch diagonal,
    // 1136x640 at 326 about 4 inches.
    int dpi;
};

/// Both lobbies of a player who has reached the tournaments, and the settings panel, on one kind of screen.
void pictureBothLobbies(DevServer& server, const LobbyScreen& screen, int number) {
    Device device;
    device.width = screen.width;
    device.height = screen.height;
    device.dpi = screen.dpi;
    {
        // This run only creates the guest and raises it on the server. Its scope closes before the
        // second run opens on the same device, so the two never overlap, and playerOf still has a
        // live run to read from.
        GameRun first(server, device);
        ASSERT_NE(logInAsNewGuest(first), nullptr);
        ASSERT_TRUE(raiseToTournamentLevel(server, playerOf(first)));
    }
    GameRun game(server, device);
    auto oneVsOne = startAgain(game);
    ASSERT_NE(oneVsOne, nullptr);
    // Each call uses up three numbers, padded to two digits: 20 gives 20, 21 and 22, so callers
    // must step by three or pictures will share a number.
    game.picture(fmt::format("{:02}-lobby-one-vs-one{}", number, screen.suffix));
    ASSERT_TRUE(game.tap(*oneVsOne->settingsButton()));
    game.run(1);
    game.picture(fmt::format("{:02}-lobby-settings-open{}", number + 1, screen.suffix));
    // A second tap on the same button closes the panel before the lobby is switched.
    ASSERT_TRUE(game.tap(*oneVsOne->settingsButton()));
    game.run(1);
    ASSERT_TRUE(game.tap(*oneVsOne->switchToTournamentLobbyBtn()));
    ASSERT_NE(awaitLobby<LobbyTournamentScreenView>(game), nullptr);
    game.picture(fmt::format("{:02}-lobby-tournament{}", number + 2, screen.suffix));
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// A walk through every screen and popup the game has, one picture each: `./dev tour DIR` keeps them in DIR.
TEST(Tour, EveryScreenAndPopup) {
    DevServer server;
    {
        Device tablet;
        GameRun game(server, tablet);
        // Taken before start(), while the game itself has not begun.
        game.picture("01-native-splash");
        game.start();
        game.picture("02-loading-screen");
        ASSERT_TRUE(game.runUntil([&] { return game.shows("Connect with Facebook"); }));
        game.picture("03-login-screen");
        ASSERT_TRUE(game.tap("Connect with Facebook"));
        ASSERT_TRUE(game.runUntil([&] { return game.shows(LocalSocialNetwork::LOG_IN); }));
        game.picture("04-social-login-sheet");
        ASSERT_TRUE(game.tap(LocalSocialNetwork::LOG_IN));
        // Waits for a line in the log rather than for something on screen; the extra second then
        // lets the view move on before the picture.
        ASSERT_TRUE(game.runUntil([&] { return game.logged("event=user stats success"); }));
        game.run(1);
        game.picture("05-logged-in");
        // The lobby's settings panel, opened from its button and closed by a touch elsewhere.
        auto lobby = std::dynamic_pointer_cast<LobbyScreenView>(
            game.root().container().get<AppController>("AppController").currentView().lock());
        // The cast gives null when the current view is gone or is another kind of screen, so this
        // must hold before the button is used.
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(game.tap(*lobby->settingsButton()));
        game.run(1);
        game.picture("05-lobby-settings-open");
        game.tapAt({960, 160});
        game.run(1);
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
        // Set before the game starts, so that the start already meets it.
        server.backend().admin({{"force_update", {{"min_version", "99.0.0"}, {"update_url", "https://store.example.test/app"}}}});
        Device tablet;
        GameRun game(server, tablet);
        game.start();
        auto& popups = game.root().container().get<MobilePopupManager>("PopupManager");
        ASSERT_TRUE(game.runUntil([&] { return popups.popup() != nullptr; }));
        game.run(1);
        game.picture("08-update-offer");
        // The server outlives this block, and the later starts would meet the setting too. If an
        // ASSERT above fails, the whole test returns and no later block runs.
        server.backend().admin({{"force_update", nullptr}});
    }
    {
        // A practice match, offline: the countdown over the deal, play, the offers and dialogs of the table.
        Device tablet;
        auto run = offlineStart(server, tablet);
        // The pointer keeps the game alive for this reference and for the table, which is declared
        // later and so destroyed first.
        GameRun& game = *run;
        PracticeTable table(game);
        ASSERT_TRUE(table.reachFromOfflineStart());
        game.run(0.3);
        game.picture("11-practice-countdown-mid-deal");
        // Adds to the 0.3 s already run: the second picture comes 1.2 s after the table is
        // reached, within the same countdown.
        game.run(0.9);
        game.picture("12-practice-countdown");
        ASSERT_TRUE(table.countdownOver());
        table.settle();
        game.picture("13-table-in-play");
        ASSERT_TRUE(table.tapButton(table.view()->settingsBtn().get()));
        game.run(0.3);
        game.picture("14-table-settings-open");
        ASSERT_TRUE(game.tap("Resign"));
        ASSERT_TRUE(game.runUntil([&] { return table.popupIs(ResignConfirmationPopup::CLASS); }, 3));
        game.run(0.5);
        game.picture("15-resign-confirmation");
        // Declining the resignation keeps this match going, so that it can be won next.
        ASSERT_TRUE(game.tap("Keep Playing"));
        game.run(0.5);
        ASSERT_TRUE(table.playToWin());
        ASSERT_TRUE(game.runUntil([&] { return table.popupIs(PracticeVictoryPopup::CLASS); }, 10));
        game.run(0.5);
        game.picture("16-practice-victory");
        // The same run goes on with a second match, whose countdown has to pass again before cards
        // are drawn. This one is played until no move is left, to reach the offer, the banner and
        // the defeat in turn.
        ASSERT_TRUE(game.tap("Play Again"));
        ASSERT_TRUE(table.countdownOver());
        table.settle();
        ASSERT_TRUE(table.drawToStuck());
        ASSERT_TRUE(game.runUntil([&] { return table.popupIs(NoMovesPopup::CLASS); }, 3));
        game.run(0.5);
        game.picture("17-no-moves-offer");
        ASSERT_TRUE(table.closeNoMovesOffer());
        ASSERT_TRUE(game.runUntil([&] { return table.bannerIn(); }, 3));
        game.run(1);
        game.picture("18-game-ends-banner");
        ASSERT_TRUE(game.runUntil([&] { return table.popupIs(PracticeDefeatPopup::CLASS); }, 25));
        game.run(0.5);
        game.picture("19-practice-defeat");
        // Faults are held by the server, not by the run, so they are cleared here before the lobby
        // runs log in on it.
        server.backend().faults().clear();
    }
    // The lobbies at 16:9 on a tablet, at 4:3, and on a phone.
    ASSERT_NO_FATAL_FAILURE(pictureBothLobbies(server, {"", 1920, 1080, 160}, 20));
    // A failed ASSERT inside the helper returns only from the helper; the macro makes this test
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(pictureBothLobbies(server, {"-4x3", 1024, 768, 160}, 23));
    // A small screen of many dots per inch is a phone: the game takes its phone classes.
    ASSERT_NO_FATAL_FAILURE(pictureBothLobbies(server, {"-phone", 1136, 640, 326}, 26));
    {
        // A tester's start: the debug tools over the login screen, then their console.
        DebugTools::updateDebugMode({"console=enabled"});
        // The debug mode is set by a static call, outside any GameRun, before this game is built.
        // With this block at the end, none of the other pictures are taken after that call.
        Device tablet;
        GameRun game(server, tablet);
        game.start();
        // Both texts are awaited, since the picture must show the login screen and the tools
        // together.
        ASSERT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest") && game.shows("console"); }));
        game.picture("09-debug-tools");
        ASSERT_TRUE(game.tap("console"));
        game.run(1);
        game.picture("10-debug-console");
    }
}

}  // namespace
}  // namespace rez::test

#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/controllers/FirstTimeLoadingController.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "scenarios/GameRun.hpp"

namespace rez::test {
namespace {

IPopup* popupOf(GameRun& game) { return game.root().container().get<MobilePopupManager>("PopupManager").popup(); }

bool shows(GameRun& game, const PopupClass& popupClass) {
    IPopup* popup = popupOf(game);
    return popup != nullptr && popup->view().classDescriptor() == &popupClass;
}

bool onTheTable(GameRun& game) {
    const auto screen = game.root().container().get<AppController>("AppController").currentView().lock();
    return std::dynamic_pointer_cast<GameScreenView>(screen) != nullptr;
}

/// From the offer to the countdown over the first tutorial table: the table waits for the press, whenever its
/// files came in.
void takeTheOffer(GameRun& game, const std::string& pictureName) {
    ASSERT_TRUE(game.runUntil([&] { return shows(game, PlayFirstTimePopup::CLASS); }));
    auto* offer = dynamic_cast<PlayFirstTimePopup*>(&popupOf(game)->view());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->title(), "Welcome!") << "the server's own texts";
    game.run(5);
    EXPECT_FALSE(onTheTable(game)) << "not before the press";
    game.picture(pictureName);
    game.app().backPressed();
    game.run(1);
    EXPECT_TRUE(shows(game, PlayFirstTimePopup::CLASS)) << "Back leaves the offer: it is the only way on";
    ASSERT_TRUE(game.tap(*offer->button()));

    ASSERT_TRUE(game.runUntil([&] { return onTheTable(game) && shows(game, PracticeCountdownPopup::CLASS); }));
    EXPECT_EQ(game.root().container().get<MatchManager>("MatchManager").gameMode(), MatchManager::TUTORIAL);
    EXPECT_FALSE(game.root().container().get<FirstTimeLoadingController>("FirstTimeLoadingController").isFirstTimeloading());
    game.run(1);
    game.picture(pictureName + "-countdown");
}

// A new player's very first start: the guest login leads to the tutorial's offer, and Play to the first table.
TEST(TutorialEntryScenario, ANewPlayerTakesTheOfferToTheFirstTutorialTable) {
    DevServer server;
    server.enableTutorial();
    Device device;
    GameRun game(server, device);
    game.openGpu();
    game.start();
    ASSERT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest"); }));
    ASSERT_TRUE(game.tap("Play As a Guest"));
    takeTheOffer(game, "tutorial-entry-offer");
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// The player logged in once and left before playing; the next start finds no connection, and the offer still
// leads to the first tutorial table with the configuration the device kept.
TEST(TutorialEntryScenario, AStartWithoutAConnectionStillLeadsIntoTheFirstTutorialGame) {
    DevServer server;
    server.enableTutorial();
    Device device;
    {
        GameRun first(server, device);
        first.start();
        ASSERT_TRUE(first.runUntil([&] { return first.shows("Play As a Guest"); }));
        ASSERT_TRUE(first.tap("Play As a Guest"));
        ASSERT_TRUE(first.runUntil([&] { return shows(first, PlayFirstTimePopup::CLASS); }));
        first.app().foregroundChanged(false);
        first.run(1);
    }

    server.backend().admin({{"status", 503}, {"calls", 1000}});
    GameRun game(server, device);
    game.expectError("status 503");
    game.network().setConnected(false);
    game.openGpu();
    game.start();
    takeTheOffer(game, "tutorial-entry-offline-offer");
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test

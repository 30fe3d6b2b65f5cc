#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "scenarios/GameRun.hpp"

namespace rez::test {
namespace {

const ClassDescriptor* popupOf(GameRun& game) {
    IPopup* popup = game.root().container().get<MobilePopupManager>("PopupManager").popup();
    return popup != nullptr ? popup->view().classDescriptor() : nullptr;
}

std::shared_ptr<DisplayObject> screenOf(GameRun& game) {
    return game.root().container().get<AppController>("AppController").currentView().lock();
}

// A player who has played before starts without a connection, takes the practice offer, waits behind the
// Loading popup and comes to the table of a practice location, where the countdown stands over the table.
TEST(PracticeRoadScenario, AnOfflineStartTakesThePracticeOfferToTheTableBehindItsCountdown) {
    DevServer server;
    Device device;
    {
        GameRun first(server, device);
        first.start();
        ASSERT_TRUE(first.runUntil([&] { return first.shows("Play As a Guest"); }));
        ASSERT_TRUE(first.tap("Play As a Guest"));
        ASSERT_TRUE(first.runUntil([&] { return first.logged("event=user stats success"); }));
        first.run(1);
        // Put away, as a phone is: the device keeps the player's state.
        first.app().foregroundChanged(false);
        first.run(1);
    }

    // The device has no connection, and the server cannot be reached.
    server.backend().admin({{"status", 503}, {"calls", 1000}});
    GameRun game(server, device);
    game.expectError("status 503");
    game.network().setConnected(false);
    // The splash, drawn as the entry draws it: the GPU is there before the game starts.
    game.picture("practice-road-splash");
    game.start();
    ASSERT_TRUE(game.runUntil([&] { return game.shows("Play Offline"); }));
    game.run(1);
    ASSERT_TRUE(game.tap("Play Offline"));
    ASSERT_TRUE(game.runUntil([&] { return popupOf(game) == &GenericPopup::CLASS; }, 2));
    game.picture("practice-road-loading");

    ASSERT_TRUE(game.runUntil([&] { return popupOf(game) == &PracticeCountdownPopup::CLASS; }));
    const auto screen = std::dynamic_pointer_cast<PhoneGameScreenView>(screenOf(game));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->touchable()) << "the table takes touches offline";

    const auto location = game.root().container().get<MatchManager>("MatchManager").location();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->type(), "single");
    ASSERT_NE(screen->background(), nullptr) << "the location's background";
    auto& assets = game.root().container().get<IAssetsManager>("AssetsManager");
    EXPECT_NE(assets.getSound(location->musicFile()), nullptr) << "the location's music is loaded with the table";
    game.run(1);
    game.picture("practice-road-countdown");

    // Back declines the countdown and goes back to the lobby, offline as it is.
    game.app().backPressed();
    ASSERT_TRUE(game.runUntil([&] { return std::dynamic_pointer_cast<LobbyOneVsOneScreenView>(screenOf(game)) != nullptr; }));
    EXPECT_NE(popupOf(game), &PracticeCountdownPopup::CLASS);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test

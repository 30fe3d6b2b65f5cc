#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/models/vo/InGameProduct.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Image.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "scenarios/PracticeTable.hpp"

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

// A back end that refuses the returning guest's login sends the game offline with no session to poll with. The
// player takes the practice offer and buys a joker there, on the device's credit. Once the back end answers again,
// the lobby finds it without a touch, logs the guest in again, and the joker's price reaches the books.
TEST(PracticeRoadScenario, ALobbyLeftOfflineByARefusedLoginFindsTheServerAgainAndBooksTheOfflinePurchase) {
    DevServer server;
    Device device;
    std::int64_t player = 0;
    {
        GameRun first(server, device);
        first.start();
        ASSERT_TRUE(first.runUntil([&] { return first.shows("Play As a Guest"); }));
        ASSERT_TRUE(first.tap("Play As a Guest"));
        ASSERT_TRUE(first.runUntil([&] { return first.logged("event=user stats success"); }));
        player = playerOf(first);
        first.run(1);
        first.app().foregroundChanged(false);
        first.run(1);
    }
    const auto booked = [&] {
        std::lock_guard lock(server.backend().mutex());
        return server.books().coins(player);
    };
    const std::int64_t coinsBefore = booked();

    // The device is online; the back end answers every call with 503.
    server.backend().admin({{"status", 503}, {"calls", 1'000'000}});
    GameRun game(server, device);
    game.expectError("status 503");
    game.start();
    PracticeTable table(game);
    ASSERT_TRUE(table.reachFromOfflineStart());
    ASSERT_TRUE(table.countdownOver());
    table.settle();
    const int jokerPrice = static_cast<int>(table.store()->joker()->price());
    ASSERT_TRUE(table.tapButton(table.view()->buyJokerBtn().get()));
    table.settle();
    ASSERT_EQ(table.coins(), coinsBefore - jokerPrice);

    game.pressBack();
    ASSERT_TRUE(game.runUntil([&] { return game.shows("Resign"); }, 3));
    game.pressBack();
    ASSERT_TRUE(game.runUntil([&] { return game.shows("Back to Lobby"); }, 10));
    game.run(1);
    ASSERT_TRUE(game.tap("Back to Lobby"));
    ASSERT_TRUE(game.runUntil([&] { return std::dynamic_pointer_cast<LobbyOneVsOneScreenView>(screenOf(game)) != nullptr; }));
    const auto& config = game.root().container().get<AppConfigManager>("ConfigManager");
    game.run(12);
    EXPECT_FALSE(config.sessionId()) << "the back end still refuses";

    server.backend().admin({{"clear", true}});
    EXPECT_TRUE(game.runUntil([&] { return config.sessionId().has_value(); }, 15)) << "the lobby never logged in again";
    EXPECT_TRUE(game.runUntil([&] { return booked() == coinsBefore - jokerPrice; }, 10))
        << "the books hold " << booked() << ", the device " << table.coins();
    EXPECT_EQ(table.coins(), coinsBefore - jokerPrice);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test

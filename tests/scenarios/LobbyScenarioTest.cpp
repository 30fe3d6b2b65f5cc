#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "app/views/lobby/UnlockAtTextField.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/GameRun.hpp"

namespace rez::test {
namespace {

std::shared_ptr<DisplayObject> screenOf(GameRun& game) {
    return game.root().container().get<AppController>("AppController").currentView().lock();
}

template <class View>
std::shared_ptr<View> lobbyOf(GameRun& game) {
    return std::dynamic_pointer_cast<View>(screenOf(game));
}

/// A guest logs in and waits for the lobby to settle.
std::shared_ptr<LobbyOneVsOneScreenView> logInToTheLobby(GameRun& game) {
    // The captions the settings panel shows are drawn once the GPU is there.
    game.openGpu();
    game.start();
    EXPECT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest"); }));
    EXPECT_TRUE(game.tap("Play As a Guest"));
    EXPECT_TRUE(game.runUntil([&] {
        auto lobby = lobbyOf<LobbyOneVsOneScreenView>(game);
        return lobby && lobby->location() != nullptr;
    }));
    game.run(2);
    return lobbyOf<LobbyOneVsOneScreenView>(game);
}

Point middleOf(const DisplayObject& object) {
    const Rect area = object.bounds(object.stage());
    return {area.x + area.width / 2, area.y + area.height / 2};
}

// A new guest comes to the one-against-one lobby, drags and flings its carousel from the open location to the
// locked ones, which offer no PLAY, and Back asks whether to quit.
TEST(LobbyScenario, AGuestBrowsesTheLobbyAndBackAsksToQuit) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    auto lobby = logInToTheLobby(game);
    ASSERT_NE(lobby, nullptr);
    game.picture("lobby-one-vs-one");
    const auto first = lobby->location();
    EXPECT_FALSE(first->locked()) << "a new player opens on an open location";
    EXPECT_FALSE(lobby->switchToTournamentLobbyBtn()->visible()) << "the tournament lobby opens at a later level";

    // A drag to the left moves the next location, locked for a new player, into the middle.
    const Point centre = middleOf(*lobby->carousel());
    game.drag(centre, {centre.x - 400, centre.y});
    game.run(2);
    ASSERT_NE(lobby->location(), first);
    EXPECT_TRUE(lobby->location()->locked());
    // A fling carries on further along.
    const auto second = lobby->location();
    game.fling(centre, {centre.x - 900, centre.y});
    game.run(3);
    EXPECT_NE(lobby->location(), second);
    EXPECT_TRUE(lobby->location()->locked());
    EXPECT_FALSE(lobby->playBtn()->visible()) << "a locked location offers no PLAY";
    EXPECT_TRUE(lobby->unlockCaption()->visible());
    game.picture("lobby-locked-location");

    game.pressBack();
    auto& popups = game.root().container().get<MobilePopupManager>("PopupManager");
    ASSERT_TRUE(game.runUntil([&] { return popups.popup() != nullptr; }, 5));
    EXPECT_EQ(popups.popupClass(), &QuitConfirmationPopup::CLASS);
    game.run(1);
    game.picture("lobby-quit-confirmation");
}

// PLAY passes the coins check and the top bar's handshake and leaves the lobby for the table of that location.
TEST(LobbyScenario, PlayLeavesForTheTableOfTheCentredLocation) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    auto lobby = logInToTheLobby(game);
    ASSERT_NE(lobby, nullptr);
    const auto chosen = lobby->location();
    // Over to the next location and back.
    const Point centre = middleOf(*lobby->carousel());
    game.drag(centre, {centre.x - 400, centre.y});
    game.run(2);
    game.drag(centre, {centre.x + 400, centre.y});
    game.run(2);
    ASSERT_EQ(lobby->location(), chosen);
    ASSERT_TRUE(lobby->playBtn()->visible());
    ASSERT_TRUE(game.tap(*lobby->playBtn()));
    ASSERT_TRUE(game.runUntil([&] { return std::dynamic_pointer_cast<GameScreenView>(screenOf(game)) != nullptr; }));
    auto& match = game.root().container().get<MatchManager>("MatchManager");
    EXPECT_EQ(match.gameMode(), "multi");
    ASSERT_NE(match.location(), nullptr);
    EXPECT_EQ(match.location()->id(), chosen->id());
}

}  // namespace
}  // namespace rez::test

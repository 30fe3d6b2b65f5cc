#include <gtest/gtest.h>

#include "app/controllers/AppController.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "scenarios/GameRun.hpp"

namespace rez::test {
namespace {

const ClassDescriptor* popupOf(GameRun& game) {
    IPopup* popup = game.root().container().get<MobilePopupManager>("PopupManager").popup();
    return popup != nullptr ? popup->view().classDescriptor() : nullptr;
}

// A practice match played by touch, offline, from its countdown to its result: a free card that plays is
// touched, else the draw pile, until the match ends in a win or in a loss by the end-game timer.
TEST(PracticeMatchScenario, APracticeMatchIsPlayedByTouchToItsResult) {
    DevServer server;
    Device device;
    {
        GameRun first(server, device);
        first.start();
        ASSERT_TRUE(first.runUntil([&] { return first.shows("Play As a Guest"); }));
        ASSERT_TRUE(first.tap("Play As a Guest"));
        ASSERT_TRUE(first.runUntil([&] { return first.logged("event=user stats success"); }));
        first.run(1);
        first.app().foregroundChanged(false);
        first.run(1);
    }
    server.backend().admin({{"status", 503}, {"calls", 1000}});
    GameRun game(server, device);
    game.expectError("status 503");
    game.network().setConnected(false);
    // The splash, as the entry draws it: the GPU is there before the game starts.
    game.picture("practice-match-splash");
    game.start();
    ASSERT_TRUE(game.runUntil([&] { return game.shows("Play Offline"); }));
    game.run(1);
    ASSERT_TRUE(game.tap("Play Offline"));
    ASSERT_TRUE(game.runUntil([&] { return popupOf(game) == &PracticeCountdownPopup::CLASS; }));
    const auto screen = std::dynamic_pointer_cast<PhoneGameScreenView>(
        game.root().container().get<AppController>("AppController").currentView().lock());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return screen->playing(); }, 10)) << "the countdown opens the table";
    game.run(0.5);
    game.picture("practice-match-start");

    auto& practice = game.root().container().get<PracticeModel>("PracticeModel");
    int touches = 0;
    while (practice.isPlaying() && touches < 200) {
        const std::vector<int> moves = practice.getPossibleMoves();
        const int id = !moves.empty() ? moves.front() : !practice.drawCards().empty() ? practice.drawCards().back()->id : -1;
        if (id < 0) break;
        const auto card = screen->scene().card(id);
        ASSERT_NE(card, nullptr) << id;
        ASSERT_TRUE(game.tap(*card)) << id;
        game.run(0.4);
        ++touches;
        if (touches == 12) game.picture("practice-match-playing");
    }
    ASSERT_TRUE(game.runUntil([&] { return !practice.isPlaying(); }, 120)) << "won, or lost by the end-game timer";
    ASSERT_TRUE(game.runUntil(
        [&] { return popupOf(game) == &PracticeVictoryPopup::CLASS || popupOf(game) == &PracticeDefeatPopup::CLASS; }, 10));
    game.run(1);
    game.picture("practice-match-result");
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test

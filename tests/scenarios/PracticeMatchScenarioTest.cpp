#include <gtest/gtest.h>

#include "app/models/match/PracticeModel.hpp"
#include "app/models/vo/InGameProduct.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "app/views/common/popups/game/NoMovesPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "devserver/Books.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "rules/Solver.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/PracticeTable.hpp"

namespace rez::test {
namespace {

/// Practice matches of the real game, reached offline through the practice offer and played by touch.
class PracticeMatchScenario : public ::testing::Test {
protected:
    /// A run that has reached the countdown over the dealt table, offline.
    std::unique_ptr<GameRun> offlineTable() {
        auto game = offlineStart(server, device);
        PracticeTable table(*game);
        EXPECT_TRUE(table.reachFromOfflineStart()) << "the practice offer leads to the table";
        return game;
    }
    static void expectNoErrors(const GameRun& game) { EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{}); }
    static void expectTableAsRules(const PracticeTable& table) { EXPECT_EQ(table.differences(), std::vector<std::string>{}); }

    DevServer server;
    Device device;
};

TEST_F(PracticeMatchScenario, AWinByTouchThenPlayAgainThenALossByTheEndGameTimer) {
    auto game = offlineTable();
    PracticeTable table(*game);
    game->run(0.4);
    game->picture("practice-countdown");
    ASSERT_TRUE(table.countdownOver());
    ASSERT_TRUE(table.settle());
    expectTableAsRules(table);
    game->picture("practice-in-play");

    ASSERT_TRUE(table.playToWin());
    EXPECT_EQ(table.model().goldenCardsNum(), 4);
    game->run(0.5);
    game->picture("practice-won");
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(PracticeVictoryPopup::CLASS); }, 10));
    game->run(0.5);
    game->picture("practice-victory-popup");

    // Play again deals the next spread behind its countdown.
    ASSERT_TRUE(game->tap("Play Again"));
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(PracticeCountdownPopup::CLASS); }, 5));
    EXPECT_EQ(table.model().goldenCardsNum(), 0);
    EXPECT_FALSE(table.model().layoutCards().empty());
    ASSERT_TRUE(table.countdownOver());
    ASSERT_TRUE(table.settle());
    expectTableAsRules(table);

    // Drawing to the end leaves the player stuck: the offer comes and is declined.
    ASSERT_TRUE(table.drawToStuck());
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(NoMovesPopup::CLASS); }, 3));
    game->run(0.5);
    game->picture("practice-no-moves-offer");
    ASSERT_TRUE(table.closeNoMovesOffer());
    ASSERT_TRUE(game->runUntil([&] { return table.bannerIn(); }, 3));
    game->run(2);
    game->picture("practice-game-ends-banner");
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(PracticeDefeatPopup::CLASS); }, 25));
    game->run(0.5);
    game->picture("practice-defeat-popup");
    expectNoErrors(*game);
}

// Two ways to resign, undo free and paid, each purchase with and without the coins, and touches while cards fly.
// The player logged in once, so the wallet is theirs; the match starts offline and the connection comes back
// during it, so that the purchases reach the server's books.
TEST_F(PracticeMatchScenario, ResignationsUndosPurchasesAndFastPlay) {
    auto game = offlineTable();
    PracticeTable table(*game);
    ASSERT_TRUE(table.countdownOver());
    table.settle();

    // The settings panel's resign button, then the confirmation's.
    ASSERT_TRUE(table.tapButton(table.view()->settingsBtn().get()));
    game->run(0.3);
    game->picture("practice-settings-open");
    ASSERT_TRUE(game->tap("Resign"));
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(ResignConfirmationPopup::CLASS); }, 3));
    game->run(0.5);
    game->picture("practice-resign-confirmation");
    ASSERT_TRUE(game->tap("Resign"));
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(PracticeDefeatPopup::CLASS); }, 10));
    EXPECT_FALSE(table.model().isPlaying());

    // The Back key asks, and Back again resigns.
    ASSERT_TRUE(game->tap("Play Again"));
    ASSERT_TRUE(table.countdownOver());
    table.settle();
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(ResignConfirmationPopup::CLASS); }, 3));
    game->run(0.5);
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(PracticeDefeatPopup::CLASS); }, 10));

    ASSERT_TRUE(game->tap("Play Again"));
    ASSERT_TRUE(table.countdownOver());
    table.settle();
    PracticeModel& rules = table.model();
    InGameStore& store = *table.store();

    // Undo, free: the played card goes back to its place on the layout.
    auto playOne = [&] {
        for (int draws = 0; draws < 60 && rules.getPossibleMoves().empty() && !rules.drawCards().empty(); ++draws) {
            ASSERT_TRUE(table.tapDraw());
            table.settle();
        }
        ASSERT_FALSE(rules.getPossibleMoves().empty());
        ASSERT_TRUE(table.tapCard(rules.getPossibleMoves().front()));
        table.settle();
    };
    playOne();
    const std::size_t layoutBefore = rules.layoutCards().size();
    ASSERT_TRUE(rules.undoPossible());
    ASSERT_TRUE(table.tapButton(table.view()->undoBtn().get()));
    table.settle();
    EXPECT_EQ(rules.layoutCards().size(), layoutBefore + 1);
    expectTableAsRules(table);

    // Undo, paid: the wallet pays the price, the server books it.
    playOne();
    ASSERT_TRUE(rules.buyUndoPossible());
    const int undoPrice = static_cast<int>(store.undo()->price());
    const int coinsBefore = table.coins();
    ASSERT_TRUE(table.tapButton(table.view()->buyUndoBtn().get()));
    table.settle();
    EXPECT_EQ(table.coins(), coinsBefore - undoPrice);
    EXPECT_EQ(rules.layoutCards().size(), layoutBefore + 1);
    expectTableAsRules(table);
    game->picture("practice-paid-undo");

    // A joker, paid: it lands on top of the pile.
    const int jokerPrice = static_cast<int>(store.joker()->price());
    ASSERT_TRUE(table.tapButton(table.view()->buyJokerBtn().get()));
    table.settle();
    EXPECT_EQ(table.coins(), coinsBefore - undoPrice - jokerPrice);
    ASSERT_FALSE(rules.pileCards().empty());
    EXPECT_EQ(rules.pileCards().back()->value, std::optional<std::string>("j"));
    expectTableAsRules(table);

    // Fast play: the next touches come while the cards before are still in the air.
    for (int touches = 0; touches < 6 && rules.isPlaying(); ++touches) {
        const std::vector<int> moves = rules.getPossibleMoves();
        if (!moves.empty()) {
            table.tapCard(moves.front());
        } else if (!rules.drawCards().empty()) {
            table.tapDraw();
        }
    }
    EXPECT_TRUE(table.cardsMoving());
    table.settle();
    expectTableAsRules(table);

    // Five cards: first through the offer that comes when the player is stuck, then through the button, each
    // time with the price paid, until the coins run out and "Not enough coins" shows.
    auto drawAll = [&] {
        while (!rules.drawCards().empty() && rules.isPlaying()) {
            ASSERT_TRUE(table.tapDraw());
            game->frame();
        }
        table.settle();
    };
    int spent = undoPrice + jokerPrice;
    int bought = 0;
    bool offered = false;
    for (int round = 0; round < 12; ++round) {
        drawAll();
        // The first time the player is stuck the offer comes; later the button is the only way.
        game->run(1);
        const int price = static_cast<int>(store.cards()->price());
        if (table.coins() < price) break;
        const int coins = table.coins();
        ASSERT_TRUE(rules.isPlaying());
        if (table.popupIs(NoMovesPopup::CLASS)) {
            offered = true;
            game->picture("practice-five-cards-offer");
            ASSERT_TRUE(game->tap("Play on"));
        } else {
            ASSERT_TRUE(table.tapButton(table.view()->buyCardsBtn().get()));
        }
        ASSERT_TRUE(game->runUntil([&] { return !rules.drawCards().empty(); }, 3)) << "five cards come";
        table.settle();
        ASSERT_EQ(table.coins(), coins - price);
        spent += price;
        ++bought;
        expectTableAsRules(table);
    }
    EXPECT_TRUE(offered);
    drawAll();
    EXPECT_GT(bought, 0);
    const int coinsLeft = table.coins();
    ASSERT_TRUE(table.tapButton(table.view()->buyCardsBtn().get()));
    EXPECT_TRUE(game->shows("Not enough coins"));
    game->run(0.2);
    game->picture("practice-not-enough-coins");
    table.settle();
    EXPECT_EQ(table.coins(), coinsLeft);
    EXPECT_TRUE(rules.drawCards().empty());
    // The joker and the paid undo refuse alike once their price is out of reach.
    while (table.coins() >= static_cast<int>(store.joker()->price())) {
        ASSERT_TRUE(table.tapButton(table.view()->buyJokerBtn().get()));
        table.settle();
    }
    const int beforeRefusedJoker = table.coins();
    ASSERT_TRUE(table.tapButton(table.view()->buyJokerBtn().get()));
    EXPECT_TRUE(game->shows("Not enough coins"));
    table.settle();
    EXPECT_EQ(table.coins(), beforeRefusedJoker);
    expectTableAsRules(table);

    // The purchases wait on the device while it plays offline; the next start that reaches the server books
    // every one of them, and the server's wallet pays what the table charged.
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(ResignConfirmationPopup::CLASS); }, 3));
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(PracticeDefeatPopup::CLASS); }, 10));
    const int charged = spent + (coinsLeft - beforeRefusedJoker);
    EXPECT_EQ(table.coins(), 1000 - charged);
    expectNoErrors(*game);
    // Put away, as a phone is: the device keeps what waits to be sent.
    game->app().foregroundChanged(false);
    game->run(1);
    game.reset();
    server.backend().faults().clear();
    GameRun online(server, device);
    online.start();
    ASSERT_TRUE(online.runUntil([&] { return online.logged("event=user stats success"); }));
    EXPECT_TRUE(online.runUntil([&] { return server.books().coins(1) == 1000 - charged; }, 10)) << server.books().coins(1);
    expectNoErrors(online);
}

// Leaving in the countdown and playing again: the match left behind neither ends nor disturbs the next one.
TEST_F(PracticeMatchScenario, AResignationAskedInTheCountdownWaitsForTheMatchToBegin) {
    auto game = offlineTable();
    PracticeTable table(*game);
    game->run(0.5);
    ASSERT_TRUE(table.tapButton(table.view()->settingsBtn().get()));
    game->run(0.3);
    ASSERT_TRUE(game->tap("Resign"));
    // The count goes on: the match it begins is the one the question is about.
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(ResignConfirmationPopup::CLASS); }, 10));
    EXPECT_TRUE(table.view()->playing()) << "the match began under the question";
    game->run(0.5);
    ASSERT_TRUE(game->tap("Keep Playing"));
    ASSERT_TRUE(game->runUntil([&] { return table.popups().popup() == nullptr; }, 3));
    EXPECT_TRUE(table.model().isPlaying());
    // A begun match hears Back: it asks again, and Back on the question resigns.
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(ResignConfirmationPopup::CLASS); }, 3));
    game->run(0.5);
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return table.popupIs(PracticeDefeatPopup::CLASS); }, 10));
    expectNoErrors(*game);
}

TEST_F(PracticeMatchScenario, LeavingInTheCountdownAndPlayingAgain) {
    {
        auto game = offlineTable();
        PracticeTable table(*game);
        game->run(1);
        game->pressBack();
        game->run(1);
        EXPECT_FALSE(table.popupIs(PracticeCountdownPopup::CLASS)) << "Back declines the countdown";
        // The lobby, offline, offers practice again; the match left behind was dealt but never begun, and
        // whatever time passes nothing of it ends.
        game->run(30);
        ASSERT_NE(table.popups().popup(), nullptr);
        EXPECT_EQ(table.popups().popup()->view().classDescriptor(), &NoNetworkPopup::CLASS);
        game->picture("practice-left-in-countdown");
        expectNoErrors(*game);
    }
    // The next start plays again: stuck, the offer declined, the loss comes only once the banner has run out.
    auto run = offlineStart(server, device);
    GameRun& game = *run;
    PracticeTable table(game);
    ASSERT_TRUE(table.reachFromOfflineStart());
    ASSERT_TRUE(table.countdownOver());
    table.settle();
    expectTableAsRules(table);
    ASSERT_TRUE(table.drawToStuck());
    ASSERT_TRUE(game.runUntil([&] { return table.popupIs(NoMovesPopup::CLASS); }, 3));
    // The offer declines itself when left alone; the timer runs meanwhile.
    ASSERT_TRUE(game.runUntil([&] { return !table.popupIs(NoMovesPopup::CLASS); }, 10));
    ASSERT_TRUE(game.runUntil([&] { return table.bannerIn(); }, 3));
    game.run(5);
    EXPECT_TRUE(table.model().isPlaying()) << "the timer still runs";
    EXPECT_FALSE(table.popupIs(PracticeDefeatPopup::CLASS));
    ASSERT_TRUE(game.runUntil([&] { return table.popupIs(PracticeDefeatPopup::CLASS); }, 20));
    expectNoErrors(game);
}

}  // namespace
}  // namespace rez::test

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/controllers/AppController.hpp"
#include "app/models/StoresModel.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/endgame/LiveDefeatSequence.hpp"
#include "app/views/common/popups/CoinStorePopup.hpp"
#include "app/views/common/popups/LowCoinsStoreOptions.hpp"
#include "app/views/common/popups/LowCoinsStorePopup.hpp"
#include "app/views/common/popups/WelcomeBonusPopup.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPopup.hpp"
#include "app/views/common/popups/shop/ShopSlotCard.hpp"
#include "app/views/common/popups/shop/ShopSlotDouble.hpp"
#include "app/views/common/popups/shop/ShopSlotProxy.hpp"
#include "app/views/common/popups/socialoffer/BenefirsOfFacebookPopup.hpp"
#include "app/views/common/popups/welcomebonus/DoubleBonusForN.hpp"
#include "app/views/common/popups/welcomebonus/YouGotNCoinsTitle.hpp"
#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/services/stores/InAppStoreProxy.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "standins/LocalBillingService.hpp"

namespace rez::test {
namespace {

/// The coin store, the low-coins offer and the welcome bonus in the wired game, against the development server's
/// stores (slot 1: 50 and 70 coins, slot 2: 250 and 500, slot 3: 1,200, the best deal; the welcome bonus and its
/// doubling: 500 coins each), its test shop and its books.
class CoinStoreScenario : public ::testing::Test {
protected:
    void TearDown() override {
        if (game) {
            EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
        }
    }
    void enterLobby() {
        game = std::make_unique<GameRun>(server, device);
        lobby = logInAsNewGuest(*game);
        ASSERT_NE(lobby, nullptr);
        player = playerOf(*game);
    }
    void restart() {
        lobby.reset();
        game.reset();
        game = std::make_unique<GameRun>(server, device);
        lobby = startAgain(*game);
        ASSERT_NE(lobby, nullptr);
    }
    /// A new player whose wallet the books then leave at `coins`; the game learns it at its next start.
    void enterLobbyWith(std::int64_t coins) {
        enterLobby();
        {
            std::lock_guard lock(server.backend().mutex());
            server.books().addCoins(player, coins - server.books().coins(player));
        }
        restart();
        ASSERT_EQ(stats().balance(), coins);
    }

    WiringContainer& components() { return game->root().container(); }
    EventDispatcher& events() { return game->root().events(); }
    MobilePopupManager& popups() { return components().get<MobilePopupManager>("PopupManager"); }
    UserStatsModel& stats() { return components().get<UserStatsModel>("StatsModel"); }
    InAppStoreProxy& store() { return components().get<InAppStoreProxy>("InAppStore"); }
    std::int64_t booksCoins() {
        std::lock_guard lock(server.backend().mutex());
        return server.books().coins(player);
    }
    template <class P>
    P* shown() {
        return popups().popup() != nullptr ? dynamic_cast<P*>(&popups().popup()->view()) : nullptr;
    }
    bool nothingShown() { return popups().popup() == nullptr && !popups().isLoading(); }
    /// Waits for the test sheet and answers it.
    void choose(const char* outcome) {
        ASSERT_TRUE(game->runUntil([&] { return game->billing().sheet() != nullptr; }));
        ASSERT_TRUE(game->tap(*game->billing().sheet()->button(outcome)));
    }
    void expectBalanceOnTheBooks() {
        EXPECT_TRUE(game->runUntil([&] { return stats().balance() == booksCoins(); }, 20))
            << stats().balance() << " shown, " << booksCoins() << " on the books";
    }
    void tapBuyCoinsOnTheTopBar() {
        const auto overlay = components().get<AppController>("AppController").topBarAndStreams();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(game->tap(*overlay->topBar()->balanceWidget()->buyButton()));
    }
    CoinStorePopup* awaitCoinStore() {
        EXPECT_TRUE(game->runUntil([&] { return shown<CoinStorePopup>() != nullptr; }));
        game->run(1);
        return shown<CoinStorePopup>();
    }
    WelcomeBonusPopup* awaitWelcomeBonus() {
        EXPECT_TRUE(game->runUntil([&] { return shown<WelcomeBonusPopup>() != nullptr; }));
        game->run(1);
        return shown<WelcomeBonusPopup>();
    }
    LowCoinsStorePopup* awaitLowCoinsOffer() {
        EXPECT_TRUE(game->runUntil([&] { return shown<LowCoinsStorePopup>() != nullptr; }));
        game->run(1);
        return shown<LowCoinsStorePopup>();
    }
    /// The cards of the coin store, column by column.
    static std::vector<std::vector<ShopSlotCard*>> cardsOf(const CoinStorePopup& popup) {
        std::vector<std::vector<ShopSlotCard*>> columns;
        for (const auto& column : popup.columns()) {
            columns.emplace_back();
            for (const auto& card : column->cards()) columns.back().push_back(card.get());
        }
        return columns;
    }
    bool tracked(const std::string& subType) {
        std::lock_guard lock(server.backend().mutex());
        for (const auto& record : server.backend().trackedRecords()) {
            if (record.value("t", "") == "page" && record.value("st", "") == subType) return true;
        }
        return false;
    }

    DevServer server;
    Device device;
    std::unique_ptr<GameRun> game;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
    std::int64_t player = 0;
};

struct ScreenSize {
    int width;
    int height;
};

std::string sizeOf(const ScreenSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

class CoinStorePictures : public CoinStoreScenario, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        device.width = GetParam().width;
        device.height = GetParam().height;
    }
};

// A new player is welcomed with the bonus, takes it with Continue (pressed twice), then buys a pack from the coin
// store that the top bar's buy button opens, and the store opens again after the purchase; the balance ends on the
// books, with the bonus and the pack credited once each.
TEST_P(CoinStorePictures, TheWelcomeBonusAndACoinStorePurchaseAreCreditedOnceEach) {
    const std::string size = sizeOf(GetParam());
    server.enableWelcomeBonus();
    enterLobby();
    const std::int64_t start = booksCoins();

    WelcomeBonusPopup* welcome = awaitWelcomeBonus();
    ASSERT_NE(welcome, nullptr);
    game->picture("50-welcome-bonus-" + size);
    EXPECT_EQ(welcome->coinsLine()->text(), "You got 500 Coins");
    EXPECT_EQ(welcome->priceLine()->text(), "Double the bonus for $1.99");
    ASSERT_TRUE(game->tap(*welcome->continueButton()));
    game->tap(*welcome->continueButton());
    ASSERT_TRUE(game->runUntil([&] { return nothingShown(); }, 10));
    EXPECT_EQ(booksCoins(), start + 500);
    expectBalanceOnTheBooks();
    EXPECT_FALSE(stats().welcomeBonusAvailable());

    tapBuyCoinsOnTheTopBar();
    CoinStorePopup* coinStore = awaitCoinStore();
    ASSERT_NE(coinStore, nullptr);
    game->picture("51-coin-store-" + size);
    EXPECT_TRUE(tracked("store/coin/1"));
    const auto columns = cardsOf(*coinStore);
    ASSERT_EQ(columns.size(), 3U);
    ASSERT_EQ(columns[0].size(), 2U);
    EXPECT_EQ(columns[0][0]->product()->quantity(), 50) << "the lower sort on top";
    EXPECT_EQ(columns[0][1]->product()->quantity(), 70);
    ASSERT_EQ(columns[2].size(), 1U);
    ASSERT_NE(dynamic_cast<ShopSlotDouble*>(columns[2][0]), nullptr) << "one pack: one big card";
    EXPECT_NE(columns[2][0]->badge(), nullptr) << "the best deal on its big card";
    EXPECT_EQ(columns[1][1]->badge(), nullptr);
    EXPECT_TRUE(columns[2][0]->picture()->visible()) << "its picture came from the cache the lobby filled";

    bool storeClosed = false;
    Owner ear;
    events().listen(ear, StoreEvent::STORE_CLOSED, [&] { storeClosed = true; });
    // Two quick presses start one purchase.
    ASSERT_TRUE(game->tap(*columns[0][0]->buyButton()));
    game->tap(*columns[0][0]->buyButton());
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shown<CoinStorePopup>() == nullptr && game->shows("Continue"); }));
    EXPECT_TRUE(storeClosed) << "the purchase took the store away";
    ASSERT_TRUE(game->tap("Continue"));
    // Bought from the store the top bar opened: the store comes back.
    coinStore = awaitCoinStore();
    ASSERT_NE(coinStore, nullptr);
    EXPECT_EQ(booksCoins(), start + 550);
    bool closedByPlayer = false;
    events().listen(ear, StoreEvent::COIN_STORE_CLOSED, [&] { closedByPlayer = true; });
    ASSERT_TRUE(game->tap(*coinStore->closeButton()));
    ASSERT_TRUE(game->runUntil([&] { return nothingShown(); }, 5));
    EXPECT_TRUE(closedByPlayer);
    expectBalanceOnTheBooks();
    EXPECT_EQ(stats().balance(), start + 550);
}

// Before a match, a player short of the entrance fee is offered one pack sized to the coins missing; CLAIM NOW buys
// it, and the match then starts.
TEST_P(CoinStorePictures, ThePlayerShortOfTheFeeIsOfferedAPackBeforeTheMatch) {
    const std::string size = sizeOf(GetParam());
    enterLobbyWith(40);
    ASSERT_TRUE(game->tap(*lobby->playBtn()));
    LowCoinsStorePopup* offer = awaitLowCoinsOffer();
    ASSERT_NE(offer, nullptr);
    game->picture("52-low-coins-offer-" + size);
    // 60 of the fee of 100 are missing, 60 % is over the store's 30: the pack after the smallest that covers them.
    ASSERT_NE(offer->options().product, nullptr);
    EXPECT_EQ(offer->options().product->quantity(), 250);
    EXPECT_EQ(offer->quantityText()->text(), "250");
    EXPECT_EQ(offer->priceText()->text(), "for $4.99");
    ASSERT_TRUE(game->tap(*offer->claimNow()));
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return game->shows("Continue"); }));
    EXPECT_EQ(booksCoins(), 290);
    ASSERT_TRUE(game->tap("Continue"));
    EXPECT_TRUE(game->runUntil([&] { return currentScreenAs<GameScreenView>(*game) != nullptr; }, 30)) << "the match starts";
    expectBalanceOnTheBooks();
}

INSTANTIATE_TEST_SUITE_P(Screens, CoinStorePictures,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1024, 768}, ScreenSize{1136, 640}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return sizeOf(info.param); });

TEST_F(CoinStoreScenario, TheDoubledWelcomeBonusPaysTheBonusAndThePurchaseAndIsNotOfferedAgain) {
    server.enableWelcomeBonus();
    enterLobby();
    const std::int64_t start = booksCoins();
    WelcomeBonusPopup* welcome = awaitWelcomeBonus();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(game->tap(*welcome->doubleButton()));
    game->tap(*welcome->doubleButton());
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return game->shows("Continue") && shown<WelcomeBonusPopup>() == nullptr; }));
    ASSERT_TRUE(game->tap("Continue"));
    ASSERT_TRUE(game->runUntil([&] { return nothingShown(); }, 10));
    EXPECT_EQ(booksCoins(), start + 1000);
    expectBalanceOnTheBooks();

    restart();
    game->run(3);
    EXPECT_EQ(shown<WelcomeBonusPopup>(), nullptr);
}

TEST_F(CoinStoreScenario, AFailedDoublingStillLeavesTheBonusTaken) {
    server.enableWelcomeBonus();
    enterLobby();
    const std::int64_t start = booksCoins();
    WelcomeBonusPopup* welcome = awaitWelcomeBonus();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(game->tap(*welcome->doubleButton()));
    choose(LocalBillingService::CANCEL);
    ASSERT_TRUE(game->runUntil([&] { return game->shows("Try again"); }));
    ASSERT_TRUE(game->runUntil([&] { return booksCoins() == start + 500; }));
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return nothingShown(); }, 5));
    expectBalanceOnTheBooks();
    restart();
    game->run(3);
    EXPECT_EQ(shown<WelcomeBonusPopup>(), nullptr);
}

// Back while Continue's coins fly: the popup goes, the wallet shows the real balance again, and the bonus is paid
// once; Back before anything was pressed keeps the bonus for the next lobby.
TEST_F(CoinStoreScenario, TheWelcomeBonusIsTakenOnceWhateverBackDoes) {
    server.enableWelcomeBonus();
    enterLobby();
    const std::int64_t start = booksCoins();
    ASSERT_NE(awaitWelcomeBonus(), nullptr);
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return nothingShown(); }, 5));
    game->run(2);
    EXPECT_EQ(booksCoins(), start) << "Back takes nothing";

    restart();
    ASSERT_TRUE(game->runUntil([&] { return stats().welcomeBonusAvailable(); })) << "still owned";
    // The shell offers it again as a lobby's load ends.
    events().dispatch(PlatformEvent::SHOW_WELCOME_BONUS_POPUP, WelcomeBonusRequest{true});
    WelcomeBonusPopup* welcome = awaitWelcomeBonus();
    ASSERT_NE(welcome, nullptr) << "offered again";
    ASSERT_TRUE(game->tap(*welcome->continueButton()));
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return nothingShown(); }, 5));
    game->run(3);
    EXPECT_EQ(booksCoins(), start + 500);
    expectBalanceOnTheBooks();
    // The wallet is live again: a change on the books shows without another purchase or bonus.
    {
        std::lock_guard lock(server.backend().mutex());
        server.books().addCoins(player, 7);
        server.backend().pushEvent(player, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});
    }
    events().dispatch(AppEvent::SHOW_LOBBY);
    EXPECT_TRUE(game->runUntil([&] { return stats().balance() == start + 507; }, 30));
}

// After a lost match leaves the player without the cheapest in-match item, the offer comes over the rematch screen,
// which is still there once the offer and the coin store it leads to are closed.
TEST_F(CoinStoreScenario, AfterAMatchTheOfferComesOverTheRematchScreenAndLeavesIt) {
    const std::string layout = plainSpread(server);
    ASSERT_FALSE(layout.empty());
    server.setBotStyle(quickBot(Bot::WinningWay, poolSpread(server, layout)));
    ASSERT_NO_FATAL_FAILURE(dealNext(server, layout));
    enterLobbyWith(100);
    LiveTable live(*game);
    ASSERT_TRUE(live.pressPlay(*lobby));
    ASSERT_TRUE(live.started());
    ASSERT_TRUE(live.awaitOutcome(90));
    ASSERT_FALSE(live.outcomes().front().won);

    // The scene makes way for the offer and waits in the queue; it comes back to its rematch screen afterwards.
    const auto rematchShown = [&] {
        auto* scene = shown<EndGameSequence>();
        return scene != nullptr && scene->isRematchSceneReady();
    };
    const auto sceneWaits = [&] { return popups().isInQueue(LiveDefeatSequence::CLASS); };
    // A guest still short of coins is then offered, in turn, what a social login brings and the free coins; each
    // declined, the rematch screen comes back.
    const auto backToTheRematch = [&] {
        const auto offered = [&] { return shown<BenefirsOfFacebookPopup>() != nullptr || shown<FreeCoinsPopup>() != nullptr; };
        for (int offers = 0; offers < 3; ++offers) {
            if (!game->runUntil([&] { return offered() || rematchShown(); }, 20)) return false;
            if (rematchShown()) return true;
            const IPopup* offer = popups().popup();
            game->pressBack();
            if (!game->runUntil([&] { return popups().popup() != offer; }, 5)) return false;
        }
        return game->runUntil(rematchShown, 20);
    };
    LowCoinsStorePopup* offer = awaitLowCoinsOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(sceneWaits());
    EXPECT_EQ(offer->options().source, "end game sequence start");
    // STORE leads to the whole coin store for the same source, and closing it leaves the rematch screen.
    ASSERT_TRUE(game->tap(*offer->storeBtn()));
    CoinStorePopup* coinStore = awaitCoinStore();
    ASSERT_NE(coinStore, nullptr);
    EXPECT_TRUE(sceneWaits());
    ASSERT_TRUE(game->tap(*coinStore->closeButton()));
    EXPECT_TRUE(backToTheRematch());

    // Closed with its own button, the offer says so and leaves the rematch screen too.
    bool offerClosed = false;
    Owner ear;
    events().listen(ear, StoreEvent::LOW_COINS_STORE_CLOSED, [&] { offerClosed = true; });
    events().dispatch(StoreEvent::FETCH_LOW_COINS_STORE, StoreInvocation{"end game sequence start"});
    offer = awaitLowCoinsOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(sceneWaits());
    ASSERT_TRUE(game->tap(*offer->closeBtn()));
    EXPECT_TRUE(backToTheRematch());
    EXPECT_TRUE(offerClosed);
    expectBalanceOnTheBooks();
}

// While CLAIM NOW's purchase runs, the offer takes no touches; it takes them again once the purchase has failed.
TEST_F(CoinStoreScenario, TheOfferTakesNoTouchesWhileItsPurchaseRuns) {
    enterLobbyWith(40);
    ASSERT_TRUE(game->tap(*lobby->playBtn()));
    LowCoinsStorePopup* offer = awaitLowCoinsOffer();
    ASSERT_NE(offer, nullptr);
    // The purchase starts under the offer, as a press of CLAIM NOW does, and the offer is still on its way out.
    ASSERT_TRUE(store().purchase(offer->options().product));
    EXPECT_FALSE(offer->touchable());
    choose(LocalBillingService::CANCEL);
    ASSERT_TRUE(game->runUntil([&] { return game->shows("Try again"); }));
    expectBalanceOnTheBooks();
}

// A coin store whose middle slot holds nothing shows an empty column between the other two.
TEST_F(CoinStoreScenario, AnEmptySlotLeavesAnEmptyColumn) {
    enterLobby();
    const auto& coins = components().get<StoresModel>("StoresModel").coinsStore();
    ASSERT_NE(coins, nullptr);
    coins->getProductsForSlot(2)->clear();
    tapBuyCoinsOnTheTopBar();
    CoinStorePopup* coinStore = awaitCoinStore();
    ASSERT_NE(coinStore, nullptr);
    const auto columns = cardsOf(*coinStore);
    ASSERT_EQ(columns.size(), 3U);
    EXPECT_EQ(columns[0].size(), 2U);
    EXPECT_TRUE(columns[1].empty());
    EXPECT_EQ(columns[2].size(), 1U);
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return nothingShown(); }, 5));
}

}  // namespace
}  // namespace rez::test

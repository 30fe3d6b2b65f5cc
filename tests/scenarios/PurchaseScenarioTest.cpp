#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/models/StoresModel.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/AwaitingPurchasePopup.hpp"
#include "app/views/common/popups/CoinStorePopup.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/PaymentFailPopup.hpp"
#include "app/views/common/popups/PaymentSuccessPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/stores/GooglePlayStore.hpp"
#include "platform/services/stores/InAppStoreProxy.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "standins/LocalBillingService.hpp"

namespace rez::test {
namespace {

/// Buying coins in the wired game through the billing stand-in's test sheet, against the development server's
/// coin store (slot 1 starts with 50 coins), its test shop and its books.
class PurchaseScenario : public ::testing::Test {
protected:
    void TearDown() override {
        if (game) {
            EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
        }
    }
    void enterLobby() {
        game = std::make_unique<GameRun>(server, device);
        ASSERT_NE(logInAsNewGuest(*game), nullptr);
        player = playerOf(*game);
    }
    void restart() {
        game.reset();
        game = std::make_unique<GameRun>(server, device);
        ASSERT_NE(startAgain(*game), nullptr);
    }

    WiringContainer& components() { return game->root().container(); }
    EventDispatcher& events() { return game->root().events(); }
    MobilePopupManager& popups() { return components().get<MobilePopupManager>("PopupManager"); }
    UserStatsModel& stats() { return components().get<UserStatsModel>("StatsModel"); }
    InAppStoreProxy& store() { return components().get<InAppStoreProxy>("InAppStore"); }
    const AbstractPopupProvider& catalogue() { return components().get<AbstractPopupProvider>("PopupProvider"); }
    std::shared_ptr<const StoreProduct> fiftyCoins() {
        const auto& coins = components().get<StoresModel>("StoresModel").coinsStore();
        return coins ? coins->getProductsForSlot(1)->front() : nullptr;
    }
    std::int64_t booksCoins() {
        std::lock_guard lock(server.backend().mutex());
        return server.books().coins(player);
    }
    bool shows(const PopupClass& popupClass) { return popups().popup() != nullptr && popups().popupClass() == &popupClass; }
    /// Nothing in the queue, shown or waiting, that has no button to close it.
    bool noWaitingPopupLeft() {
        return !shows(catalogue().awaitingPurchasePopup()) && !popups().isInQueue(catalogue().awaitingPurchasePopup());
    }
    /// Asks for the product as a store's buy button does, and waits for the test sheet.
    void buy() {
        ASSERT_TRUE(game->runUntil([&] { return store().isReady(); }));
        ASSERT_TRUE(store().purchase(fiftyCoins()));
        ASSERT_TRUE(game->runUntil([&] { return game->billing().sheet() != nullptr; }));
    }
    void choose(const char* outcome) { ASSERT_TRUE(game->tap(*game->billing().sheet()->button(outcome))); }
    void admin(const nlohmann::json& request) {
        std::lock_guard lock(server.backend().mutex());
        ASSERT_EQ(server.backend().admin(request).status, 200);
    }
    /// The balance shown has settled on the server's books.
    void expectBalanceOnTheBooks() {
        EXPECT_TRUE(game->runUntil([&] { return stats().balance() == booksCoins(); }, 20))
            << stats().balance() << " shown, " << booksCoins() << " on the books";
    }

    DevServer server;
    Device device;
    std::unique_ptr<GameRun> game;
    std::int64_t player = 0;
};

struct ScreenSize {
    int width;
    int height;
};

class PurchasePictures : public PurchaseScenario, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(PurchasePictures, APaidPurchaseShowsWaitsCreditsOnceAndACancelledOneOffersToTryAgain) {
    device.width = GetParam().width;
    device.height = GetParam().height;
    const std::string size = std::to_string(device.width) + "x" + std::to_string(device.height);
    enterLobby();
    const std::int64_t before = booksCoins();

    buy();
    // Until the sheet is answered the shown wallet is frozen and the waiting popup is queued behind the sheet.
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentSuccessPopup()); }));
    game->run(1);
    game->picture("purchase-success-" + size);
    EXPECT_EQ(booksCoins(), before + 50);
    EXPECT_EQ(stats().balance(), before) << "the coins show only when Continue hands them over";
    EXPECT_TRUE(noWaitingPopupLeft());
    // Two quick presses hand the coins over once.
    ASSERT_TRUE(game->tap("Continue"));
    game->tap("Continue");
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr && !popups().isLoading(); }, 10));
    expectBalanceOnTheBooks();
    EXPECT_EQ(stats().balance(), before + 50);
    EXPECT_TRUE(game->billing().owned().empty()) << "the bought item is consumed";

    buy();
    choose(LocalBillingService::CANCEL);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentFailPopup()); }));
    game->run(1);
    game->picture("purchase-failed-" + size);
    ASSERT_TRUE(game->tap("Try again"));
    ASSERT_TRUE(game->runUntil([&] { return game->billing().sheet() != nullptr; }));
    game->picture("purchase-sheet-" + size);
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentSuccessPopup()); }));
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr && !popups().isLoading(); }, 10));
    EXPECT_EQ(booksCoins(), before + 100);
    expectBalanceOnTheBooks();

    // Without a session the report waits behind the waiting popup, and goes once a login has given one.
    auto& api = components().get<ServerApiService>("ApiService");
    const auto login = api.loginInfo();
    buy();
    api.closeSession();
    choose(LocalBillingService::PAY);
    game->run(1);
    ASSERT_TRUE(shows(catalogue().awaitingPurchasePopup()));
    game->picture("purchase-waiting-" + size);
    EXPECT_EQ(booksCoins(), before + 100);
    api.tryRelogin(login);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentSuccessPopup()); }));
    EXPECT_TRUE(noWaitingPopupLeft());
    ASSERT_TRUE(game->tap("Continue"));
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr && !popups().isLoading(); }, 10));
    EXPECT_EQ(booksCoins(), before + 150);
    expectBalanceOnTheBooks();
}

INSTANTIATE_TEST_SUITE_P(Screens, PurchasePictures,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1024, 768}, ScreenSize{1136, 640}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(PurchaseScenario, ARefusedOrWrongReceiptEndsInTheFailurePopupAndCreditsNothing) {
    enterLobby();
    const std::int64_t before = booksCoins();
    for (const char* answer : {"reject", "wrong_receipt"}) {
        SCOPED_TRACE(answer);
        admin({{"purchases", answer}});
        buy();
        choose(LocalBillingService::PAY);
        ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentFailPopup()); }));
        EXPECT_TRUE(noWaitingPopupLeft());
        // The close button gives the store type back, and a failed purchase opens its store again; closing that
        // leaves nothing.
        auto* failure = dynamic_cast<PaymentFailPopup*>(&popups().popup()->view());
        ASSERT_NE(failure, nullptr);
        ASSERT_TRUE(game->tap(*failure->closeBtn()));
        ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().coinStorePopup()); }, 10));
        game->run(1);
        auto* coinStore = dynamic_cast<CoinStorePopup*>(&popups().popup()->view());
        ASSERT_NE(coinStore, nullptr);
        ASSERT_TRUE(game->tap(*coinStore->closeButton()));
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr && !popups().isLoading(); }, 10));
        EXPECT_EQ(booksCoins(), before);
        EXPECT_EQ(stats().balance(), before);
    }
}

TEST_F(PurchaseScenario, AReceiptWhoseAnswerWasLostIsReportedAtTheNextStartAndCreditedOnce) {
    enterLobby();
    const std::int64_t before = booksCoins();
    // The back end books the receipt, but its answer never reaches the game.
    admin({{"method", "pchs"}, {"garbage", "not_json"}});
    buy();
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentFailPopup()); }));
    EXPECT_EQ(booksCoins(), before + 50);
    EXPECT_TRUE(game->billing().owned().empty()) << "consumed, with its receipt kept";

    // The run ends before the retry; the next start reports the kept receipt, which the books know already.
    restart();
    ASSERT_TRUE(game->runUntil([&] { return store().isReady(); }));
    EXPECT_EQ(booksCoins(), before + 50) << "credited once";
    expectBalanceOnTheBooks();
}

TEST_F(PurchaseScenario, AReceiptWhoseAnswerWasLostIsReportedAgainInTheSameRunAndTheWalletIsReadAgain) {
    enterLobby();
    const std::int64_t before = booksCoins();
    // The answer that would have carried the wallet's change is lost; the books credit the receipt all the same.
    admin({{"method", "pchs"}, {"garbage", "not_json"}});
    game->expectError("is not a JSON object");
    buy();
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentFailPopup()); }));
    ASSERT_TRUE(game->tap(*dynamic_cast<PaymentFailPopup&>(popups().popup()->view()).closeBtn()));
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().coinStorePopup()); }, 10));
    game->run(1);
    ASSERT_TRUE(game->tap(*dynamic_cast<CoinStorePopup&>(popups().popup()->view()).closeButton()));
    ASSERT_EQ(booksCoins(), before + 50);

    // The kept receipt goes out again after the store's pause; the books answer it without crediting it twice.
    // The pause is on the wall clock, which a frame of the run moves a little less than a frame's time: half as
    // long again makes sure it has passed.
    game->run(GooglePlayStore::RETRY_MS / 1000.0 * 1.5);
    EXPECT_EQ(booksCoins(), before + 50) << "credited once";
    expectBalanceOnTheBooks();
}

TEST_F(PurchaseScenario, APurchaseThatEndsWithinAFadeLeavesNoPopupWithoutButtons) {
    enterLobby();
    // A popup on its way out, as a store is when its purchase starts: the waiting popup is queued behind its fade,
    // and the instant answers of the stand-in and the local server end the purchase before the fade does.
    auto notice = std::make_shared<GenericPopupOptions>();
    notice->title = "A notice";
    notice->text = "on its way out";
    popups().add(&catalogue().genericPopup(), {}, std::nullopt, std::nullopt, 10, true, notice);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().genericPopup()); }));
    popups().removePopup();
    ASSERT_TRUE(store().purchase(fiftyCoins()));
    ASSERT_TRUE(game->billing().sheet() != nullptr || game->runUntil([&] { return game->billing().sheet() != nullptr; }, 0.1));
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentSuccessPopup()); }));
    EXPECT_TRUE(noWaitingPopupLeft());
    ASSERT_TRUE(game->tap("Continue"));
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr && !popups().isLoading(); }, 10));
    EXPECT_EQ(popups().queueLength(), 0U);
    expectBalanceOnTheBooks();
}

TEST_F(PurchaseScenario, BackWhileContinuesCoinsFlyAddsNothingToTheCreditedWallet) {
    enterLobby();
    buy();
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentSuccessPopup()); }));
    ASSERT_TRUE(game->tap("Continue"));
    game->pressBack();
    game->run(3);
    EXPECT_EQ(stats().balance(), booksCoins()) << "the stream that lands after Back credits nothing more";
}

TEST_F(PurchaseScenario, AStoreWhoseDataFailsToLoadTakesItsLoadingPopupAwayEvenBeforeItShows) {
    enterLobby();
    bool failed = false;
    Owner ear;
    events().listen(ear, StoreEvent::FETCH_STORE_FAILED, [&] { failed = true; });
    admin({{"method", "gust"}, {"status", 500}});
    game->expectError("status 500");
    // A popup on its way out holds the loading popup in the queue while the failure comes.
    popups().add(&catalogue().quitConfirmationPopup(), {}, std::nullopt, std::nullopt, 10);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().quitConfirmationPopup()); }));
    popups().removePopup();
    events().dispatch(AppEvent::SHOW_LOBBY);
    events().dispatch(StoreEvent::FETCH_COIN_STORE, StoreInvocation{"widget"});
    EXPECT_EQ(popups().queueLength(), 1U) << "the loading popup waits behind the fade";
    ASSERT_TRUE(game->runUntil([&] { return failed; }));
    game->run(1);
    EXPECT_EQ(popups().popup(), nullptr);
    EXPECT_EQ(popups().queueLength(), 0U) << "no Back-proof loading popup is left waiting";
}

// Try again while the store is still reporting a kept receipt: the store refuses the purchase, and the coin store
// opens again for the player to buy from there, as after any failure.
TEST_F(PurchaseScenario, TryAgainRefusedByABusyStoreOpensTheCoinStoreAgain) {
    // Every frame waits on a reply in flight: the stalled one is given up soon.
    device.stallSeconds = 2;
    enterLobby();
    admin({{"method", "pchs"}, {"garbage", "not_json"}});
    game->expectError("is not a JSON object");
    buy();
    choose(LocalBillingService::PAY);
    ASSERT_TRUE(game->runUntil([&] { return shows(catalogue().paymentFailPopup()); }));
    // The kept receipt goes out again after the store's pause, and its answer is slow to come.
    admin({{"method", "pchs"}, {"stall", true}});
    game->expectError("Operation too slow");
    ASSERT_TRUE(game->runUntil([&] { return !store().isReady(); }, GooglePlayStore::RETRY_MS / 1000.0 + 5));
    ASSERT_TRUE(shows(catalogue().paymentFailPopup()));
    ASSERT_TRUE(game->tap("Try again"));
    EXPECT_TRUE(game->runUntil([&] { return shows(catalogue().coinStorePopup()); }, 10)) << "nothing opened";
    EXPECT_EQ(game->billing().sheet(), nullptr) << "no purchase while the store is busy";
}

}  // namespace
}  // namespace rez::test

/*
 * Checks how a requested match start passes the fee check, the coin store and the top bar's slide,
 * and how screens, popups and match events show or hide the bar. A start goes in as an
 * INITIATE_MATCH event; the mediator answers with success or failure, asks for a store if coins
 * are short, and reports completion after the slide. The fixture's listeners write these answers
 * to `heard` in order, so tests can compare whole sequences. Touches on the main layer are held
 * during a slide and must be back afterwards. `firstScreen()` has to run before the overlay is
 * used.
 */
#include "app/mediators/TopBarAndStreamsMediator.hpp"

#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/endgame/LiveVictorySequence.hpp"
#include "app/views/common/endgame/RematchPopup.hpp"
#include "app/views/common/topbar/TopBarRig.hpp"
#include "engine/display/Quad.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"

namespace rez::test {
namespace {

using Heard = std::vector<std::string>;

/// The mediator with the real overlay on a real main layer, the match context, the configuration's features,
/// connectivity and the application's current screen stood in for.
class TopBarAndStreamsMediatorTest : public TopBarRig {
protected:
    void wire() override {
        TopBarRig::wire();
        container.add("NetworkManager", network);
        container.add("ConfigManager", features);
        container.add("ViewsProvider", catalogue);
        container.add("AppController", screens);
        container.add("PopupProvider", popupCatalogue);
        container.add("TopBarAndStreamsMediator", mediator);
    }
    void SetUp() override {
        TopBarRig::SetUp();
        // The watcher turns an answer into a short line with its source, so a start from the lobby
        // that succeeds reads `success lobby`. A failure carries no source and is written as
        // `failed`.
        events.listen(watcher, PlatformEvent::RESOURCES_CHECK_SUCCESS,
                      [this](const MatchStartSource& start) { heard.push_back("success " + start.source); });
        events.listen(watcher, PlatformEvent::USER_RESOURCES_CHECK_FAILED, [this] { heard.emplace_back("failed"); });
        events.listen(watcher, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED,
                      [this](const MatchStartSource& start) { heard.push_back("completed " + start.source); });
        events.listen(watcher, StoreEvent::FETCH_LOW_COINS_STORE,
                      [this](const StoreInvocation& store) { heard.push_back("low coins store " + store.source); });
        events.listen(watcher, StoreEvent::FETCH_COIN_STORE,
                      [this](const StoreInvocation& store) { heard.push_back("coin store " + store.source); });
    }

    /// The first screen comes, its assets announced before the overlay exists, as at start-up.
    void firstScreen(const ViewClass& kind, const Event<NoPayload>& assetsLoaded) {
        // The assets event goes out while `overlay` is still null, so the mediator must remember
        // the kind of screen and apply it when the overlay is placed.
        show(kind);
        events.dispatch(assetsLoaded);
        overlay = placeOverlay();
    }
    void show(const ViewClass& kind) {
        auto screen = std::make_shared<FakeScreen>(kind);
        // Index 0 puts the new screen beneath everything else on the layer, the overlay included.
        // The old one is removed after the new one is in, and the first call has none to remove.
        mainLayer().addChildAt(screen, 0);
        if (auto old = current.lock()) old->removeFromParent();
        current = screen;
        screens.show(screen);
        nextFrame();
    }
    // Without this call the fee is not checked at all, as the first test shows through
    // `feeChecks`.
    void storeBeforeMatch() { features.enabled["out_of_coins"] = {{"showStoreBeforeMatch", true}}; }
    // The flags are left unset for an ordinary start. A rematch sets both: true, false waits for
    // the opponent and true, true slides at once.
    void initiate(std::string_view source, std::optional<bool> playAgain = std::nullopt,
                  std::optional<bool> matchOffered = std::nullopt) {
        events.dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{std::string(source), {10, 10}, playAgain, matchOffered});
    }
    Container& mainLayer() { return views.layer(ViewManager::MAIN_LAYER); }
    bool barShown() const { return overlay->isTopBatShowing(); }

    FakeNetwork network;
    FakeFeatures features;
    FakeViewsProvider catalogue;
    FakeScreens screens;
    AbstractPopupProvider popupCatalogue;
    TopBarAndStreamsMediator mediator;
    std::shared_ptr<TopBarAndStreamsView> overlay;
    std::weak_ptr<DisplayObject> current;
    Owner watcher;
    Heard heard;
};

TEST_F(TopBarAndStreamsMediatorTest, WithoutTheStoreFeatureAMatchStartsWhateverTheBalance) {
    firstScreen(LOBBY_SCREEN, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED);
    EXPECT_TRUE(overlay->visible() && overlay->touchable() && barShown()) << "a lobby first: the bar is shown";
    match.canPay = false;
    initiate(MatchInitSourceEnum::LOBBY);
    EXPECT_EQ(heard, Heard{"success lobby"});
    EXPECT_FALSE(mainLayer().touchable()) << "held while the slide paces the start";
    advance(0.25);
    EXPECT_EQ(heard, (Heard{"success lobby", "completed lobby"}));
    EXPECT_TRUE(mainLayer().touchable());
    EXPECT_TRUE(barShown()) << "in a lobby the bar stays";
    EXPECT_EQ(match.feeChecks, 0) << "the fee is not asked about";
    EXPECT_EQ(mainLayer().childAt(mainLayer().numChildren() - 1), overlay.get());
}

TEST_F(TopBarAndStreamsMediatorTest, AFeeThatCannotBePaidOpensTheStoreAndIsCheckedWhenItCloses) {
    firstScreen(LOBBY_SCREEN, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED);
    storeBeforeMatch();
    match.canPay = false;
    initiate(MatchInitSourceEnum::LOBBY);
    EXPECT_EQ(heard, Heard{"low coins store lobby"});
    EXPECT_TRUE(mainLayer().touchable()) << "the store must be usable";
    events.dispatch(StoreEvent::LOW_COINS_STORE_CLOSED, PopupResult{});
    EXPECT_EQ(heard, (Heard{"low coins store lobby", "failed"}));

    heard.clear();
    initiate(MatchInitSourceEnum::LOBBY);
    // The two purchases differ in `storeType`: `special_offers_store` leaves the start waiting,
    // `coins_store` triggers the check. The balance is still short here, so a check made by
    // mistake would add `failed`.
    PopupResult otherStore;
    otherStore.storeType = "special_offers_store";
    events.dispatch(StoreEvent::PAYMENT_SUCCESS_POPUP_CLOSED, otherStore);
    EXPECT_EQ(heard, Heard{"low coins store lobby"}) << "a purchase in another store does not end the wait";
    match.canPay = true;
    PopupResult bought;
    bought.storeType = "coins_store";
    events.dispatch(StoreEvent::PAYMENT_SUCCESS_POPUP_CLOSED, bought);
    EXPECT_EQ(heard, (Heard{"low coins store lobby", "success lobby"}));
    advance(0.25);
    EXPECT_EQ(heard.back(), "completed lobby");
    // Three entries are the store request, the success and the completion; a closing store that
    // was still being waited for would add a fourth.
    events.dispatch(StoreEvent::COIN_STORE_CLOSED, PopupResult{});
    EXPECT_EQ(heard.size(), std::size_t{3}) << "the wait ended with the purchase";
}

TEST_F(TopBarAndStreamsMediatorTest, StoreDataThatCannotBeLoadedFailsTheStart) {
    firstScreen(LOBBY_SCREEN, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED);
    storeBeforeMatch();
    match.canPay = false;
    initiate(MatchInitSourceEnum::TOURNAMENT_LOBBY);
    // This ends the start without a closing event and clears the initiated flag, so the next
    // request begins afresh.
    events.dispatch(StoreEvent::FETCH_STORE_FAILED);
    EXPECT_EQ(heard, (Heard{"low coins store tournament_lobby", "failed"}));
    EXPECT_TRUE(mainLayer().touchable());
    EXPECT_FALSE(mediator.matchInitiated());

    // A start whose source has no way on after the store stays open until the next request.
    heard.clear();
    initiate(MatchInitSourceEnum::NO_NETWORK_POPUP);
    events.dispatch(StoreEvent::LOW_COINS_STORE_CLOSED, PopupResult{});
    EXPECT_EQ(heard, Heard{"low coins store no network popup"});
    EXPECT_TRUE(mediator.matchInitiated());
}

TEST_F(TopBarAndStreamsMediatorTest, PlayAgainBeforeTheOpponentWaitsForTheMatchToBeReady) {
    firstScreen(GAME_SCREEN, AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
    EXPECT_FALSE(overlay->visible() || overlay->touchable() || barShown()) << "the game screen first: no bar";
    // Play again is true and no match was offered, so the fee is settled now but the slide waits
    // for MATCH_READY.
    initiate(MatchInitSourceEnum::REMATCH_POPUP, true, false);
    EXPECT_EQ(heard, Heard{"success rematch popup"});
    EXPECT_TRUE(mainLayer().touchable()) << "the rematch popup stays usable";
    advance(0.5);
    EXPECT_EQ(heard.size(), std::size_t{1}) << "no slide before the opponent answers";
    // This is the platform's MATCH_READY, which starts the waiting slide; the one in AppEvent,
    // used further down, hides the bar.
    events.dispatch(PlatformEvent::MATCH_READY);
    EXPECT_TRUE(barShown());
    advance(0.25);
    EXPECT_EQ(heard.back(), "completed rematch popup");
    EXPECT_FALSE(barShown()) << "over the game screen the bar goes out again";

    heard.clear();
    initiate(MatchInitSourceEnum::REMATCH_POPUP, true, true);
    EXPECT_FALSE(mainLayer().touchable()) << "the opponent asked first: the slide runs at once";
    advance(0.25);
    EXPECT_EQ(heard, (Heard{"success rematch popup", "completed rematch popup"}));
}

TEST_F(TopBarAndStreamsMediatorTest, TheRematchPopupShowsTheBarAndResumesAStartThatWentToTheStore) {
    firstScreen(GAME_SCREEN, AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&LiveVictorySequence::CLASS});
    EXPECT_FALSE(overlay->visible() || barShown()) << "only the rematch popup brings the bar";
    // A shape added last covers the overlay, so the later check for the topmost child proves that
    // the popup's arrival raises it.
    mainLayer().addChild(std::make_shared<Quad>(10, 10, 0));
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&RematchPopup::CLASS});
    EXPECT_TRUE(overlay->visible() && overlay->touchable() && barShown());
    EXPECT_EQ(mainLayer().childAt(mainLayer().numChildren() - 1), overlay.get()) << "above the popup";

    storeBeforeMatch();
    match.canPay = false;
    // The start leaves for the store from the rematch popup, so closing the store is not enough:
    // the fee is checked when that popup is announced again. Until then another popup must change
    // nothing.
    initiate(MatchInitSourceEnum::REMATCH_POPUP, true, true);
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&LiveVictorySequence::CLASS});  // the offer
    events.dispatch(StoreEvent::LOW_COINS_STORE_CLOSED, PopupResult{});
    EXPECT_EQ(heard, Heard{"low coins store rematch popup"}) << "nothing until the rematch popup is back";
    match.canPay = true;
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&LiveVictorySequence::CLASS});
    EXPECT_EQ(heard.size(), std::size_t{1});
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&RematchPopup::CLASS});
    // The bar is on its way in over the popup already, so its slide reports its end within the check.
    EXPECT_EQ(heard, (Heard{"low coins store rematch popup", "completed rematch popup", "success rematch popup"}));

    // Still short of coins when it is back: the start fails, once.
    heard.clear();
    match.canPay = false;
    initiate(MatchInitSourceEnum::REMATCH_POPUP, true, false);
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&LiveVictorySequence::CLASS});  // the store
    events.dispatch(StoreEvent::COIN_STORE_CLOSED, PopupResult{});
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&RematchPopup::CLASS});
    // The second announcement finds the start already ended, so `failed` must not be written
    // again.
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&RematchPopup::CLASS});
    EXPECT_EQ(heard, (Heard{"low coins store rematch popup", "failed"}));
    EXPECT_TRUE(mainLayer().touchable());
}

TEST_F(TopBarAndStreamsMediatorTest, BackToLobbyDuringTheSlideGivesTouchesBackAndRaisesNothing) {
    firstScreen(GAME_SCREEN, AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
    initiate(MatchInitSourceEnum::PRACTICE_REMATCH_POPUP);
    EXPECT_TRUE(overlay->visible()) << "a start shows the overlay";
    // A tenth of a second lands inside the slide, and 0.3 more would take it past its end. If
    // BACK_TO_LOBBY had not dropped it, a completion would be heard by then.
    advance(0.1);
    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    EXPECT_TRUE(mainLayer().touchable());
    advance(0.3);
    EXPECT_EQ(heard, Heard{"success practice rematch popup"});
    EXPECT_TRUE(mainLayer().touchable());

    // A wait for the opponent is dropped too.
    initiate(MatchInitSourceEnum::REMATCH_POPUP, true, false);
    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    // The match becoming ready must find no waiting start, so the last entry stays the success
    // from the request.
    events.dispatch(PlatformEvent::MATCH_READY);
    advance(0.5);
    EXPECT_EQ(heard.back(), "success rematch popup");
}

TEST_F(TopBarAndStreamsMediatorTest, ScreensAndTheMatchMoveTheBar) {
    firstScreen(LOBBY_SCREEN, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED);
    events.dispatch(AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED);
    EXPECT_FALSE(overlay->visible() || overlay->touchable() || barShown());
    events.dispatch(AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED);
    EXPECT_TRUE(overlay->visible() && overlay->touchable() && barShown());

    // The app's MATCH_READY takes the bar out and switches off the XP animation; the end of the
    // match switches the animation back on. The flag is read through the class and not through one
    // widget.
    events.dispatch(AppEvent::MATCH_READY);
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(XpWidget::updateWithAnimation());
    events.dispatch(AppEvent::USER_LOST, MatchEndData{});
    EXPECT_TRUE(XpWidget::updateWithAnimation());
    events.dispatch(AppEvent::SHOW_LOBBY);
    EXPECT_TRUE(barShown());
    // False moves the bar without an animation, so its position can be compared at once with no
    // clock advanced.
    events.dispatch(AppEvent::HIDE_TOP_BAR, TopBarMove{false});
    EXPECT_FLOAT_EQ(overlay->topBar()->y(), overlay->hiddenY());
    EXPECT_TRUE(overlay->visible()) << "hiding moves the bar only";
    // The game screen puts the whole overlay away, so the SHOW_TOP_BAR that follows has to restore
    // visibility and touches as well as the position.
    events.dispatch(AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
    events.dispatch(AppEvent::SHOW_TOP_BAR, TopBarMove{false});
    EXPECT_TRUE(overlay->visible() && overlay->touchable());
    EXPECT_FLOAT_EQ(overlay->topBar()->y(), 0);
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    EXPECT_FALSE(barShown());
}

TEST_F(TopBarAndStreamsMediatorTest, BuyOpensTheCoinStoreOnlineAndOutsideTutorials) {
    firstScreen(LOBBY_SCREEN, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED);
    const auto buy = overlay->balanceWidget()->buyButton();
    tap(*buy);
    EXPECT_EQ(heard, Heard{"coin store widget"});
    // Ends the request of the first press, so the silence after the next ones is due to the
    // connection and the mode and not to a store still open.
    events.dispatch(StoreEvent::STORE_CLOSED);

    network.setConnected(false);
    nextFrame();
    tap(*buy);
    network.setConnected(true);
    nextFrame();
    match.mode = "tutorial";
    tap(*buy);
    EXPECT_EQ(heard.size(), std::size_t{1});
    match.mode = "multi";
    tap(*overlay->topBar()->xpWidget());
    EXPECT_EQ(heard.size(), std::size_t{1}) << "other touches are not BUY";

    events.dispatch(StoreEvent::FETCH_COIN_STORE, StoreInvocation{"widget"});
    // BACK_TO_LOBBY must enable the widget again although the store asked for just before has not
    // reported closing. A missing filter is taken as the sign of an enabled button.
    overlay->balanceWidget()->setEnabled(false);
    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    EXPECT_FALSE(buy->filter()) << "back in the lobby the widget is enabled again";
}

TEST_F(TopBarAndStreamsMediatorTest, AStoreThatClosesWhileItIsAskedLetsTheStartGoOn) {
    // With no offer to make, the store answers within the request itself.
    Owner store;
    // This listener closes the store inside the dispatch that asks for it, so the mediator has to
    // be waiting before it sends the request. The fixture's watcher was registered earlier, which
    // is why the request is written before the failure.
    events.listen(store, StoreEvent::FETCH_LOW_COINS_STORE,
                  [this](const StoreInvocation&) { events.dispatch(StoreEvent::LOW_COINS_STORE_CLOSED, PopupResult{}); });
    firstScreen(LOBBY_SCREEN, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED);
    storeBeforeMatch();
    match.canPay = false;
    initiate(MatchInitSourceEnum::LOBBY);
    EXPECT_EQ(heard, (Heard{"low coins store lobby", "failed"})) << "the start ends rather than waiting for ever";
    EXPECT_FALSE(mediator.matchInitiated());

    // Over the rematch popup, which no store covered: the check goes on at once.
    heard.clear();
    show(GAME_SCREEN);
    events.dispatch(PlatformEvent::POPUP_ADDED_TO_STAGE, PopupShown{&RematchPopup::CLASS});
    initiate(MatchInitSourceEnum::REMATCH_POPUP, true, true);
    EXPECT_EQ(heard, (Heard{"low coins store rematch popup", "failed"}));
    EXPECT_TRUE(mainLayer().touchable());
}

}  // namespace
}  // namespace rez::test

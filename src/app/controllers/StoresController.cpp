/*
 * Handles store requests, purchase events and reconnects, and answers them with popups and further
 * events. One reload at a time runs three loads together and ends in OPEN_STORE or
 * FETCH_STORE_FAILED. A request opens its store at once if that reload is complete; otherwise it
 * is noted in _waiting, and the completion event picks it up there. Opening uses the reload up and
 * starts the next one, so _reload is renewed with each store shown. A purchase swaps the store for
 * a waiting popup, then for a result popup. When that popup closes, _invocationSource and
 * _lastOpenedStore decide whether a fetch event leads back to a store and to which one.
 */
#include "app/controllers/StoresController.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "app/controllers/IMatchTutorial.hpp"
#include "app/enums/PopupPriorityEnum.hpp"
#include "app/models/StoresModel.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/models/vo/LowCoinsStore.hpp"
#include "app/models/vo/SpecialOffersStore.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/LowCoinsStoreOptions.hpp"
#include "app/views/common/popups/StoreProductOptions.hpp"
#include "app/views/common/popups/WelcomeBonusOptions.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/enums/CurrencyEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/helpers/PromiseHelper.hpp"
#include "platform/managers/common/UploadedImagesManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/StoresManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/stores/IInAppStore.hpp"

namespace rez {

namespace {

// A request from this source gets the coin store back even after a successful purchase; for other
// sources only a failure does that.
constexpr std::string_view WIDGET = "widget";
// With this source the low-coins offer is not shown unconditionally: the feature's settings and
// the player's balance are checked first.
constexpr std::string_view END_GAME_SEQUENCE_START = "end game sequence start";
// Compared with the store type that a closed result popup or a retried product reports, to choose
// what follows the purchase.
constexpr std::string_view COINS_STORE_TYPE = "coins_store";
constexpr std::string_view SPECIAL_OFFERS_STORE_TYPE = "special_offers_store";
// Key in the settings of OUT_OF_COINS; it counts only when it holds the boolean true.
constexpr std::string_view SHOW_STORE_AFTER_MATCH = "showStoreAfterMatch";
constexpr std::string_view LOW_COINS_STORE_TOKEN = "low-coins-popup";
/// The offer writes with these bitmap fonts, which not every screen holds (the tournament lobby lacks some).
constexpr std::string_view LOW_COINS_STORE_FONTS[] = {"facebookNames", "end-game-font", "title-font", "button-purple-font",
                                                      "button-brown-font"};
constexpr std::string_view WELCOME_BONUS_TOKEN = "welcome-bonus-popup";
constexpr std::string_view PAYMENT_NOTIFICATION_TOKEN = "payment-notification";

}  // namespace

// The last two members tie setConnected and onStoresUpdated to properties of the network manager
// and the stores model, so these two handlers have no registration in postConstruct.
StoresController::StoresController()
    : _events(this),
      _storesManager(this, "StoresManager"),
      _images(this, "UploadedImagesManager"),
      _stats(this, "StatsModel"),
      _match(this, "MatchManager"),
      _popupProvider(this, "PopupProvider"),
      _popups(this, "PopupManager"),
      _inAppStore(this, "InAppStore"),
      _storesModel(this, "StoresModel"),
      _tutorials(this, "TutorialController"),
      _config(this, "ConfigManager"),
      _clock(this),
      _isConnected(this, "NetworkManager", &IConnectivity::isConnected, &StoresController::setConnected),
      _coinsStore(this, "StoresModel", &StoresModel::coinsStore, &StoresController::onStoresUpdated) {}

StoresController::~StoresController() = default;

// Registers what is heard for the whole life of the controller. OPEN_STORE is listened to only
// while an opening waits, and the failure popup's two answers only after a failed purchase, so
// they are absent here.
void StoresController::postConstruct() {
    _events->listen(this, AppEvent::SHOW_LOBBY, &StoresController::onShowLobby);
    _events->listen(this, StoreEvent::FETCH_COIN_STORE, &StoresController::onFetchCoinStore);
    _events->listen(this, StoreEvent::FETCH_LOW_COINS_STORE, &StoresController::onFetchLowCoinsStore);
    _events->listen(this, StoreEvent::FETCH_STORE_FAILED, &StoresController::onFetchStoreFailed);
    _events->listen(this, PlatformEvent::SHOW_WELCOME_BONUS_POPUP, &StoresController::onShowWelcomeBonus);
    _events->listen(this, StoreEvent::PURCHASE_STARTED, &StoresController::onPurchaseStarted);
    _events->listen(this, StoreEvent::PURCHASE_COMPLETED, &StoresController::onPurchaseCompleted);
    _events->listen(this, StoreEvent::PURCHASE_FAILED, &StoresController::onPurchaseFailed);
    _events->listen(this, StoreEvent::PAYMENT_SUCCESS_POPUP_CLOSED, &StoresController::onPaymentSuccessPopupClosed);
}

// The reload's callbacks and the timeout capture this object, so both have to end here along with
// the event registrations.
void StoresController::preDestroy() {
    _events->unlistenAll(*this);
    disposeReload();
}

// Only a change from offline to online reloads. The first value is merely remembered: a start with
// true loads nothing here, while true, false, true starts one reload at the last step.
void StoresController::setConnected(bool connected) {
    const bool cameBack = _lastConnected.has_value() && !*_lastConnected && connected;
    _lastConnected = connected;
    if (cameBack) startReload();
}

// False while a reload is still running and also when there is none, as after a failure;
// openOrWait has to tell these two cases apart itself.
bool StoresController::isReloadDone() const { return _reload && _reload->isComplete(); }

// ---- The store's data ----

void StoresController::startReload() {
    // Drops the earlier reload together with its timeout, so its late answers cannot be taken for
    // those of the new one.
    disposeReload();
    PromiseHelper::Setup setup;
    setup.calls = {[this] { _storesManager->reload(); }, [this] { _images->reload(); }, [this] { _stats->reloadUserItems(); }};
    // The success and failure events are listed in the same order as the calls above, and a new
    // load needs an entry in each of the three lists.
    setup.successCarriers = {PlatformEvent::USER_STORES_LOADED, PlatformEvent::IMAGE_ASSETS_DATA_READY,
                             PlatformEvent::USER_ITEMS_SUCCESS};
    setup.failCarriers = {PlatformEvent::USER_STORES_LOADING_FAILED, PlatformEvent::IMAGE_ASSETS_DATA_LOADING_FAILED,
                          PlatformEvent::USER_ITEMS_FAILED};
    // Goes unheard by this controller unless an opening waits, so a background reload simply stays
    // complete until a request finds it.
    setup.onCompleteCarrier = StoreEvent::OPEN_STORE;
    setup.onFailCarrier = StoreEvent::FETCH_STORE_FAILED;
    // Ends the timeout as soon as the data is in, before it can turn a finished load into a
    // failure.
    setup.onCompleteCallBack = [this] { _reloadTimer.endRegistrations(); };
    setup.debugInfo = "store data";
    // The helper is stored before it starts because a load can fail within start(): the failure
    // handler then finds _reload and clears it.
    _reload = std::make_unique<PromiseHelper>(*_events, *this, std::move(setup));
    _reload->start();
    // After such an immediate failure _reload is empty and no timer is wanted. If a reconnect or a
    // return to the lobby replaced a reload that a store was waiting for, the wait passes to the
    // new one with a full timeout.
    if (_reload && _waiting != Opening::None) armWaitTimeout();
}

void StoresController::armWaitTimeout() {
    // A load that never answers would leave the Back-proof loading popup up for good: a store that waits for its data
    // gives up in time. A reload in the background has nobody waiting and may take as long as it takes.
    _reloadTimer.endRegistrations();
    // Registered under an owner of its own, so the timeout can be cancelled without touching the
    // controller's other registrations. The time runs from this call, not from the start of the
    // load: a store requested 15 seconds into a background reload still gets the whole 20 seconds.
    _clock->setTimeout(_reloadTimer, RELOAD_TIMEOUT_MS, [this] { onReloadTimedOut(); });
}

// Can be called at any point: without a reload it only ends the timer. Afterwards isReloadDone is
// false until a new reload completes.
void StoresController::disposeReload() {
    _reloadTimer.endRegistrations();
    if (!_reload) return;
    _reload->dispose();
    _reload.reset();
}

// Gives up a load that is still running by the same route as a reported failure, so
// onFetchStoreFailed clears the wait and the loading popup in both cases.
void StoresController::onReloadTimedOut() {
    if (!_reload || _reload->isComplete()) return;
    disposeReload();
    _events->dispatch(StoreEvent::FETCH_STORE_FAILED);
}

void StoresController::onShowLobby() { startReload(); }

// Leaves no reload behind. The next coin store request therefore starts a fresh one, while a
// low-coins request does nothing until the lobby, a reconnect or a coin store request has started
// one.
void StoresController::onFetchStoreFailed() {
    disposeReload();
    _events->unlisten(this, StoreEvent::OPEN_STORE, &StoresController::onOpenStore);
    _waiting = Opening::None;
    removeLoadingPopup();
}

// Opens whatever was requested last. Opening resets _waiting and the registration, so one
// completion serves one request.
void StoresController::onOpenStore() {
    const Opening opening = _waiting;
    if (opening == Opening::None) return;
    open(opening);
}

// ---- Opening ----

void StoresController::onFetchCoinStore(const StoreInvocation& source) {
    // There is no reload before the first one or after a failure. Starting it may fail at once and
    // leave _reload empty again, which openOrWait checks.
    if (!_reload) startReload();
    _invocationSource = source.source;
    openOrWait(Opening::CoinStore);
}

void StoresController::onFetchLowCoinsStore(const StoreInvocation& source) {
    if (!_reload) return;
    _invocationSource = source.source;
    // At the end of a match the offer comes only if the settings ask for it and the player cannot
    // pay the cheapest in-game price. With a minimum price of 500, a player able to pay 500 sees
    // nothing. Requests from other sources skip both checks.
    if (_invocationSource == END_GAME_SEQUENCE_START) {
        const nlohmann::json* settings = _config->enabledFeatureSettings(ConfigFeaturesEnum::OUT_OF_COINS);
        bool wanted = false;
        if (settings != nullptr && settings->is_object()) {
            const auto found = settings->find(SHOW_STORE_AFTER_MATCH);
            // A disabled feature, settings that are no object, a missing key or a value of another
            // type all count as no. The type is tested first because get<bool> throws on anything
            // but a boolean.
            wanted = found != settings->end() && found->is_boolean() && found->get<bool>();
        }
        const auto& inGame = _storesModel->inGameStore();
        // Without an in-game store the price asked about is 0.
        const std::int32_t minPrice = inGame ? inGame->minPrice() : 0;
        if (!wanted || _stats->isAbleToBuy(CurrencyEnum::CURRENCY_COINS, minPrice)) return;
    }
    openOrWait(Opening::LowCoinsStore);
}

void StoresController::openOrWait(Opening opening) {
    if (isReloadDone()) {
        open(opening);
        return;
    }
    // The load failed while it was being started (no session, say): its failure has been told already, and no
    // completion will ever come to open the store.
    if (!_reload) return;
    // A second request during the wait overwrites the first: if the coin store is asked for and
    // then the low-coins offer, only the offer opens.
    _waiting = opening;
    // The reload may have begun in the background without a timeout; from here on somebody waits
    // for it.
    armWaitTimeout();
    _events->listen(this, StoreEvent::OPEN_STORE, &StoresController::onOpenStore);
    const PopupClass* shown = _popups->popupClass();
    // A popup of the generic class, or of one derived from it, already covers the screen, so no
    // loading popup is put behind it.
    const bool genericShown = shown != nullptr && shown->isA(_popupProvider->genericPopup());
    if (!genericShown) queueLoadingPopup();
}

void StoresController::open(Opening opening) {
    if (opening == Opening::CoinStore) {
        openCoinStore();
    } else {
        openLowCoinsStore();
    }
}

// Runs before each store is opened, and its order matters: _waiting is cleared before startReload,
// which would otherwise arm a timeout for a request that is already being served.
void StoresController::prepareOpening() {
    disposeReload();
    _events->unlisten(this, StoreEvent::OPEN_STORE, &StoresController::onOpenStore);
    _waiting = Opening::None;
    removeLoadingPopup();
    // The next opening finds fresh data.
    startReload();
}

void StoresController::openCoinStore() {
    prepareOpening();
    const PopupClass* store = &_popupProvider->coinStorePopup();
    _lastOpenedStore = store;
    // Closing the store dispatches COIN_STORE_CLOSED; there is no event for confirming.
    _popups->add(store, {}, std::nullopt, StoreEvent::COIN_STORE_CLOSED, PopupPriorityEnum::STORE_POPUP);
}

// Prepares first, so the loading popup is gone even when it turns out that there is nothing to
// offer.
void StoresController::openLowCoinsStore() {
    prepareOpening();
    const auto& lowCoins = _storesModel->lowCoinsStore();
    const auto& coins = _storesModel->coinsStore();
    // Both stores are needed: the low-coins store gives the percentage that decides between two
    // products, the coin store gives the products themselves.
    if (!lowCoins || !lowCoins->getLowCoinsProduct() || !coins) {
        noLowCoinsOffer();
        return;
    }
    const auto location = _match->location();
    const std::int64_t fee = location ? location->gameCostCoins() : 0;
    const std::int64_t missing = fee - _stats->balance();
    // With a fee of 1000 and a balance of 400, 600 coins are missing, which is 60 percent; a
    // threshold of 50 then asks for the second product, a threshold of 60 does not. Without a
    // location the fee is 0, and the test avoids dividing by it. A balance above the fee makes the
    // missing amount negative, so any product of zero or more coins covers it.
    const double missingPercent = fee != 0 ? static_cast<double>(missing) / static_cast<double>(fee) * 100.0 : 0.0;
    const bool wantSecond = missingPercent > lowCoins->percent();
    const std::shared_ptr<const StoreProduct> product = chooseLowCoinsProduct(*coins, missing, wantSecond);
    const PopupClass* offer = &_popupProvider->lowCoinsStorePopup();
    if (!product) {
        noLowCoinsOffer();
        return;
    }
    // Set only once there is a product, so a failed attempt leaves the previously opened store
    // remembered.
    _lastOpenedStore = offer;
    auto options = std::make_shared<LowCoinsStoreOptions>();
    options->product = product;
    options->source = _invocationSource;
    std::vector<std::string> tokens{std::string(LOW_COINS_STORE_TOKEN)};
    for (const std::string_view font : LOW_COINS_STORE_FONTS) tokens.emplace_back(font);
    _popups->add(offer, std::move(tokens), std::nullopt, StoreEvent::LOW_COINS_STORE_CLOSED, PopupPriorityEnum::STORE_POPUP, true,
                 options);
}

void StoresController::noLowCoinsOffer() {
    // Only the loading popup is this controller's to take away (prepareOpening did); the requester is told the
    // offer closed, so that a match start waiting for it goes on rather than waiting for ever.
    _events->dispatch(StoreEvent::LOW_COINS_STORE_CLOSED, PopupResult{});
}

std::shared_ptr<const StoreProduct> StoresController::chooseLowCoinsProduct(const Store& coinsStore, std::int64_t missing,
                                                                            bool wantSecond) {
    std::vector<std::shared_ptr<const StoreProduct>> all;
    // Stops at the first slot that is absent or empty: with products in slots 1, 2 and 4, slot 4
    // is never looked at.
    for (int slot = 1;; ++slot) {
        const auto* products = coinsStore.getProductsForSlot(slot);
        if (products == nullptr || products->empty()) break;
        all.insert(all.end(), products->begin(), products->end());
    }
    if (all.empty()) return nullptr;
    std::vector<std::shared_ptr<const StoreProduct>> candidates;
    for (const auto& product : all) {
        if (product->quantity() >= missing) candidates.push_back(product);
    }
    // Nothing covers the amount: with 100, 250 and 500 on sale and 900 missing, 500 is offered.
    // The strict comparison keeps the first of equal products.
    if (candidates.empty()) {
        std::shared_ptr<const StoreProduct> largest = all.front();
        for (const auto& product : all) {
            if (product->quantity() > largest->quantity()) largest = product;
        }
        return largest;
    }
    // Needs a list that is not empty, since its result is dereferenced; both uses check this
    // beforehand. The <= lets a later product of equal quantity replace an earlier one.
    const auto smallestOf = [](std::vector<std::shared_ptr<const StoreProduct>>& list) {
        auto smallest = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->quantity() <= (*smallest)->quantity()) smallest = it;
        }
        return smallest;
    };
    const auto smallest = smallestOf(candidates);
    // Taken out before the erase, which invalidates the iterator. For quantities 250, 250 and 500
    // with 200 missing, the later 250 is first choice and the remaining 250 is the second, so the
    // second choice need not be larger.
    std::shared_ptr<const StoreProduct> first = std::move(*smallest);
    candidates.erase(smallest);
    if (wantSecond && !candidates.empty()) return *smallestOf(candidates);
    return first;
}

void StoresController::onShowWelcomeBonus() { showWelcomeBonus(true); }

void StoresController::onStoresUpdated(const std::shared_ptr<Store>& /*coinsStore*/) {
    // The flag is cleared before the attempt and the attempt may not wait again, so one request
    // gets one more look. If the new list has no such offer either, nothing is shown.
    if (std::exchange(_welcomeBonusWaits, false)) showWelcomeBonus(false);
}

void StoresController::showWelcomeBonus(bool mayWait) {
    const auto& offers = _storesModel->specialOffersStore();
    const auto product = offers ? offers->getProductByType(SpecialOffersStore::DOUBLE_WELCOME_BONUS_PRODUCT) : nullptr;
    const PopupClass* welcome = &_popupProvider->welcomeBonusPopup();
    if (!product && mayWait) {
        // A first start asks for the offer before any store list has come: it is looked for again in the next one.
        _welcomeBonusWaits = true;
        return;
    }
    if (!product) return;
    _lastOpenedStore = welcome;
    auto options = std::make_shared<WelcomeBonusOptions>();
    options->quantity = product->quantity();
    options->price = product->price();
    std::optional<EventName> confirm;
    // Confirming leads on to the play button's tutorial only while that is enabled; otherwise the
    // popup closes without an event.
    if (playButtonTutorialEnabled()) confirm = TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL;
    _popups->add(welcome, {std::string(WELCOME_BONUS_TOKEN)}, confirm, std::nullopt, PopupPriorityEnum::STORE_POPUP, true,
                 options);
}

void StoresController::queueLoadingPopup() {
    // The options object also identifies the request: as long as the queue holds it, shown or
    // waiting, a second loading popup is not added.
    if (_loadingOptions && _popups->holdsRequest(_loadingOptions)) return;
    auto options = std::make_shared<GenericPopupOptions>();
    options->title = std::string(LOADING_TITLE);
    options->text = std::string(LOADING_TEXT);
    _loadingOptions = options;
    _popups->add(&_popupProvider->genericPopup(), {}, std::nullopt, std::nullopt, PopupPriorityEnum::LOADING_POPUP, true,
                 options);
}

void StoresController::removeLoadingPopup() {
    // Only the loading popup this controller queued, shown or still waiting: never another notice of its class.
    if (!_loadingOptions) return;
    // The member is emptied before the queue is called, so another call finds nothing left to
    // remove.
    _popups->removeRequest(std::exchange(_loadingOptions, nullptr), PopupManager::FADE_SECONDS);
}

// ---- Purchases ----

void StoresController::onPurchaseStarted() {
    const AbstractPopupProvider& catalogue = *_popupProvider;
    // removePopup takes away whatever is on screen, so it is called only when one of the three
    // store popups is there.
    if (showsClass(&catalogue.lowCoinsStorePopup()) || showsClass(&catalogue.coinStorePopup()) ||
        showsClass(&catalogue.welcomeBonusPopup())) {
        _popups->removePopup();
    }
    // A repeated start event keeps the waiting popup that is already held.
    if (_awaitingOptions && _popups->holdsRequest(_awaitingOptions)) return;
    _awaitingOptions = std::make_shared<GenericPopupOptions>();
    _popups->add(&catalogue.awaitingPurchasePopup(), {}, std::nullopt, std::nullopt, PopupPriorityEnum::AWAITING_PURCHASE_POPUP,
                 true, _awaitingOptions);
}

void StoresController::onPurchaseCompleted(const StoreEventData& data) {
    // Gone from the screen or from the queue alike: a purchase that ends within a fade leaves no waiting popup.
    removeAwaitingPopup();
    // Confirming and closing send the same event, so onPaymentSuccessPopupClosed runs whichever
    // way the player leaves the popup.
    _popups->add(&_popupProvider->paymentSuccessPopup(), {std::string(PAYMENT_NOTIFICATION_TOKEN)},
                 StoreEvent::PAYMENT_SUCCESS_POPUP_CLOSED, StoreEvent::PAYMENT_SUCCESS_POPUP_CLOSED,
                 PopupPriorityEnum::STORE_POPUP, true, std::make_shared<StoreProductOptions>(data.product));
    // Moves the queue on; with nothing shown it can never take the success popup away.
    if (_popups->popup() == nullptr) _popups->removePopup();
}

void StoresController::onPurchaseFailed(const PurchaseFailure& failure) {
    if (!failure.store) return;
    _stats->enabledSynchWithServer(true);
    // Heard only until the failure popup is answered; either answer ends both registrations.
    _events->listen(this, StoreEvent::PAYMENT_FAIL_POPUP_CLOSED, &StoresController::onPaymentFailPopupClosed);
    _events->listen(this, StoreEvent::PAYMENT_TRY_AGAIN, &StoresController::onPaymentTryAgain);
    removeAwaitingPopup();
    _popups->removePopupFromQueue(_popupProvider->awaitingPurchasePopup());
    if (!failure.store->product) return;
    // Confirming means trying again, closing means giving up; the product travels in the options.
    _popups->add(&_popupProvider->paymentFailPopup(), {}, StoreEvent::PAYMENT_TRY_AGAIN, StoreEvent::PAYMENT_FAIL_POPUP_CLOSED,
                 PopupPriorityEnum::PURCHASE_FAILED_POPUP, true, std::make_shared<StoreProductOptions>(failure.store->product));
}

void StoresController::removeAwaitingPopup() {
    if (!_awaitingOptions) return;
    // Removed without a fade, unlike the loading popup, as a result popup follows it.
    _popups->removeRequest(std::exchange(_awaitingOptions, nullptr), 0);
}

void StoresController::onPaymentSuccessPopupClosed(const PopupResult& result) {
    _stats->enabledSynchWithServer(true);
    reopenAfterPurchase(result.storeType, false);
}

void StoresController::onPaymentFailPopupClosed(const PopupResult& result) {
    _stats->enabledSynchWithServer(true);
    stopListeningForFailurePopup();
    reopenAfterPurchase(result.storeType, true);
}

void StoresController::onPaymentTryAgain(const PopupResult& result) {
    const AbstractPopupProvider& catalogue = *_popupProvider;
    // Stores still queued are dropped, so that none of them appears in the middle of the new
    // attempt.
    for (const PopupClass* store :
         {&catalogue.lowCoinsStorePopup(), &catalogue.coinStorePopup(), &catalogue.welcomeBonusPopup()}) {
        _popups->removePopupFromQueue(*store);
    }
    stopListeningForFailurePopup();
    // Ends here if there is no product to retry or the store has accepted the purchase; only a
    // refusal goes on to the lines below.
    if (!result.product || _inAppStore->purchase(result.product)) return;
    // The store is still busy (reporting a kept receipt): the player is taken back to the store to try from there,
    // as after any failure, rather than left with nothing on screen. Try again answers with the product alone, which
    // names its store.
    _stats->enabledSynchWithServer(true);
    reopenAfterPurchase(result.product->storeTypeID(), true);
}

void StoresController::stopListeningForFailurePopup() {
    _events->unlisten(this, StoreEvent::PAYMENT_FAIL_POPUP_CLOSED, &StoresController::onPaymentFailPopupClosed);
    _events->unlisten(this, StoreEvent::PAYMENT_TRY_AGAIN, &StoresController::onPaymentTryAgain);
}

// After a purchase from the coin store, a failure or the widget source reopens a store, and any
// other success only clears the popup background. A special offer leads to the play button's
// tutorial if that is enabled. An absent or different store type does nothing.
void StoresController::reopenAfterPurchase(const std::optional<std::string>& storeType, bool failed) {
    if (!storeType) return;
    if (*storeType == COINS_STORE_TYPE) {
        if (_invocationSource == WIDGET || failed) {
            // The low-coins offer sells products of the coin store, so the store type cannot tell
            // the two popups apart; the class opened last does. The original source is sent along,
            // so a request from the end of a match passes its checks again.
            const bool lowCoins = _lastOpenedStore == &_popupProvider->lowCoinsStorePopup();
            _events->dispatch(lowCoins ? StoreEvent::FETCH_LOW_COINS_STORE : StoreEvent::FETCH_COIN_STORE,
                              StoreInvocation{_invocationSource});
        } else {
            _popups->removePopupBkg();
        }
        return;
    }
    if (*storeType == SPECIAL_OFFERS_STORE_TYPE && playButtonTutorialEnabled()) {
        _events->dispatch(TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL);
    }
}

bool StoresController::showsClass(const PopupClass* popupClass) const {
    return popupClass != nullptr && _popups->popup() != nullptr && _popups->popupClass() == popupClass;
}

bool StoresController::playButtonTutorialEnabled() const { return _tutorials->isEnabled(TutorialsEnum::PLAY_BUTTON_TUTORIAL); }

}  // namespace rez

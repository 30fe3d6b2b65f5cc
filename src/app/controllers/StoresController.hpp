#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class EventDispatcher;
class IInAppStore;
class IMatchContext;
class IMatchTutorial;
class PopupManager;
class PromiseHelper;
class Store;
class StoreProduct;
class StoresManager;
class StoresModel;
class UploadedImagesManager;
class UserStatsModel;
struct PopupResult;
struct PurchaseFailure;
struct StoreEventData;
struct StoreInvocation;

/// The one place that opens the stores and answers purchases, registered as "StoresController". It keeps the
/// store's data fresh (store list, picture list, owned items), opens the coin store or the low-coins offer once
/// that data is in, picks the product the offer shows, offers the welcome bonus, and turns a purchase's events into
/// the waiting, success and failure popups, opening a store again afterwards. Every screen it shows goes through
/// the main popup queue, and it takes away only the popups it queued itself.
class StoresController : public Wireable {
public:
    static constexpr std::string_view LOADING_TITLE = "Loading";
    static constexpr std::string_view LOADING_TEXT = "Please wait, loading store";
    /// A load of the store's data that has not answered by then counts as failed.
    static constexpr WallClock::Milliseconds RELOAD_TIMEOUT_MS = 20'000;

    StoresController();
    ~StoresController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The product the low-coins offer shows for `missing` coins: from the coin store's slots 1, 2, ... up to the
    /// first empty one, the smallest that covers them (the last of equals), or with `wantSecond` the next smallest
    /// after it (again the last of equals) when there is one; the largest (the first of equals) when none covers
    /// them. None without products.
    static std::shared_ptr<const StoreProduct> chooseLowCoinsProduct(const Store& coinsStore, std::int64_t missing,
                                                                     bool wantSecond);

    /// Whether the store's data has loaded since the last opening.
    bool isReloadDone() const;

private:
    enum class Opening { None, CoinStore, LowCoinsStore };

    void setConnected(bool connected);
    void startReload();
    void armWaitTimeout();
    void disposeReload();
    void onReloadTimedOut();
    void onShowLobby();
    void onFetchCoinStore(const StoreInvocation& source);
    void onFetchLowCoinsStore(const StoreInvocation& source);
    void onFetchStoreFailed();
    void onOpenStore();
    void onShowWelcomeBonus();
    void showWelcomeBonus(bool mayWait);
    /// A new store list is in the model.
    void onStoresUpdated(const std::shared_ptr<Store>& coinsStore);
    void onPurchaseStarted();
    void onPurchaseCompleted(const StoreEventData& data);
    void onPurchaseFailed(const PurchaseFailure& failure);
    void onPaymentSuccessPopupClosed(const PopupResult& result);
    void onPaymentFailPopupClosed(const PopupResult& result);
    void onPaymentTryAgain(const PopupResult& result);

    /// Opens at once when the data is in; otherwise waits for it behind the loading popup.
    void openOrWait(Opening opening);
    void open(Opening opening);
    /// Forgets the reload and the wait, takes the loading popup away and starts a new reload for the next opening.
    void prepareOpening();
    void openCoinStore();
    void openLowCoinsStore();
    /// No offer can be shown: the requester is told that the offer is closed.
    void noLowCoinsOffer();
    void queueLoadingPopup();
    void removeLoadingPopup();
    void removeAwaitingPopup();
    void stopListeningForFailurePopup();
    void reopenAfterPurchase(const std::optional<std::string>& storeType, bool failed);
    bool showsClass(const PopupClass* popupClass) const;
    bool playButtonTutorialEnabled() const;

    Inject<EventDispatcher> _events;
    Inject<StoresManager> _storesManager;
    Inject<UploadedImagesManager> _images;
    Inject<UserStatsModel> _stats;
    Inject<IMatchContext> _match;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<PopupManager> _popups;
    Inject<IInAppStore> _inAppStore;
    Inject<StoresModel> _storesModel;
    Inject<IMatchTutorial> _tutorials;
    Inject<AppConfigManager> _config;
    Inject<WallClock> _clock;
    Bound<bool> _isConnected;
    Bound<std::shared_ptr<Store>> _coinsStore;

    std::unique_ptr<PromiseHelper> _reload;
    std::string _invocationSource;
    const PopupClass* _lastOpenedStore = nullptr;
    std::optional<bool> _lastConnected;
    Opening _waiting = Opening::None;
    /// The welcome bonus was asked for before the special offers were known.
    bool _welcomeBonusWaits = false;
    /// The requests this controller made, by which the queue tells them from other popups of their classes.
    SharedPopupOptions _loadingOptions;
    SharedPopupOptions _awaitingOptions;
    Owner _reloadTimer;
};

}  // namespace rez

#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/services/IBillingService.hpp"
#include "platform/services/stores/IInAppStore.hpp"

namespace rez {

class EventDispatcher;
class ILogger;
class KeyValueStore;
class ServerApiService;
struct PurchaseFailure;
struct ServerReply;

/// Sells products as consumable items of the platform's billing. A purchase runs: details of the item, the
/// purchase, the owned list, then the receipt is kept, the item consumed and the receipt reported to the back end
/// ("pchs"); only the back end's answer with the same receipt completes it.
///
/// A paid purchase is never lost: the receipt goes into the encrypted store before the item is consumed and stays
/// there until the back end has answered it, so that a failed report or a run that ends in between is reported
/// again, at the next start and after a pause. A report waits for a session rather than going out without one.
/// A kept receipt that the back end accepts has the wallet read again: the wallet's change rode on the answer
/// that was lost, and the back end books a receipt only once.
class GooglePlayStore final : public IInAppStore, public Owner {
public:
    static constexpr std::string_view STORE_ID = "googleplay";
    static constexpr std::string_view PENDING_TRANSACTION = "pending transaction";
    /// The key of the kept receipts in the encrypted store.
    static constexpr std::string_view RECEIPTS_KEY = "purchaseReceipts";
    /// The pause before a receipt whose report failed is reported again.
    static constexpr WallClock::Milliseconds RETRY_MS = 30'000;

    static constexpr std::string_view NO_DETAILS = "GooglePlayStore.parseItemDetails: no item details!";
    static constexpr std::string_view MORE_DETAILS = "GooglePlayStore.parseItemDetails: more than one detail!";
    static constexpr std::string_view SERVER_REJECTED = "GooglePlayStore.validatePurchaseConfirmation: SERVER REJECTED";
    static constexpr std::string_view WRONG_RECEIPT = "GooglePlayStore.validatePurchaseConfirmation: WRONG RECIEPT ID";
    static constexpr std::string_view REPORT_FAILED = "GooglePlayStore.reportPurchase: the back end did not answer";

    /// The application's public key for the platform's billing; set once at start-up, before the store starts.
    static void setAppKey(std::string key);
    static const std::string& appKey();

    GooglePlayStore(EventDispatcher& events, ServerApiService& api, IBillingService& billing, KeyValueStore& receipts,
                    WallClock& clock);
    ~GooglePlayStore() override;

    void postConstruct() override;
    bool purchase(const std::shared_ptr<const StoreProduct>& product) override;
    void closePendingTransactions() override {}
    bool isReady() const override { return _state == State::Ready; }

private:
    enum class State { Inactive, Starting, Settling, Ready, Buying };

    /// A receipt as it is kept and reported.
    struct Receipt {
        std::string json;
        std::string signature;
        std::string storeId;
        std::string slot;
        std::string sort;
    };

    void onReady();
    void onNotSupported();
    void onInventory(const OwnedPurchases& owned);
    void onInventoryFailed(const BillingFailure& failure);
    void onDetails(const ProductDetailsList& list);
    void onDetailsFailed(const BillingFailure& failure);
    void onBought(const BoughtPurchase& bought);
    void onBuyFailed(const BillingFailure& failure);
    void onReportConfirmed(const ServerReply& reply);
    void onReportFailed(const PurchaseFailure& failure);

    /// Keeps the receipt, consumes the item and reports the receipt.
    void settle(const Receipt& receipt, const std::string& itemId);
    /// Reports the oldest kept receipt while no purchase runs; ready when none is left.
    void reportNextKept();
    void report(const Receipt& receipt);
    void sendReport();
    void stopListeningForReport();
    /// Ends the purchase or the receipt in hand as failed. `moveOn`: a kept receipt the back end answered lets
    /// the next kept one be reported at once; after a failed report they wait for the retry.
    void fail(std::optional<std::string> transactionId, std::string errorData, bool moveOn = true);
    void becomeReady();
    void clear();
    /// After a failed report: the kept receipts are reported again after a pause.
    void scheduleRetry();

    std::vector<Receipt> keptReceipts() const;
    bool keep(const Receipt& receipt);
    void forget(const std::string& json);

    static std::string billingError(const BillingFailure& failure);

    EventDispatcher& _events;
    ServerApiService& _api;
    IBillingService& _billing;
    KeyValueStore& _receipts;
    WallClock& _clock;
    std::shared_ptr<ILogger> _log;

    State _state = State::Inactive;
    std::shared_ptr<const StoreProduct> _product;
    std::optional<ProductDetails> _details;
    std::optional<BoughtPurchase> _bought;
    /// Receipts the back end answered in this run: never reported again, should forgetting one fail to be written.
    std::vector<std::string> _answered;
    /// The receipt being reported, if any.
    std::optional<Receipt> _reporting;
    bool _waitingForSession = false;
    bool _retryScheduled = false;
    Owner _reportListeners;
    Owner _retryTimer;
};

}  // namespace rez

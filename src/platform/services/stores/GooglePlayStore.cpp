/*
 * Buys one consumable at a time through the billing service and has its receipt confirmed by the
 * back end, with _state deciding what a billing answer means. Start-up goes from Starting through
 * Settling, where kept receipts are reported one by one, to Ready; a purchase goes from Ready to
 * Buying and ends through the same steps. Billing answers arrive as events, and those that come
 * out of turn are dropped by checks on _state, _details and _bought. Purchases and kept receipts
 * share one reporting path, with the receipt in hand in _reporting. postConstruct must run first,
 * since purchase is refused outside Ready.
 */
#include "platform/services/stores/GooglePlayStore.hpp"

#include <algorithm>
#include <utility>

#include "engine/codec/Base64.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/stores/StoreEventData.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view PROVIDER = "googleplay";
constexpr std::string_view SOURCE = "test";
constexpr std::size_t CURRENCY_LENGTH = 3;

// A function-local static is built on first use, so the key can be set however early start-up code
// runs.
std::string& storedAppKey() {
    static std::string key;
    return key;
}

// A missing member and one that is not a string both read as empty, so callers need no type checks
// of their own.
std::string text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The key is handed to billing once, in postConstruct; setting it later does not reach a store
// that has already started.
void GooglePlayStore::setAppKey(std::string key) { storedAppKey() = std::move(key); }

const std::string& GooglePlayStore::appKey() { return storedAppKey(); }

// The services are held by reference and must outlive the store.
GooglePlayStore::GooglePlayStore(EventDispatcher& events, ServerApiService& api, IBillingService& billing,
                                 KeyValueStore& receipts, WallClock& clock)
    : _events(events),
      _api(api),
      _billing(billing),
      _receipts(receipts),
      _clock(clock),
      _log(Logging::getLogger<GooglePlayStore>()) {}

GooglePlayStore::~GooglePlayStore() = default;

// Either early return leaves the state Inactive, so purchase keeps returning false.
void GooglePlayStore::postConstruct() {
    if (!_billing.isSupported()) {
        _log->error("In-app billing is not supported on this device");
        return;
    }
    if (appKey().empty()) {
        _log->error("Application key for Google Play Billing is not set");
        return;
    }
    _state = State::Starting;
    EventDispatcher& billing = _billing.events();
    // Listening comes before init, so that an answer raised during init itself is still heard.
    billing.listen(this, BillingEvent::READY, &GooglePlayStore::onReady);
    billing.listen(this, BillingEvent::NOT_SUPPORTED, &GooglePlayStore::onNotSupported);
    _billing.init(appKey());
}

void GooglePlayStore::onNotSupported() {
    _billing.events().unlisten(this, BillingEvent::READY, &GooglePlayStore::onReady);
    _billing.events().unlisten(this, BillingEvent::NOT_SUPPORTED, &GooglePlayStore::onNotSupported);
    _state = State::Inactive;
    _log->error("In-app billing could not be started");
}

// Swaps the start-up listeners for the working ones. The state stays Starting, which is how
// onInventory tells this first owned list from the one asked for during a purchase.
void GooglePlayStore::onReady() {
    EventDispatcher& billing = _billing.events();
    billing.unlisten(this, BillingEvent::READY, &GooglePlayStore::onReady);
    billing.unlisten(this, BillingEvent::NOT_SUPPORTED, &GooglePlayStore::onNotSupported);
    billing.listen(this, BillingEvent::INVENTORY_LOADED, &GooglePlayStore::onInventory);
    billing.listen(this, BillingEvent::INVENTORY_FAILED, &GooglePlayStore::onInventoryFailed);
    billing.listen(this, BillingEvent::DETAILS_LOADED, &GooglePlayStore::onDetails);
    billing.listen(this, BillingEvent::DETAILS_FAILED, &GooglePlayStore::onDetailsFailed);
    billing.listen(this, BillingEvent::PURCHASE_SUCCEEDED, &GooglePlayStore::onBought);
    billing.listen(this, BillingEvent::PURCHASE_FAILED, &GooglePlayStore::onBuyFailed);
    _billing.loadInventory();
}

// True means only that the purchase has begun; its outcome comes later as a store event. A second
// call while one runs gets false, because the state is then Buying.
bool GooglePlayStore::purchase(const std::shared_ptr<const StoreProduct>& product) {
    if (_state != State::Ready || !product) {
        _log->warn("purchase: not ready!");
        return false;
    }
    clear();
    _product = product;
    _state = State::Buying;
    _events.dispatch(StoreEvent::PURCHASE_STARTED);
    _billing.loadDetails({product->googleID()});
    return true;
}

void GooglePlayStore::onDetails(const ProductDetailsList& list) {
    // Details already held mean the purchase was already requested, so a repeated answer must not
    // request it twice.
    if (_state != State::Buying || _details) return;
    if (list.details.empty()) {
        fail(_product->googleID(), std::string(NO_DETAILS));
        return;
    }
    if (list.details.size() > 1) {
        fail(_product->googleID(), std::string(MORE_DETAILS));
        return;
    }
    _details = list.details.front();
    _billing.purchase(_details->itemId);
}

void GooglePlayStore::onDetailsFailed(const BillingFailure& failure) {
    // Once the details are in, a late details failure no longer ends the purchase.
    if (_state == State::Buying && !_details) fail(failure.itemId, billingError(failure));
}

void GooglePlayStore::onBought(const BoughtPurchase& bought) {
    if (_state != State::Buying || !_details) return;
    // The owned list is asked again before the item is consumed, as the billing service wants it current.
    _bought = bought;
    _billing.loadInventory();
}

void GooglePlayStore::onBuyFailed(const BillingFailure& failure) {
    if (_state == State::Buying) fail(failure.itemId, billingError(failure));
}

void GooglePlayStore::onInventory(const OwnedPurchases& owned) {
    if (_state == State::Buying) {
        // An owned list that arrives before the purchase succeeded has no receipt to settle yet.
        // The list's contents are not read here: the receipt comes from _bought.
        if (!_details || !_bought) return;
        const Receipt receipt{_bought->json, _bought->signature, _product->storeTypeID(), std::to_string(_product->slot()),
                              std::to_string(_product->sort())};
        settle(receipt, _details->itemId);
        return;
    }
    if (_state != State::Starting) return;
    _state = State::Settling;
    // One owned purchase a start; the others wait for the next one.
    if (!owned.purchases.empty()) {
        const OwnedPurchase& first = owned.purchases.front();
        // The product behind a purchase found at start is not known, so the marker fills the store
        // id, slot and sort. The item is consumed only once its receipt is kept.
        const std::string pending(PENDING_TRANSACTION);
        if (keep({first.json, first.signature, pending, pending, pending})) _billing.consume(first.itemId);
    }
    reportNextKept();
}

// At start a failed owned list does not hold up the kept receipts, which come from local storage.
void GooglePlayStore::onInventoryFailed(const BillingFailure& failure) {
    if (_state == State::Buying) {
        fail(failure.itemId, billingError(failure));
        return;
    }
    if (_state != State::Starting) return;
    _state = State::Settling;
    reportNextKept();
}

void GooglePlayStore::settle(const Receipt& receipt, const std::string& itemId) {
    // Kept first: whatever happens to the run or the report from here on, the receipt is reported again. A receipt
    // that could not be kept leaves the item owned, so that the next start finds it and reports it again.
    if (keep(receipt)) _billing.consume(itemId);
    report(receipt);
}

// keep appends at the end, so the front is the oldest. Each answered receipt leads back here until
// the list is empty, and only then does the store become ready.
void GooglePlayStore::reportNextKept() {
    const std::vector<Receipt> kept = keptReceipts();
    if (kept.empty()) {
        becomeReady();
        return;
    }
    _state = State::Settling;
    report(kept.front());
}

// The answers are heard under an owner of their own, so they can be ended without touching the
// billing listeners. An earlier report must have been ended first, or its listeners would answer
// too.
void GooglePlayStore::report(const Receipt& receipt) {
    _reporting = receipt;
    _events.listen(_reportListeners, StoreEvent::REPORT_CONFIRMED,
                   [this](const ServerReply& reply) { onReportConfirmed(reply); });
    _events.listen(_reportListeners, PlatformEvent::PURCHASE_FAILED,
                   [this](const PurchaseFailure& failure) { onReportFailed(failure); });
    sendReport();
}

void GooglePlayStore::sendReport() {
    if (!_reporting) return;
    // Without a session the call would be dropped unheard; it goes once a login has given one.
    const std::optional<std::string> session = _api.sessionID();
    if ((!session || session->empty()) && !_api.reloginPending()) {
        // The flag keeps repeated calls from adding a second login listener. After a login this
        // method runs again and checks the session afresh, so it may go back to waiting.
        if (!_waitingForSession) {
            _waitingForSession = true;
            _events.listen(_reportListeners, AppEvent::LOGIN_INFO_READY, [this] {
                _waitingForSession = false;
                _events.unlistenName(_reportListeners, AppEvent::LOGIN_INFO_READY.name);
                sendReport();
            });
        }
        return;
    }
    const Receipt& receipt = *_reporting;
    _api.reportPurchase(std::string(PROVIDER), Base64::encode(receipt.json), receipt.storeId, std::string(SOURCE), receipt.slot,
                        receipt.sort, true, receipt.signature);
}

// The flag must fall together with the listeners: left set, the next report without a session
// would register no login listener and never be sent.
void GooglePlayStore::stopListeningForReport() {
    _reportListeners.endRegistrations();
    _waitingForSession = false;
}

void GooglePlayStore::onReportConfirmed(const ServerReply& reply) {
    if (!_reporting) return;
    stopListeningForReport();
    // Taken out as a copy first, because fail and reportNextKept below may put the next receipt
    // into _reporting.
    const Receipt receipt = *std::exchange(_reporting, std::nullopt);
    // The back end has answered: the receipt is settled whatever it said, and never reported again.
    forget(receipt.json);
    // Covers a failed write in forget: keptReceipts skips what is listed here, even if it is still
    // stored.
    _answered.push_back(receipt.json);

    const nlohmann::json* data = nullptr;
    if (reply.reply && reply.reply->is_object()) {
        const auto found = reply.reply->find("d");
        if (found != reply.reply->end() && found->is_object()) data = &*found;
    }
    const std::optional<std::string> productId =
        _state == State::Buying && _product ? std::optional(_product->googleID()) : std::nullopt;
    // Without data the iterator is only a placeholder; the next line tests data first and never
    // compares it. Only a boolean true counts as success, so 1 or "true" is a rejection.
    const auto success = data != nullptr ? data->find("success") : nlohmann::json::const_iterator();
    if (data == nullptr || success == data->end() || !success->is_boolean() || !success->get<bool>()) {
        fail(productId, std::string(SERVER_REJECTED));
        return;
    }
    // The answer must carry the same receipt back in Base64, so that a reply to another receipt
    // cannot complete this purchase.
    const std::optional<std::string> decoded = Base64::decodeText(text(*data, "receipt"));
    if (!decoded || *decoded != receipt.json) {
        fail(decoded.value_or(""), std::string(WRONG_RECEIPT));
        return;
    }
    if (_state == State::Buying && _product && _details) {
        const std::string& price = _details->localizedPrice;
        // The currency is the first three characters of the price: "USD 4.99" gives "USD", while a
        // price of two characters is taken whole.
        const StoreEventData completed{_product, price.substr(0, std::min(price.size(), CURRENCY_LENGTH)), price};
        _events.dispatch(StoreEvent::PURCHASE_COMPLETED, completed);
    } else {
        // A kept receipt was reported before: the back end may have credited it then, and the wallet's change rode
        // on the answer that was lost. It answers a repeat without a change of its own, so the wallet is read again.
        _events.dispatch(PlatformEvent::WALLET_CHANGE, ServerEventData{});
    }
    clear();
    // The state is still Buying after a completed purchase, so receipts kept earlier are reported
    // before the store is ready again.
    if (_state == State::Buying || _state == State::Settling) reportNextKept();
}

void GooglePlayStore::onReportFailed(const PurchaseFailure& failure) {
    // The store's own failures carry their account; only the back end's failed report comes without one.
    if (!_reporting || failure.store) return;
    stopListeningForReport();
    // Only the report in hand is dropped. The kept entry stays stored for the retry, and moveOn is
    // false so that the next receipt is not sent straight after a failure.
    _reporting.reset();
    const std::optional<std::string> productId =
        _state == State::Buying && _product ? std::optional(_product->googleID()) : std::nullopt;
    fail(productId, std::string(REPORT_FAILED), false);
    scheduleRetry();
}

void GooglePlayStore::fail(std::optional<std::string> transactionId, std::string errorData, bool moveOn) {
    _log->warn("purchase failed: {} ({})", errorData, transactionId.value_or("none"));
    // Product and state are read before clear and becomeReady change them. A kept receipt that
    // fails is only logged, as no purchase is waiting for its outcome.
    const std::shared_ptr<const StoreProduct> product = _state == State::Buying ? _product : nullptr;
    const bool settling = _state == State::Settling;
    clear();
    if (settling && moveOn) {
        reportNextKept();
        return;
    }
    // Ready comes before the event, so a listener may start a new purchase from its handler.
    becomeReady();
    if (product) {
        _events.dispatch(StoreEvent::PURCHASE_FAILED,
                         PurchaseFailure{StorePurchaseFailure{std::move(transactionId), std::move(errorData), product}});
    }
}

void GooglePlayStore::becomeReady() {
    _state = State::Ready;
    if (!keptReceipts().empty()) scheduleRetry();
}

// Leaves _state and _reporting alone; callers change those themselves.
void GooglePlayStore::clear() {
    _product.reset();
    _details.reset();
    _bought.reset();
}

// One timer serves all failures: with a report failing at 0 s and another at 10 s, the single
// retry comes at 30 s.
void GooglePlayStore::scheduleRetry() {
    if (_retryScheduled) return;
    _retryScheduled = true;
    _clock.setTimeout(_retryTimer, RETRY_MS, [this] {
        _retryScheduled = false;
        // A purchase in progress reports the kept receipts when it ends.
        if (_state == State::Ready) reportNextKept();
    });
}

// Entries that are not objects, have no json or were already answered are left out. As keep
// rewrites the store from this list, its next write also removes them for good.
std::vector<GooglePlayStore::Receipt> GooglePlayStore::keptReceipts() const {
    std::vector<Receipt> kept;
    const std::optional<nlohmann::json> list = _receipts.read(RECEIPTS_KEY);
    if (!list || !list->is_array()) return kept;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) continue;
        Receipt receipt{text(entry, "json"), text(entry, "signature"), text(entry, "store_id"), text(entry, "store_slot_id"),
                        text(entry, "store_sort")};
        const bool answered = std::find(_answered.begin(), _answered.end(), receipt.json) != _answered.end();
        if (!receipt.json.empty() && !answered) kept.push_back(std::move(receipt));
    }
    return kept;
}

bool GooglePlayStore::keep(const Receipt& receipt) {
    std::vector<Receipt> kept = keptReceipts();
    // The json alone identifies a receipt. A purchase still owned at the next start is therefore
    // not kept twice, and its stored slot and sort are not replaced by the pending marker.
    const bool known = std::any_of(kept.begin(), kept.end(), [&](const Receipt& other) { return other.json == receipt.json; });
    if (known) return true;
    nlohmann::json list = nlohmann::json::array();
    kept.push_back(receipt);
    for (const Receipt& entry : kept) {
        list.push_back({{"json", entry.json},
                        {"signature", entry.signature},
                        {"store_id", entry.storeId},
                        {"store_slot_id", entry.slot},
                        {"store_sort", entry.sort}});
    }
    if (_receipts.write(RECEIPTS_KEY, list)) return true;
    _log->error("a purchase receipt could not be kept");
    return false;
}

// Works on the raw stored list, so entries that keptReceipts would skip are carried over
// unchanged.
void GooglePlayStore::forget(const std::string& json) {
    const std::optional<nlohmann::json> list = _receipts.read(RECEIPTS_KEY);
    if (!list || !list->is_array()) return;
    nlohmann::json rest = nlohmann::json::array();
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object() || text(entry, "json") != json) rest.push_back(entry);
    }
    _receipts.write(RECEIPTS_KEY, rest);
}

// Code 7 with the message "Item owned" gives "7 Item owned".
std::string GooglePlayStore::billingError(const BillingFailure& failure) {
    return std::to_string(failure.code) + " " + failure.message;
}

}  // namespace rez

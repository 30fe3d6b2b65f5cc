#include "platform/managers/web/ProgressManager.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsVO.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/http/HttpClient.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/Stats.hpp"

namespace rez {

namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;
// Where the stored state says how its leading records were grouped into batches already sent once.
constexpr const char* SENT_BATCHES_KEY = "progressBatches";

SharedJson jsonValue(nlohmann::json value) { return std::make_shared<const nlohmann::json>(std::move(value)); }

// An owned item in the form the back end sends it, so that it reads back through the same record import.
nlohmann::json itemJson(const RespUserItemVO& item) {
    nlohmann::json attrs = nlohmann::json::array();
    for (const RespUserItemAttributesVO& attribute : item.attrs) {
        attrs.push_back({{"name", attribute.name},
                         {"value", attribute.value ? *attribute.value : nlohmann::json()},
                         {"type", attribute.type},
                         {"dataType", attribute.dataType}});
    }
    return {{"attrs", std::move(attrs)},
            {"id", item.id->Text()},
            {"item", item.item ? *item.item : nlohmann::json::object()},
            {"qty", item.qty}};
}

nlohmann::json recordsJson(const std::vector<Transaction>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const Transaction& record : records) list.push_back(record.toJson());
    return list;
}

std::optional<CoinsBounsVO> coinsBonusOf(const ServerReply& reply) {
    const nlohmann::json* d =
        reply.reply && reply.reply->is_object() && reply.reply->contains("d") ? &(*reply.reply)["d"] : nullptr;
    if (d == nullptr || !d->is_array() || d->empty()) {
        Assert::assertTrue(false, "Something is wrong  20160523084247. Bad responce for collectCoinsBonus.");
        return std::nullopt;
    }
    const nlohmann::json& first = d->front();
    const bool complete = first.is_object() && first.contains("time_left") && first.contains("items");
    const nlohmann::json* item =
        complete && first["items"].is_array() && !first["items"].empty() ? &first["items"].front() : nullptr;
    if (item == nullptr || !first["time_left"].is_number() || !item->is_object()) {
        Assert::assertTrue(false, "Something is wrong  20160523084444. Error with coins_bonus in collectCoinsBonus");
        return std::nullopt;
    }
    const auto classId = item->find("classId");
    const auto value = item->find("value");
    return CoinsBounsVO::create(truncateToInt(first["time_left"].get<double>()),
                                classId != item->end() && classId->is_string() ? classId->get<std::string>() : std::string(),
                                value != item->end() && value->is_number() ? truncateToInt(value->get<double>()) : 0);
}

}  // namespace

ProgressManager::ProgressManager(KeyValueStore& store)
    : _store(store),
      _log(Logging::getLogger<ProgressManager>()),
      _events(this),
      _clock(this),
      _api(this, "ApiService"),
      _stats(this, "StatsModel") {}

ProgressManager::~ProgressManager() = default;

void ProgressManager::postConstruct() {
    // The back-end client holds its new session by the time it tells of a login, whatever the configuration says.
    for (const auto& login : {PlatformEvent::GUEST_LOGIN_SUCCESS, PlatformEvent::SERVICE_LOGIN_SUCCESS,
                              PlatformEvent::GUEST_RELOGIN_SUCCESS, PlatformEvent::SERVICE_RELOGIN_SUCCESS}) {
        _events->listen(*this, login, [this](const ServerReply&) { sendProgress(); });
    }
    _events->listen(this, PlatformEvent::APP_DEACTIVATE, &ProgressManager::saveUserState);
    restore();
}

void ProgressManager::preDestroy() { _events->unlistenAll(*this); }

Transaction ProgressManager::makeTransaction(std::string type, SharedJson value, std::int32_t timestamp,
                                             const std::optional<std::string>& matchID, std::int32_t locID) const {
    Transaction transaction;
    transaction.ts = timestamp;
    transaction.type = std::move(type);
    transaction.online = *_isConnected;
    transaction.value = std::move(value);
    transaction.matchID = matchID;
    transaction.locID = locID;
    return transaction;
}

void ProgressManager::useItem(const std::optional<std::string>& matchID, const std::string& name, std::int32_t timestamp,
                              const std::optional<std::string>& type, std::int32_t locID) {
    nlohmann::json value = {{"item", name}};
    if (type) value["type"] = *type;
    record(makeTransaction("use", jsonValue(std::move(value)), timestamp, matchID, locID));
}

void ProgressManager::collectItem(const std::string& itemId, std::int64_t timestamp, const std::string& matchID, int locID) {
    record(makeTransaction("collect_item", jsonValue({{"item", itemId}}), truncateToInt(static_cast<double>(timestamp)), matchID,
                           locID));
}

void ProgressManager::collectCoinsBonus(const Owner& owner, CoinsBonusCallback callback) {
    auto heard = [callback = std::move(callback)](const ServerReply& reply) {
        if (callback) callback(coinsBonusOf(reply));
    };
    record(makeTransaction("collect_coins_bonus", jsonValue(nlohmann::json::object()), 0, std::nullopt, 0),
           Waiter{OwnerLink(owner), std::move(heard)});
}

void ProgressManager::collectWatchBonus(const std::string& lastWatchVideoToken, int bonus, const std::string& benefitsId,
                                        const Owner& owner, ReplyCallback callback) {
    nlohmann::json value = {{"transaction_id", lastWatchVideoToken}, {"bonus", bonus}, {"benefits_id", benefitsId}};
    record(makeTransaction("collect_video_bonus", jsonValue(std::move(value)), 0, std::nullopt, 0),
           Waiter{OwnerLink(owner), std::move(callback)});
}

void ProgressManager::claimReward(const std::optional<std::string>& matchID, const std::vector<ClaimedAction>& actions,
                                  std::int32_t timestamp, std::int32_t locID) {
    for (const ClaimedAction& claimed : actions) {
        nlohmann::json value = {{"action", claimed.action}};
        if (claimed.count) value["count"] = *claimed.count;
        _pending.records.push_back(makeTransaction("game_action", jsonValue(std::move(value)), timestamp, matchID, locID));
    }
    rewriteStoredState();
}

void ProgressManager::buyItem(const std::optional<std::string>& matchID, std::int32_t timestamp, const std::string& productId,
                              double price, const std::string& storeID, const std::string& storeSlotID,
                              const std::string& storeSort, std::int32_t locID) {
    nlohmann::json value = {{"productId", productId},
                            {"price", price},
                            {"store_id", storeID},
                            {"store_slot_id", storeSlotID},
                            {"store_sort", storeSort}};
    record(makeTransaction("buy", jsonValue(std::move(value)), timestamp, matchID, locID));
}

void ProgressManager::useWelcomeBonus(std::int32_t timestamp) {
    record(makeTransaction("use_welcome_bonus", nullptr, timestamp, std::nullopt, 0));
}

void ProgressManager::completeTutorial(const TutorialsEnum& step) {
    record(makeTransaction("tutorial_step", jsonValue({{"id", step.toString()}}), now(), std::nullopt, 0));
}

void ProgressManager::rateUs(int rating) {
    record(makeTransaction("rate_us", jsonValue({{"rate", rating}}), now(), std::nullopt, 0));
}

void ProgressManager::rateUs(int rating, const Owner& owner, ReplyCallback callback) {
    record(makeTransaction("rate_us", jsonValue({{"rate", rating}}), now(), std::nullopt, 0),
           Waiter{OwnerLink(owner), std::move(callback)});
}

void ProgressManager::record(Transaction transaction, std::optional<Waiter> waiter) {
    // A record sent at once goes alone: waiting records follow with the next `sendProgress`.
    if (canSend()) {
        Batch batch;
        batch.records.push_back(std::move(transaction));
        if (waiter) batch.waiters.push_back(std::move(*waiter));
        send(std::move(batch));
        return;
    }
    _pending.records.push_back(std::move(transaction));
    if (waiter) _pending.waiters.push_back(std::move(*waiter));
    rewriteStoredState();
}

bool ProgressManager::canSend() const { return _api->sessionID().has_value() && *_isConnected; }

void ProgressManager::sendProgress() {
    if (!canSend() || (_unsent.empty() && _pending.records.empty())) return;
    std::deque<Batch> batches = std::exchange(_unsent, {});
    if (!_pending.records.empty()) batches.push_back(std::exchange(_pending, {}));
    for (Batch& batch : batches) send(std::move(batch));
}

void ProgressManager::send(Batch batch) {
    const std::uint64_t key = _nextKey++;
    const nlohmann::json records = recordsJson(batch.records);
    _inFlight.emplace(key, std::move(batch));
    // The batch is in flight before the call is made, so that the stored state always shows it as sent once.
    rewriteStoredState();
    _api->saveProgress(records, ApiCallbacks::of(
                                    *this, [this, key](const ServerReply& reply) { onSent(key, reply); },
                                    [this, key](const ApiFailure& failure) { onFailed(key, failure); }));
    _lastRequestId = platform::HttpClient::requestId();
    _stats->updateLastRequestindex(_lastRequestId);
    _log->info("increase last sud request index: {}", _lastRequestId);
}

void ProgressManager::onSent(std::uint64_t key, const ServerReply& reply) {
    const auto found = _inFlight.find(key);
    if (found == _inFlight.end()) return;
    const std::vector<Waiter> waiters = std::move(found->second.waiters);
    _inFlight.erase(found);
    rewriteStoredState();
    for (const Waiter& waiter : waiters) {
        if (waiter.owner.alive() && waiter.callback) waiter.callback(reply);
    }
}

void ProgressManager::onFailed(std::uint64_t key, const ApiFailure& failure) {
    const auto found = _inFlight.find(key);
    if (found == _inFlight.end()) return;
    Batch batch = std::move(found->second);
    _inFlight.erase(found);
    // A call that never left, or that nothing answered, may or may not have been booked: the same batch goes
    // again, and the back end books it once. Only the back end's own refusal drops it.
    if (failure.unanswered()) {
        _log->warn("progress of {} records kept to be sent again", batch.records.size());
        _unsent.push_back(std::move(batch));
    } else {
        _log->warn("progress of {} records refused by the back end: {}", batch.records.size(), recordsJson(batch.records).dump());
    }
    rewriteStoredState();
}

std::size_t ProgressManager::unansweredCount() const {
    std::size_t count = _pending.records.size();
    for (const Batch& batch : _unsent) count += batch.records.size();
    for (const auto& [key, batch] : _inFlight) count += batch.records.size();
    return count;
}

void ProgressManager::onSessionId(const std::optional<std::string>&) { sendProgress(); }

void ProgressManager::onConnected(bool) { sendProgress(); }

std::int32_t ProgressManager::now() const { return static_cast<std::int32_t>(_clock->epochMs() / MS_PER_SECOND); }

void ProgressManager::saveUserState() {
    const nlohmann::json state = userState();
    _log->info("Saving STATS: {}", state["stats"].dump());
    _log->info("Saving ITEMS: {}", state["items"].dump());
    _log->info("Saving WALLET: {}", state["wallet"].dump());
    _log->info("Saving CLASSES: {}", state["classes"].dump());
    if (_store.write(USER_STATE_KEY, state)) {
        _stateStored = true;
    } else {
        _log->error("the player's state could not be saved");
    }
}

void ProgressManager::rewriteStoredState() {
    // Once a state is on the disk, it follows every change of the journal: a run that ends without another save
    // must neither send answered records again at the next start nor lose new ones.
    if (_stateStored && !_store.write(USER_STATE_KEY, userState())) _log->error("the player's state could not be saved");
}

nlohmann::json ProgressManager::userState() const {
    nlohmann::json items = nlohmann::json::array();
    for (const RespUserItemVO& item : _stats->userItems()) {
        // The daily bonus is the back end's to grant again: a saved one would be offered twice. An item of a class
        // this game does not know cannot be named again.
        if (item.id == nullptr || item.id == &EUserItemClass::daily_bonus) continue;
        items.push_back(itemJson(item));
    }
    nlohmann::json progress = nlohmann::json::array();
    nlohmann::json sentBatches = nlohmann::json::array();
    auto keepSent = [&](const Batch& batch) {
        for (const Transaction& record : batch.records) progress.push_back(record.toJson());
        sentBatches.push_back(batch.records.size());
    };
    for (const auto& [key, batch] : _inFlight) keepSent(batch);
    for (const Batch& batch : _unsent) keepSent(batch);
    for (const Transaction& record : _pending.records) progress.push_back(record.toJson());

    const SharedJson& classes = _stats->itemClasses();
    return {{"stats", _stats->userStats()->toJson()},   {"items", std::move(items)},
            {"wallet", {{"coins", _stats->balance()}}}, {"classes", classes ? *classes : nlohmann::json()},
            {"progress", std::move(progress)},          {SENT_BATCHES_KEY, std::move(sentBatches)}};
}

void ProgressManager::restore() {
    std::optional<nlohmann::json> state = _store.read(USER_STATE_KEY);
    if (!state || !state->is_object()) return;
    _store.remove(USER_STATE_KEY);

    std::vector<Transaction> records;
    if (const auto progress = state->find("progress"); progress != state->end() && progress->is_array()) {
        for (const nlohmann::json& stored : *progress) {
            if (auto record = Transaction::fromData(stored)) records.push_back(std::move(*record));
        }
    }
    // Batches sent once before go again as they were; the records after them were never sent.
    std::size_t next = 0;
    if (const auto sent = state->find(SENT_BATCHES_KEY); sent != state->end() && sent->is_array()) {
        for (const nlohmann::json& size : *sent) {
            if (!size.is_number_unsigned() || size.get<std::size_t>() > records.size() - next) break;
            Batch batch;
            const auto first = records.begin() + static_cast<std::ptrdiff_t>(next);
            batch.records.assign(first, first + static_cast<std::ptrdiff_t>(size.get<std::size_t>()));
            next += batch.records.size();
            if (!batch.records.empty()) _unsent.push_back(std::move(batch));
        }
    }
    _pending.records.insert(_pending.records.end(), records.begin() + static_cast<std::ptrdiff_t>(next), records.end());

    _restored = std::make_unique<nlohmann::json>(std::move(*state));
    if (_stats->initialized()) {
        replay();
    } else {
        _events->listen(this, PlatformEvent::STATS_MODEL_READY, &ProgressManager::replay);
    }
}

void ProgressManager::replay() {
    _events->unlisten(this, PlatformEvent::STATS_MODEL_READY, &ProgressManager::replay);
    if (!_restored) return;
    const nlohmann::json state = std::move(*_restored);
    _restored.reset();

    if (const auto stats = state.find("stats"); stats != state.end() && stats->is_object()) {
        _log->info("STATS: {}", stats->dump());
        _events->dispatch(PlatformEvent::USER_STATS_SUCCESS,
                          ServerReply{jsonValue({{"d", *stats}, {"h", nullptr}, {"local", true}})});
    }
    if (const auto items = state.find("items"); items != state.end() && items->is_array() && !items->empty()) {
        _log->info("ITEMS: {}", items->dump());
        // Restored items carry no collected ids and no hash: the next login asks for the full list anyway.
        auto reply = std::make_shared<RespUserItemsVO>(
            RespUserItemsVO::create(RespUserItemsDataVO::create({}, ValueObject::createVectorFromArray<RespUserItemVO>(*items))));
        _events->dispatch(PlatformEvent::USER_ITEMS_SUCCESS, UserItemsReply{std::move(reply)});
    }
    nlohmann::json wallet = nlohmann::json::array();
    if (const auto saved = state.find("wallet"); saved != state.end() && saved->is_object()) {
        for (const auto& [currency, amount] : saved->items()) {
            if (amount.is_number_integer()) wallet.push_back({{"cur", currency}, {"val", amount}});
        }
    }
    _log->info("WALLET: {}", wallet.dump());
    _events->dispatch(PlatformEvent::USER_WALLET_SUCCESS, ServerReply{jsonValue({{"d", wallet}, {"h", nullptr}})});
    if (const auto classes = state.find("classes"); classes != state.end() && !classes->is_null()) {
        _log->info("CLASSES: {}", classes->dump());
        _events->dispatch(PlatformEvent::ITEM_CLASSES_LOADED, ServerReply{jsonValue({{"d", *classes}, {"h", nullptr}})});
    }
}

}  // namespace rez

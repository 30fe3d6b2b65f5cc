#include "platform/managers/web/ProgressManager.hpp"

#include <nlohmann/json.hpp>

#include <limits>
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
// Where the stored state says how its records are grouped into batches, and the name of each: {"size", "batch"}.
// A bare number is a batch of that size without a name, as earlier builds stored the batches they had sent.
constexpr const char* BATCHES_KEY = "progressBatches";
constexpr const char* PROGRESS_KEY = "progress";
constexpr int BATCH_NAME_WORDS = 2;
constexpr int HEX_DIGITS_PER_WORD = 16;
constexpr unsigned BITS_PER_HEX_DIGIT = 4;
constexpr std::uint64_t LOW_HEX_DIGIT = 0xF;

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

namespace {

// A refused record has no reply to read: its caller hears an empty one.
std::function<void(const ServerReply*)> answerWith(ProgressManager::ReplyCallback callback) {
    return [callback = std::move(callback)](const ServerReply* reply) {
        if (callback) callback(reply != nullptr ? *reply : ServerReply{});
    };
}

}  // namespace

void ProgressManager::collectCoinsBonus(const Owner& owner, CoinsBonusCallback callback) {
    auto answer = [callback = std::move(callback)](const ServerReply* reply) {
        if (callback) callback(reply != nullptr ? coinsBonusOf(*reply) : std::nullopt);
    };
    record(makeTransaction("collect_coins_bonus", jsonValue(nlohmann::json::object()), 0, std::nullopt, 0),
           Waiter{OwnerLink(owner), std::move(answer)});
}

void ProgressManager::collectWatchBonus(const std::string& lastWatchVideoToken, int bonus, const std::string& benefitsId,
                                        const Owner& owner, ReplyCallback callback) {
    nlohmann::json value = {{"transaction_id", lastWatchVideoToken}, {"bonus", bonus}, {"benefits_id", benefitsId}};
    record(makeTransaction("collect_video_bonus", jsonValue(std::move(value)), 0, std::nullopt, 0),
           Waiter{OwnerLink(owner), answerWith(std::move(callback))});
}

void ProgressManager::claimReward(const std::optional<std::string>& matchID, const std::vector<ClaimedAction>& actions,
                                  std::int32_t timestamp, std::int32_t locID) {
    for (const ClaimedAction& claimed : actions) {
        nlohmann::json value = {{"action", claimed.action}};
        if (claimed.count) value["count"] = *claimed.count;
        addPending(makeTransaction("game_action", jsonValue(std::move(value)), timestamp, matchID, locID));
    }
    if (!actions.empty()) journalChanged();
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
           Waiter{OwnerLink(owner), answerWith(std::move(callback))});
}

void ProgressManager::record(Transaction transaction, std::optional<Waiter> waiter) {
    // A record sent at once goes alone: waiting records follow with the next `sendProgress`.
    if (canSend()) {
        Batch batch;
        batch.name = newBatchName();
        batch.records.push_back(std::move(transaction));
        if (waiter) batch.waiters.push_back(std::move(*waiter));
        const std::uint64_t key = _nextKey++;
        _batches.emplace(key, std::move(batch));
        // Stored before the call is made, so that a run that ends before the reply sends it again under its name.
        journalChanged();
        send(key);
        return;
    }
    addPending(std::move(transaction));
    if (waiter) _pending.waiters.push_back(std::move(*waiter));
    journalChanged();
}

void ProgressManager::addPending(Transaction transaction) {
    if (_pending.records.empty()) _pending.name = newBatchName();
    _pending.records.push_back(std::move(transaction));
}

std::string ProgressManager::newBatchName() {
    // Random, not counted: names must differ across runs and devices of the same player.
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string name;
    for (int word = 0; word < BATCH_NAME_WORDS; ++word) {
        auto bits = static_cast<std::uint64_t>(
            _random.between(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()));
        for (int digit = 0; digit < HEX_DIGITS_PER_WORD; ++digit, bits >>= BITS_PER_HEX_DIGIT)
            name.push_back(DIGITS[bits & LOW_HEX_DIGIT]);
    }
    return name;
}

bool ProgressManager::canSend() const { return _api->sessionID().has_value() && *_isConnected; }

void ProgressManager::sendProgress() {
    if (!canSend()) return;
    // The waiting records become a batch under the name they were stored with: nothing stored changes.
    if (!_pending.records.empty()) _batches.emplace(_nextKey++, std::exchange(_pending, {}));
    std::vector<std::uint64_t> waiting;
    for (const auto& [key, batch] : _batches) {
        if (!batch.out) waiting.push_back(key);
    }
    for (const std::uint64_t key : waiting) send(key);
}

void ProgressManager::send(std::uint64_t key) {
    Batch& batch = _batches.at(key);
    batch.out = true;
    _api->saveProgress(recordsJson(batch.records), batch.name,
                       ApiCallbacks::of(
                           *this, [this, key](const ServerReply& reply) { onSent(key, reply); },
                           [this, key](const ApiFailure& failure) { onFailed(key, failure); }));
    _lastRequestId = platform::HttpClient::requestId();
    _stats->updateLastRequestindex(_lastRequestId);
    _log->info("increase last sud request index: {}", _lastRequestId);
}

void ProgressManager::onSent(std::uint64_t key, const ServerReply& reply) {
    const auto found = _batches.find(key);
    if (found == _batches.end()) return;
    const std::vector<Waiter> waiters = std::move(found->second.waiters);
    _batches.erase(found);
    journalChanged();
    for (const Waiter& waiter : waiters) {
        if (waiter.owner.alive() && waiter.answer) waiter.answer(&reply);
    }
}

void ProgressManager::onFailed(std::uint64_t key, const ApiFailure& failure) {
    const auto found = _batches.find(key);
    if (found == _batches.end()) return;
    // A call that never left, or that nothing answered, may or may not have been booked: the same batch goes
    // again, and the back end books it once. The store already holds it as it is.
    if (failure.unanswered()) {
        found->second.out = false;
        _log->warn("progress of {} records kept to be sent again", found->second.records.size());
        return;
    }
    // Only the back end's own refusal drops a batch; its callers must not wait for ever.
    const Batch batch = std::move(found->second);
    _batches.erase(found);
    _log->warn("progress of {} records refused by the back end: {}", batch.records.size(), recordsJson(batch.records).dump());
    journalChanged();
    for (const Waiter& waiter : batch.waiters) {
        if (waiter.owner.alive() && waiter.answer) waiter.answer(nullptr);
    }
}

std::size_t ProgressManager::unansweredCount() const {
    std::size_t count = _pending.records.size();
    for (const auto& [key, batch] : _batches) count += batch.records.size();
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
        _stored = Stored::state;
    } else {
        _log->error("the player's state could not be saved");
    }
}

void ProgressManager::journalChanged() {
    // Once something is on the disk, it follows every change of the unanswered records: a run that ends without
    // another save must neither send answered records again at the next start nor lose new ones.
    switch (_stored) {
        case Stored::nothing: return;
        case Stored::state: writeStored(userState()); return;
        case Stored::journal:
            // Only records were kept for a crash: once all are answered, nothing is left to restore.
            if (unansweredCount() != 0) {
                writeStored(journalState());
            } else if (_store.remove(USER_STATE_KEY)) {
                _stored = Stored::nothing;
            }
            return;
    }
}

void ProgressManager::writeStored(const nlohmann::json& value) {
    if (!_store.write(USER_STATE_KEY, value)) _log->error("the player's state could not be saved");
}

nlohmann::json ProgressManager::journalState() const {
    nlohmann::json progress = nlohmann::json::array();
    nlohmann::json batches = nlohmann::json::array();
    auto keep = [&](const Batch& batch) {
        if (batch.records.empty()) return;
        for (const Transaction& record : batch.records) progress.push_back(record.toJson());
        nlohmann::json entry = {{"size", batch.records.size()}};
        if (batch.name) entry["batch"] = *batch.name;
        batches.push_back(std::move(entry));
    };
    for (const auto& [key, batch] : _batches) keep(batch);
    keep(_pending);
    return {{PROGRESS_KEY, std::move(progress)}, {BATCHES_KEY, std::move(batches)}};
}

nlohmann::json ProgressManager::userState() const {
    nlohmann::json items = nlohmann::json::array();
    for (const RespUserItemVO& item : _stats->userItems()) {
        // The daily bonus is the back end's to grant again: a saved one would be offered twice. An item of a class
        // this game does not know cannot be named again.
        if (item.id == nullptr || item.id == &EUserItemClass::daily_bonus) continue;
        items.push_back(itemJson(item));
    }
    const SharedJson& classes = _stats->itemClasses();
    nlohmann::json state = journalState();
    state.update({{"stats", _stats->userStats()->toJson()},
                  {"items", std::move(items)},
                  {"wallet", {{"coins", _stats->balance()}}},
                  {"classes", classes ? *classes : nlohmann::json()}});
    return state;
}

void ProgressManager::restore() {
    std::optional<nlohmann::json> state = _store.read(USER_STATE_KEY);
    if (!state || !state->is_object()) return;

    std::vector<Transaction> records;
    if (const auto progress = state->find(PROGRESS_KEY); progress != state->end() && progress->is_array()) {
        for (const nlohmann::json& stored : *progress) {
            if (auto record = Transaction::fromData(stored)) records.push_back(std::move(*record));
        }
    }
    // Every saved batch goes again as it was, under its name, and takes no new record: it may have been booked.
    // Records after the last batch were never sent.
    std::size_t next = 0;
    if (const auto batches = state->find(BATCHES_KEY); batches != state->end() && batches->is_array()) {
        for (const nlohmann::json& entry : *batches) {
            Batch batch;
            const nlohmann::json size = entry.is_object() ? entry.value("size", nlohmann::json()) : entry;
            if (!size.is_number_unsigned() || size.get<std::size_t>() > records.size() - next) break;
            if (entry.is_object() && entry.contains("batch") && entry["batch"].is_string())
                batch.name = entry["batch"].get<std::string>();
            const auto first = records.begin() + static_cast<std::ptrdiff_t>(next);
            batch.records.assign(first, first + static_cast<std::ptrdiff_t>(size.get<std::size_t>()));
            next += batch.records.size();
            if (!batch.records.empty()) _batches.emplace(_nextKey++, std::move(batch));
        }
    }
    for (auto record = records.begin() + static_cast<std::ptrdiff_t>(next); record != records.end(); ++record)
        addPending(std::move(*record));

    // The restored records are on the disk again at once, so that a run that ends abruptly loses none of them.
    // The rest of the state is replayed once only.
    if (unansweredCount() == 0) {
        _store.remove(USER_STATE_KEY);
    } else {
        _stored = Stored::journal;
        writeStored(journalState());
    }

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
    // Records written back for a crash come without stats, items or wallet: those were replayed at the start that
    // restored them, and only once.
    if (const auto saved = state.find("wallet"); saved != state.end()) {
        nlohmann::json wallet = nlohmann::json::array();
        if (saved->is_object()) {
            for (const auto& [currency, amount] : saved->items()) {
                if (amount.is_number_integer()) wallet.push_back({{"cur", currency}, {"val", amount}});
            }
        }
        _log->info("WALLET: {}", wallet.dump());
        _events->dispatch(PlatformEvent::USER_WALLET_SUCCESS, ServerReply{jsonValue({{"d", wallet}, {"h", nullptr}})});
    }
    if (const auto classes = state.find("classes"); classes != state.end() && !classes->is_null()) {
        _log->info("CLASSES: {}", classes->dump());
        _events->dispatch(PlatformEvent::ITEM_CLASSES_LOADED, ServerReply{jsonValue({{"d", *classes}, {"h", nullptr}})});
    }
}

}  // namespace rez

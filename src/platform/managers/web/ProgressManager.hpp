#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/Random.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/managers/web/ICollectItemJournal.hpp"
#include "platform/managers/web/IRewardJournal.hpp"
#include "platform/managers/web/NetworkManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/vo/CoinsBounsVO.hpp"
#include "platform/vo/Transaction.hpp"

namespace rez {

class BasicUserStatsModel;
class EventDispatcher;
class ILogger;
class KeyValueStore;
class ServerApiService;
struct ApiFailure;
class TutorialsEnum;
class WallClock;

/// The economy journal, registered as "ProgressManager": every change of coins, items or progress that the
/// device decides becomes a `Transaction` for the back end's "sud".
///
/// A record goes at once when the back-end client holds a session and the device is connected, else it waits.
/// Records sent together form a batch that stays the same for good and carries a name of its own: a batch whose
/// reply never came (no answer, or 503) is sent again unchanged under its name, so that the back end can tell the
/// repeat from a new batch that looks alike and books it once; a batch the back end refused is dropped. Callers
/// that wait for the answer hear the reply of the call that carried their record, or of its refusal. The player's
/// state and every record not yet answered are saved in the store under "userState" when the game goes to the
/// background or exits, and replayed at the next start.
class ProgressManager : public Wireable, public ICollectItemJournal, public IRewardJournal {
public:
    static constexpr std::string_view USER_STATE_KEY = "userState";

    using ReplyCallback = std::function<void(const ServerReply&)>;
    using CoinsBonusCallback = std::function<void(const std::optional<CoinsBounsVO>&)>;

    using ClaimedAction = rez::ClaimedAction;

    /// The state is saved in `store`, which must outlive the component.
    explicit ProgressManager(KeyValueStore& store);
    ~ProgressManager() override;

    /// Hears the relogins, the trip to the background and the player model's readiness, and restores a saved state.
    void postConstruct() override;
    void preDestroy() override;

    // Time stamps are whole seconds since 1970.
    void useItem(const std::optional<std::string>& matchID, const std::string& name, std::int32_t timestamp,
                 const std::optional<std::string>& type = std::nullopt, std::int32_t locID = 0);
    void collectItem(const std::string& itemId, std::int64_t timestamp, const std::string& matchID, int locID = 0) override;
    /// The callback hears the next bonus, or none when the reply does not tell it or the back end refused the record.
    void collectCoinsBonus(const Owner& owner, CoinsBonusCallback callback);
    /// The callback hears the reply; a record the back end refused is answered with a reply that holds nothing.
    void collectWatchBonus(const std::string& lastWatchVideoToken, int bonus, const std::string& benefitsId, const Owner& owner,
                           ReplyCallback callback);
    /// Queues one record per action without sending; the caller sends them with `sendProgress`.
    void claimReward(const std::optional<std::string>& matchID, const std::vector<ClaimedAction>& actions, std::int32_t timestamp,
                     std::int32_t locID = 0) override;
    void buyItem(const std::optional<std::string>& matchID, std::int32_t timestamp, const std::string& productId, double price,
                 const std::string& storeID, const std::string& storeSlotID, const std::string& storeSort,
                 std::int32_t locID = 0) override;
    void useWelcomeBonus(std::int32_t timestamp);
    void completeTutorial(const TutorialsEnum& step);
    void rateUs(int rating);
    void rateUs(int rating, const Owner& owner, ReplyCallback callback);

    /// Sends every waiting record, when the client holds a session and the device is connected.
    void sendProgress() override;
    /// Writes the player's state and every record not yet answered to the store; the exit handling calls it
    /// as the game leaves, so that nothing waiting is lost.
    void saveUserState();

    /// Records made and not yet answered by the back end: waiting, or in a call that is out.
    std::size_t unansweredCount() const;

private:
    /// A caller waiting for the answer to its record: the reply, or null when the back end refused the record.
    struct Waiter {
        OwnerLink owner;
        std::function<void(const ServerReply*)> answer;
    };
    /// Records that travel together under one name, with the callers waiting for their reply.
    struct Batch {
        /// None only for a batch saved by a build that named none: the back end then tells it by its contents.
        std::optional<std::string> name;
        std::vector<Transaction> records;
        std::vector<Waiter> waiters;
        /// Whether a call carrying it is out.
        bool out = false;
    };
    /// What of the journal the store holds: nothing, only the records restored at start, or the whole state.
    enum class Stored { nothing, journal, state };

    Transaction makeTransaction(std::string type, SharedJson value, std::int32_t timestamp,
                                const std::optional<std::string>& matchID, std::int32_t locID) const;
    void record(Transaction transaction, std::optional<Waiter> waiter = std::nullopt);
    void addPending(Transaction transaction);
    std::string newBatchName();
    bool canSend() const;
    void send(std::uint64_t key);
    void onSent(std::uint64_t key, const ServerReply& reply);
    void onFailed(std::uint64_t key, const ApiFailure& failure);
    void journalChanged();
    void writeStored(const nlohmann::json& value);
    nlohmann::json journalState() const;
    nlohmann::json userState() const;
    std::int32_t now() const;

    void onSessionId(const std::optional<std::string>& sessionId);
    void onConnected(bool connected);
    void restore();
    void replay();

    KeyValueStore& _store;
    std::shared_ptr<ILogger> _log;
    /// Records not yet sent, oldest first, with the callers waiting for them. Its name is given with its first
    /// record and stored with it, so that sending it changes nothing that is stored.
    Batch _pending;
    /// Batches sent at least once and not yet answered, in the order they were formed: out, or waiting to go again.
    std::map<std::uint64_t, Batch> _batches;
    std::uint64_t _nextKey = 1;
    std::int32_t _lastRequestId = -1;
    /// Once something was stored in this run, the store follows each change of the unanswered records.
    Stored _stored = Stored::nothing;
    Random _random;
    /// A saved state waiting for the player model to be ready.
    std::unique_ptr<nlohmann::json> _restored;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<ServerApiService> _api;
    Inject<BasicUserStatsModel> _stats;
    Bound<std::optional<std::string>> _sessionId{this, "ConfigManager", &AppConfigManager::sessionId,
                                                 &ProgressManager::onSessionId};
    Bound<bool> _isConnected{this, "NetworkManager", &NetworkManager::isConnected, &ProgressManager::onConnected};
};

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/managers/web/ICollectItemJournal.hpp"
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
/// Records sent together form a batch that stays the same for good: a batch whose reply never came (no answer,
/// or 503) is sent again unchanged, so that the back end can tell the repeat and books it once; a batch the
/// back end refused is dropped. Callers that wait for the answer hear the reply of the call that carried their
/// record. The player's state and every record not yet answered are saved in the store under "userState"
/// when the game goes to the background or exits, and replayed at the next start.
class ProgressManager : public Wireable, public ICollectItemJournal {
public:
    static constexpr std::string_view USER_STATE_KEY = "userState";

    using ReplyCallback = std::function<void(const ServerReply&)>;
    using CoinsBonusCallback = std::function<void(const std::optional<CoinsBounsVO>&)>;

    /// One claimed game action: its name, and how many times when it counts units.
    struct ClaimedAction {
        std::string action;
        std::optional<int> count;
    };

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
    /// The callback hears the next bonus, or none when the reply does not tell it.
    void collectCoinsBonus(const Owner& owner, CoinsBonusCallback callback);
    void collectWatchBonus(const std::string& lastWatchVideoToken, int bonus, const std::string& benefitsId, const Owner& owner,
                           ReplyCallback callback);
    /// Queues one record per action without sending; the caller sends them with `sendProgress`.
    void claimReward(const std::optional<std::string>& matchID, const std::vector<ClaimedAction>& actions, std::int32_t timestamp,
                     std::int32_t locID = 0);
    void buyItem(const std::optional<std::string>& matchID, std::int32_t timestamp, const std::string& productId, double price,
                 const std::string& storeID, const std::string& storeSlotID, const std::string& storeSort,
                 std::int32_t locID = 0);
    void useWelcomeBonus(std::int32_t timestamp);
    void completeTutorial(const TutorialsEnum& step);
    void rateUs(int rating);
    void rateUs(int rating, const Owner& owner, ReplyCallback callback);

    /// Sends every waiting record, when the client holds a session and the device is connected.
    void sendProgress();
    /// Writes the player's state and every record not yet answered to the store; the exit handling calls it
    /// as the game leaves, so that nothing waiting is lost.
    void saveUserState();

    /// Records made and not yet answered by the back end: waiting, or in a call that is out.
    std::size_t unansweredCount() const;

private:
    struct Waiter {
        OwnerLink owner;
        ReplyCallback callback;
    };
    /// Records that travel together, with the callers waiting for their reply.
    struct Batch {
        std::vector<Transaction> records;
        std::vector<Waiter> waiters;
    };

    Transaction makeTransaction(std::string type, SharedJson value, std::int32_t timestamp,
                                const std::optional<std::string>& matchID, std::int32_t locID) const;
    void record(Transaction transaction, std::optional<Waiter> waiter = std::nullopt);
    bool canSend() const;
    void send(Batch batch);
    void onSent(std::uint64_t key, const ServerReply& reply);
    void onFailed(std::uint64_t key, const ApiFailure& failure);
    void rewriteStoredState();
    nlohmann::json userState() const;
    std::int32_t now() const;

    void onSessionId(const std::optional<std::string>& sessionId);
    void onConnected(bool connected);
    void restore();
    void replay();

    KeyValueStore& _store;
    std::shared_ptr<ILogger> _log;
    /// Records not yet sent, oldest first, with the callers waiting for them.
    Batch _pending;
    /// Batches sent before whose reply never came; each goes again as it is.
    std::deque<Batch> _unsent;
    /// Batches in a call that is out, by a key of this component.
    std::map<std::uint64_t, Batch> _inFlight;
    std::uint64_t _nextKey = 1;
    std::int32_t _lastRequestId = -1;
    /// The stored state is kept up to date once it was written in this run.
    bool _stateStored = false;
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

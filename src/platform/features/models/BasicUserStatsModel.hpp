#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/features/models/IPlayerItems.hpp"
#include "platform/features/models/IPlayerStats.hpp"
#include "platform/features/models/IPlayerWallet.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemVO.hpp"

namespace rez {

class AppWallet;
class BindingRegistry;
class EventDispatcher;
class ILogger;
class ServerApiExt;
class ServerApiService;
class Stats;
class UserAvatar;

/// The player's side of the economy as the back end reports it: experience, owned items, wallet, item classes
/// and collected items. It loads them at every login and follows the back end's events about them.
///
/// While a match runs the game shows a frozen copy of the stats and the wallet (set by the game's model on top
/// of this one); `userStats`, `userWallet` and `balance` give that copy while it exists, the live records otherwise.
/// The collected ids and the owned locations are announced by the getters of `IPlayerItems`.
class BasicUserStatsModel : public Wireable, public IPlayerItems, public IPlayerStats, public IPlayerWallet {
public:
    BasicUserStatsModel();
    ~BasicUserStatsModel() override;

    /// Hears the replies and the back end's events, then tells that the model is ready.
    void postConstruct() override;
    void preDestroy() override;

    std::shared_ptr<Stats> userStats() const override;
    std::shared_ptr<AppWallet> userWallet() const;
    /// The coins of `userWallet`.
    std::int32_t balance() const override;
    const std::vector<RespUserItemVO>& userItems() const { return _userItems; }
    /// The `d` of the last item-class reply: records with `id` and `attributes`; null before any.
    const SharedJson& itemClasses() const { return _itemClasses; }
    /// The data of each level-up, oldest first; the end-of-match screens take entries out of it.
    std::vector<SharedJson>& levelAwards() { return _levelAwards; }
    bool initialized() const { return _initialized; }
    /// The player's own profile, as the match context last announced it; it is given the live wallet and the
    /// level of each level-up.
    const std::shared_ptr<UserAvatar>& userAvatar() const { return _userAvatar.value(); }

    std::optional<std::vector<int>> ownedLocationIds() const override;
    const std::vector<std::string>& collectionItems() const override { return _collectionItems; }
    void saveCollectedItem(const std::string& itemId) override;
    std::optional<std::string> itemClassImage(std::string_view classId) const override;

    /// Asks for the owned items with the last hash, so that an unchanged list costs nothing.
    void reloadUserItems();
    void updateWallet();
    /// The request id of the latest progress call: wallet replies asked for before it are stale.
    void updateLastRequestindex(std::int32_t id) { _lastSaveProgressRequestId = id; }

protected:
    /// The game's model hears its own events here, before the model tells that it is ready.
    virtual void listenToGame() {}
    /// Called after a full item reply was taken, before `userItems` is announced.
    virtual void onUserItems() {}

    /// Tells bound users of the shown stats, or of the shown wallet's coins, under every getter that names them.
    void announceStats();
    void announceBalance();
    /// Takes the owned items and announces them with the collected ids.
    void setUserItems(std::vector<RespUserItemVO> items);

    std::shared_ptr<Stats> _userStats;
    std::shared_ptr<AppWallet> _userWallet;
    std::shared_ptr<Stats> _nonSynchronizedUserStats;
    std::shared_ptr<AppWallet> _nonSynchronizedUserWallet;
    std::shared_ptr<ILogger> _log;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<BindingRegistry> _bindings;
    Inject<ServerApiService> _api;
    Inject<ServerApiExt> _apiExt;

private:
    void onUserId(const std::optional<std::string>& userId);
    void onStats(const ServerReply& reply);
    void onItems(const UserItemsReply& reply);
    void onWallet(const ServerReply& reply);
    void onItemClasses(const ServerReply& reply);
    void onXpChange(const ServerEventData& event);
    void onLevelChange(const ServerEventData& event);

    std::optional<std::string> _userId;
    std::vector<RespUserItemVO> _userItems;
    bool _itemsReceived = false;
    std::vector<std::string> _collectionItems;
    std::optional<std::string> _itemsHash;
    SharedJson _itemClasses;
    std::vector<SharedJson> _levelAwards;
    std::int32_t _lastSaveProgressRequestId = 0;
    bool _initialized = false;

    Bound<std::optional<std::string>> _boundUserId{this, "ConfigManager", &AppConfigManager::userId,
                                                   &BasicUserStatsModel::onUserId};
    /// Follows `userAvatar` of "MatchManager"; made in the constructor, where its interface is known.
    Bound<std::shared_ptr<UserAvatar>> _userAvatar;
};

}  // namespace rez

/*
 * Holds the player's statistics, wallet, owned items and item classes and keeps them in step with
 * the back end. Requests leave through `_api` and `_apiExt`; the answers come back as events,
 * whose handlers store the data and, except for item classes, announce the bound properties that
 * depend on it. A login asks for all four parts, while later server events reload the parts they
 * touch or, for XP, set the value in place. Handlers write to the live records, but the getters
 * prefer a non-synchronized copy while one exists. `postConstruct` must run before an answer
 * arrives, since it registers the handlers.
 */
#include "platform/features/models/BasicUserStatsModel.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsVO.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/AppWallet.hpp"
#include "platform/vo/Stats.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr std::size_t MINIMUM_LOCATIONS = 2;

// Only a numeric `c` counts: 1 and 1.0 both mean unchanged, while "1", true or a missing `c` lets
// the reply be processed as new data.
bool unchanged(const nlohmann::json& reply) {
    const auto c = reply.find("c");
    return c != reply.end() && c->is_number() && c->get<double>() == 1;
}

// Text is not converted: {"v": 12} gives 12, but {"v": "12"} gives none, as do a missing key and
// data that is no object.
std::optional<double> numberAt(const nlohmann::json& data, std::string_view key) {
    const auto found = data.is_object() ? data.find(key) : data.end();
    if (found == data.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

/// The member as text: a text as it stands, any other value as its JSON; empty when missing.
std::string textAt(const nlohmann::json& data, std::string_view key) {
    const auto found = data.find(key);
    if (found == data.end()) return {};
    // A class id sent as the number 5 becomes "5", so callers can compare it with text either way.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// The pointer leads into the document that `reply` owns, so it must not outlive the last holder of
// that document. A member that is JSON null still gives a non-null pointer; callers have to check
// its type themselves.
const nlohmann::json* member(const SharedJson& reply, std::string_view key) {
    if (!reply || !reply->is_object()) return nullptr;
    const auto found = reply->find(key);
    return found != reply->end() ? &*found : nullptr;
}

}  // namespace

// The statistics and the wallet exist from the start, before any reply, which is why the handlers
// use them without a null check. Replies fill these same objects in place, so a holder of the live
// pointer sees later updates.
BasicUserStatsModel::BasicUserStatsModel()
    : _userStats(std::make_shared<Stats>()),
      _userWallet(std::make_shared<AppWallet>()),
      _log(Logging::getLogger("UserStatsModel")),
      _events(this),
      _bindings(this),
      _api(this, "ApiService"),
      _apiExt(this, "ApiServiceExt"),
      _userAvatar(this, "MatchManager", &IMatchContext::userAvatar) {}

BasicUserStatsModel::~BasicUserStatsModel() = default;

void BasicUserStatsModel::postConstruct() {
    _events->listen(this, PlatformEvent::USER_STATS_SUCCESS, &BasicUserStatsModel::onStats);
    _events->listen(*this, PlatformEvent::USER_STATS_FAILED, [this] { _log->debug("user stats request failed"); });
    _events->listen(this, PlatformEvent::USER_ITEMS_SUCCESS, &BasicUserStatsModel::onItems);
    _events->listen(*this, PlatformEvent::USER_ITEMS_FAILED, [this] { _log->debug("user items request failed"); });
    _events->listen(this, PlatformEvent::USER_WALLET_SUCCESS, &BasicUserStatsModel::onWallet);
    _events->listen(*this, PlatformEvent::USER_WALLET_FAILED, [this] { _log->debug("user wallet request failed"); });
    // The event's own data is not read: it only signals that the stored wallet is out of date, and
    // the new one comes with the reply to this request.
    _events->listen(*this, PlatformEvent::WALLET_CHANGE, [this] { updateWallet(); });
    _events->listen(*this, PlatformEvent::ON_USER_ITEMS_CHANGED_ON_SERVERSIDE, [this] { _apiExt->getUserItems(); });
    _events->listen(this, PlatformEvent::XP_CHANGE, &BasicUserStatsModel::onXpChange);
    _events->listen(this, PlatformEvent::LEVEL_CHANGE, &BasicUserStatsModel::onLevelChange);
    _events->listen(this, PlatformEvent::ITEM_CLASSES_LOADED, &BasicUserStatsModel::onItemClasses);
    _events->listen(*this, PlatformEvent::ITEM_CLASSES_FAILED,
                    [this] { _log->debug("BasicUserStatsModel.itemClassesFailedEventHandler(pEvent) FAIL!"); });
    listenToGame();
    _events->dispatch(PlatformEvent::STATS_MODEL_READY);
    _initialized = true;
}

// The lambdas registered in `postConstruct` capture `this`. They are registered under this object
// as owner, so one call removes them along with the member handlers before the object goes away.
void BasicUserStatsModel::preDestroy() { _events->unlistenAll(*this); }

// While a non-synchronized copy exists, readers get that copy even though replies go on updating
// `_userStats`. Code that needs the live values has to use the field.
std::shared_ptr<Stats> BasicUserStatsModel::userStats() const {
    return _nonSynchronizedUserStats ? _nonSynchronizedUserStats : _userStats;
}

std::shared_ptr<AppWallet> BasicUserStatsModel::userWallet() const {
    return _nonSynchronizedUserWallet ? _nonSynchronizedUserWallet : _userWallet;
}

// Reads through `userWallet()`, so a frozen copy decides the result: with 100 coins in the copy
// and 150 in the live wallet, this returns 100.
std::int32_t BasicUserStatsModel::balance() const { return userWallet()->coins(); }

// Sends the hash of the list held now, so the back end can answer with `c` 1 and `onItems` keeps
// that list. The other item requests here pass no hash.
void BasicUserStatsModel::reloadUserItems() { _apiExt->getUserItems(_itemsHash); }

void BasicUserStatsModel::updateWallet() { _api->getUserWallet(); }

void BasicUserStatsModel::onUserId(const std::optional<std::string>& userId) {
    // A missing or empty id leaves the previous id and all loaded data as they are.
    if (!userId || userId->empty()) return;
    _userId = userId;
    // Every login reloads the four parts, each for its full data: they are independent of one another.
    _api->getUserStats();
    _apiExt->getUserItems();
    _api->getUserWallet();
    _api->getItemClasses();
}

void BasicUserStatsModel::onStats(const ServerReply& reply) {
    // A reply that holds no statistics is a failed request: whoever waits for the statistics must hear an end.
    if (!reply.reply || !reply.reply->is_object()) {
        _log->warn("user stats reply is not an object");
        _events->dispatch(PlatformEvent::USER_STATS_FAILED);
        return;
    }
    if (unchanged(*reply.reply)) return;
    const nlohmann::json* d = member(reply.reply, "d");
    if (d == nullptr || !d->is_object()) {
        _log->warn("user stats reply without a stats record: {}", reply.reply->dump());
        _events->dispatch(PlatformEvent::USER_STATS_FAILED);
        return;
    }
    _userStats->fromData(*d);
    // A frozen copy keeps showing the match's start, but learns which limit and level come after it.
    if (_nonSynchronizedUserStats && _nonSynchronizedUserStats->xpLimit != _userStats->xpLimit) {
        // If the copy has limit 100 and the reply brings limit 200 with level 4, the copy keeps
        // 100 and gets `nextLimit` 200 and `nextLevel` 4. The live record must be filled first,
        // because the comparison reads its new limit.
        _nonSynchronizedUserStats->nextLimit = _userStats->xpLimit;
        _nonSynchronizedUserStats->nextLevel = _userStats->level;
    }
    announceStats();
    const nlohmann::json* local = member(reply.reply, "local");
    // Only a JSON true marks the statistics as the device's saved copy; a missing `local` or one
    // of another type counts as the back end's.
    _events->dispatch(PlatformEvent::USER_STATS_UPDATED,
                      UserStatsUpdate{local != nullptr && local->is_boolean() && local->get<bool>()});
}

void BasicUserStatsModel::onItems(const UserItemsReply& reply) {
    if (!reply.items) {
        Assert::assertTrue(false, "Something is wrong  20160808155649");
        return;
    }
    const RespUserItemsVO& items = *reply.items;
    // The items are unchanged since the hash sent: the list, its hash and both bonuses stay as they are.
    if (items.c == 1) return;

    if (!items.d.items.empty()) {
        // Entries are matched by the address of the class constant, whereas `ownedLocationIds`
        // compares the text in the item's own record, so the two can count differently.
        const auto locations = std::count_if(items.d.items.begin(), items.d.items.end(),
                                             [](const RespUserItemVO& item) { return item.id == &EUserItemClass::location; });
        Assert::assertTrue(static_cast<std::size_t>(locations) >= MINIMUM_LOCATIONS,
                           "By default user must have minimum 2 location, but found only " + std::to_string(locations));
    } else {
        Assert::assertTrue(false, "User items not found!!!");
    }
    // An empty hash is kept as none, so that `reloadUserItems` does not send an empty text as if
    // it were a hash.
    _itemsHash = items.h.empty() ? std::nullopt : std::optional(items.h);
    // Has to come before `setUserItems`, which announces the collection items as well; in the
    // other order, bindings would be told while the old list was still in place.
    _collectionItems = items.d.collection_items;
    setUserItems(items.d.items);
}

void BasicUserStatsModel::setUserItems(std::vector<RespUserItemVO> items) {
    _userItems = std::move(items);
    // Set before the announcements, because `ownedLocationIds` answers none until this flag is
    // true.
    _itemsReceived = true;
    onUserItems();
    _bindings->announce(this, &BasicUserStatsModel::userItems);
    _bindings->announce(this, &IPlayerItems::ownedLocationIds);
    _bindings->announce(this, &IPlayerItems::collectionItems);
}

std::optional<std::vector<int>> BasicUserStatsModel::ownedLocationIds() const {
    // None means that no list has arrived yet; an empty vector means that a list arrived without a
    // usable location.
    if (!_itemsReceived) return std::nullopt;
    std::vector<int> ids;
    for (const RespUserItemVO& item : _userItems) {
        // An item opens a location when its own record names that class, whatever the entry around it says.
        if (!item.item || !item.item->is_object() || textAt(*item.item, "classId") != EUserItemClass::location.Text()) continue;
        if (const std::optional<double> id = numberAt(*item.item, "value")) {
            ids.push_back(truncateToInt(*id));
        } else {
            _log->warn("owned location without a location id: {}", item.item->dump());
        }
    }
    return ids;
}

// Changes only the local list; the next full items reply replaces it with the back end's. A
// repeated id is logged and not added twice, but the announcement still goes out.
void BasicUserStatsModel::saveCollectedItem(const std::string& itemId) {
    if (std::find(_collectionItems.begin(), _collectionItems.end(), itemId) == _collectionItems.end()) {
        _collectionItems.push_back(itemId);
    } else {
        _log->error("trying to save collected item that already has been collected with id {}", itemId);
    }
    _bindings->announce(this, &IPlayerItems::collectionItems);
}

std::optional<std::string> BasicUserStatsModel::itemClassImage(std::string_view classId) const {
    if (!_itemClasses || !_itemClasses->is_array()) return std::nullopt;
    for (const nlohmann::json& itemClass : *_itemClasses) {
        if (!itemClass.is_object() || itemClass.value("id", "") != classId) continue;
        const auto attributes = itemClass.find("attributes");
        if (attributes == itemClass.end() || !attributes->is_array()) return std::nullopt;
        for (const nlohmann::json& attribute : *attributes) {
            // An "image" attribute whose value is missing or not text is passed over, and the
            // search goes on through the remaining attributes.
            if (attribute.is_object() && attribute.value("name", "") == "image" && attribute.contains("value") &&
                attribute["value"].is_string()) {
                return attribute["value"].get<std::string>();
            }
        }
        // The first class with this id decides: without a usable image the answer is none, and
        // later entries are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

void BasicUserStatsModel::onWallet(const ServerReply& reply) {
    if (!reply.reply || !reply.reply->is_object()) {
        _log->warn("user wallet reply is not an object");
        return;
    }
    if (unchanged(*reply.reply)) return;
    // A wallet asked for before the latest progress call may not hold what that call booked yet.
    if (const nlohmann::json* requestId = member(reply.reply, "request_id"); requestId != nullptr && requestId->is_number()) {
        const std::int64_t id = truncateToInt64(requestId->get<double>());
        // With 12 as the last save id, replies 11 and 12 are dropped and 13 is applied. A reply
        // without a numeric `request_id` cannot be ordered and is applied.
        if (id <= _lastSaveProgressRequestId) {
            _log->info("skip update wallet:  GUW response id {}  last save user data request id {}", id,
                       _lastSaveProgressRequestId);
            return;
        }
    }
    const nlohmann::json* d = member(reply.reply, "d");
    _userWallet->fromData(d != nullptr ? *d : nlohmann::json());
    // The profile holds the live wallet itself, so that it follows every later change.
    if (const std::shared_ptr<UserAvatar>& avatar = _userAvatar.value()) avatar->setWallet(_userWallet);
    announceBalance();
}

// The same property is announced under the class's member and the interface's, so that bindings
// made through either are told. `announceBalance` does the same.
void BasicUserStatsModel::announceStats() {
    _bindings->announce(this, &BasicUserStatsModel::userStats);
    _bindings->announce(this, &IPlayerStats::userStats);
}

void BasicUserStatsModel::announceBalance() {
    _bindings->announce(this, &BasicUserStatsModel::balance);
    _bindings->announce(this, &IPlayerWallet::balance);
}

void BasicUserStatsModel::onItemClasses(const ServerReply& reply) {
    const nlohmann::json* d = member(reply.reply, "d");
    if (reply.reply && reply.reply->is_object() && unchanged(*reply.reply)) return;
    // The classes are copied out, so they do not keep the whole reply alive. A reply without `d`
    // clears them, and `itemClassImage` then finds nothing.
    _itemClasses = d != nullptr ? std::make_shared<const nlohmann::json>(*d) : nullptr;
}

void BasicUserStatsModel::onXpChange(const ServerEventData& event) {
    // News without data does not say the new value, so the whole record is fetched instead.
    if (!event.d) {
        _api->getUserStats();
        return;
    }
    const std::optional<double> xp = numberAt(*event.d, "v");
    if (!xp) {
        _log->warn("xp change without a value: {}", event.d->dump());
        return;
    }
    // XP only grows. Two replies in flight can come back in either order, each with the news it carried: a value
    // below the one shown is the older news, overtaken.
    const int value = truncateToInt(*xp);
    if (value < _userStats->xp) {
        _log->info("xp change to {} ignored: {} is shown already", value, _userStats->xp);
        return;
    }
    // With 120 stored, 90 is ignored and 150 is taken; an equal value passes and is announced
    // again. Only the XP changes here: the level and the limit wait for a statistics reply.
    _userStats->xp = value;
    announceStats();
}

void BasicUserStatsModel::onLevelChange(const ServerEventData& event) {
    const std::optional<double> level = event.d ? numberAt(*event.d, "v") : std::nullopt;
    // The whole entry is kept, not just the number, so whatever else it carries about the level
    // stays available. Entries add up in order of arrival.
    if (level) _levelAwards.push_back(event.d);
    if (const std::shared_ptr<UserAvatar>& avatar = _userAvatar.value(); avatar && level) avatar->setLevel(truncateToInt(*level));
    _api->getUserStats();
    _apiExt->getUserItems();
    // A level-up that does not say which level is reloaded, but there is nothing to show for it.
    if (!level) {
        _log->warn("level change without a level: {}", event.d ? event.d->dump() : "null");
        return;
    }
    // The reloads above have only been requested, so `userStats()` may still give the old level
    // when listeners hear this. They should take the level from the payload; the avatar, if there
    // is one, already has it.
    _events->dispatch(AppEvent::LEVEL_CHANGED, LevelChange{truncateToInt(*level)});
}

}  // namespace rez

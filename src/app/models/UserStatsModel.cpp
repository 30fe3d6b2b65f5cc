/*
 * Keeps the coins and experience shown to the player apart from the live figures while a match
 * runs. Turning synchronisation off clones both records; rewards and the entrance fee then change
 * what is shown, and a return to the lobby drops the clones. `startMatch` rearms the
 * once-per-match reward claims, so it has to run before the rewards of each new match. The owned
 * items are handled here too: they yield the welcome and daily bonuses, and using the welcome
 * bonus schedules a reload of the list.
 */
#include "app/models/UserStatsModel.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/CurrencyEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemVO.hpp"
#include "platform/utils/common/logging/ILogger.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "platform/vo/AppWallet.hpp"
#include "platform/vo/MatchAward.hpp"
#include "platform/vo/Stats.hpp"

namespace rez {

namespace {

// The class is matched by address, so `id` must point at the one shared object of that class, not
// at a copy. An item with a quantity of zero counts as not owned.
bool availableOf(const RespUserItemVO& item, const EUserItemClass& itemClass) { return item.id == &itemClass && item.qty > 0; }

// The amount of an owned daily bonus: the value of its last attribute named "bonus".
std::int32_t dailyBonusAmount(const RespUserItemVO& item) {
    std::int32_t amount = 0;
    for (const RespUserItemAttributesVO& attribute : item.attrs) {
        if (attribute.name != "bonus" || !attribute.value) continue;
        // A value that is neither a number nor a string leaves the amount found so far; with no
        // usable attribute at all the result is 0.
        if (attribute.value->is_number()) {
            amount = truncateToInt(attribute.value->get<double>());
        } else if (attribute.value->is_string()) {
            // `strtod` reads the leading number and ignores the rest: "250 coins" gives 250, and
            // text without a number gives 0, which replaces an earlier amount.
            amount = truncateToInt(std::strtod(attribute.value->get_ref<const std::string&>().c_str(), nullptr));
        }
    }
    return amount;
}

// Returns an empty string when any level is absent or of another JSON type. The `is_string` test
// is needed because `get<std::string>` throws on a value of another type.
std::string imageOf(const RespUserItemVO& item) {
    if (!item.item || !item.item->is_object()) return {};
    const auto attributes = item.item->find("attributes");
    if (attributes == item.item->end() || !attributes->is_object()) return {};
    const auto image = attributes->find("image");
    return image != attributes->end() && image->is_string() ? image->get<std::string>() : std::string();
}

}  // namespace

UserStatsModel::UserStatsModel() : _clock(this) {}

UserStatsModel::~UserStatsModel() = default;

void UserStatsModel::listenToGame() {
    _events->listen(this, PlatformEvent::BACK_TO_LOBBY, &UserStatsModel::onBackToLobby);
    _events->listen(this, AppEvent::REDUCE_COINS_FOR_MULTIPLAYER_GAME, &UserStatsModel::onEntranceFee);
}

// Derives both bonuses afresh from the whole list, so one that has left the list disappears here
// as well. Without an available daily bonus an empty record with zero quantity and amount replaces
// the old one.
void UserStatsModel::onUserItems() {
    const std::vector<RespUserItemVO>& items = userItems();
    _welcomeBonusAvailable = std::any_of(
        items.begin(), items.end(), [](const RespUserItemVO& item) { return availableOf(item, EUserItemClass::welcome_bonus); });
    const auto daily = std::find_if(items.begin(), items.end(),
                                    [](const RespUserItemVO& item) { return availableOf(item, EUserItemClass::daily_bonus); });
    _dailyBonus = daily == items.end() ? DailyBonusVO::create("", "", 0, 0)
                                       : DailyBonusVO::create(std::string(EUserItemClass::daily_bonus.Text()), imageOf(*daily),
                                                              daily->qty, dailyBonusAmount(*daily));
}

// `false` takes new clones of the live records, replacing any earlier ones together with the
// rewards added to them; `true` drops the clones. The announcements come after the switch in
// either case, so that listeners read the figures now in force.
void UserStatsModel::enabledSynchWithServer(bool synchWithServer) {
    _log->info("enabledAutoUpdate {}", synchWithServer);
    if (synchWithServer) {
        _nonSynchronizedUserStats.reset();
        _nonSynchronizedUserWallet.reset();
    } else {
        _nonSynchronizedUserStats = _userStats->clone();
        _nonSynchronizedUserWallet = _userWallet->clone();
    }
    announceStats();
    _bindings->announce(this, &BasicUserStatsModel::userWallet);
    _events->dispatch(AppEvent::UPDATE_BANKROLL, BankrollUpdate{balance(), false});
}

// Discards whatever was added only to the clones. They must go before the announcement, or
// listeners would read the match's figures once more.
void UserStatsModel::onBackToLobby() {
    _nonSynchronizedUserStats.reset();
    _nonSynchronizedUserWallet.reset();
    announceStats();
    updateWallet();
}

// Clears the flags that limit these claims to one per match; without this call the next match's
// claims would return at once and add nothing.
void UserStatsModel::startMatch() {
    _coinsRewardedForMatch = false;
    _coinsRewardedForCollection = false;
    _xpRewardedForCollection = false;
    const auto shownXp = _nonSynchronizedUserStats ? std::optional(_nonSynchronizedUserStats->xp) : std::nullopt;
    const auto shownCoins = _nonSynchronizedUserWallet ? std::optional(_nonSynchronizedUserWallet->coins()) : std::nullopt;
    _log->info("startMatch  currentMatch Xp {}  real xp {}", shownXp ? std::to_string(*shownXp) : "none", _userStats->xp);
    _log->info("currentMatch Coins {}  real Coins {}", shownCoins ? std::to_string(*shownCoins) : "none", _userWallet->coins());
}

void UserStatsModel::onEntranceFee(const EntranceFee& fee) {
    const std::shared_ptr<AppWallet> shown = userWallet();
    _log->info("reduce coins for multiplayer game: shown {}  real {}  price {}", shown->coins(), _userWallet->coins(), fee.price);
    // The back end charges the fee itself: only what is shown changes here.
    const std::int64_t left = static_cast<std::int64_t>(shown->coins()) - fee.price;
    // Worked in 64 bits so the subtraction cannot overflow. With 300 coins shown and a fee of 500,
    // `left` is -200 and 0 is shown; with 800 shown, 300 remain.
    if (left < 0) {
        _log->error("somehow attempt to reduce user coins below 0");
        shown->setCoins(0);
    } else {
        shown->setCoins(static_cast<std::int32_t>(left));
    }
    _events->dispatch(AppEvent::UPDATE_BANKROLL, BankrollUpdate{balance(), true});
}

// Judges by the shown wallet and reports a shortage once per run of failures. `_lackOfCurrency`
// holds the last answer for each currency, true meaning affordable. With 100 coins, a price of 150
// dispatches the event, a second try at 150 is silent, a price of 80 succeeds and rearms it, and
// the next 150 dispatches again.
bool UserStatsModel::isAbleToBuy(std::string_view currency, std::int32_t price) {
    const double amount = userWallet()->getCurrencyByName(currency);
    const bool able = !std::isnan(amount) && amount >= price;
    const auto memory = _lackOfCurrency.find(currency);
    if (!able && (memory == _lackOfCurrency.end() || memory->second)) {
        _events->dispatch(PlatformEvent::OUT_OF_CURRENCY, CurrencyShortage{std::string(currency)});
    }
    _lackOfCurrency.insert_or_assign(std::string(currency), able);
    return able;
}

bool UserStatsModel::buyItem(std::string_view currency, std::int32_t price) {
    // Coins are the only currency the game spends on its own; the others are the back end's alone.
    if (currency != CurrencyEnum::CURRENCY_COINS) {
        _log->warn("buyItem in {} is not possible: only coins are spent by the game", currency);
        return false;
    }
    if (!isAbleToBuy(currency, price)) return false;
    _log->info("buyItem price={} {}. Wallet balance={}", price, currency, _userWallet->coins());
    // The price comes off the live wallet and the clone alike, so the gap between them stays the
    // same: live 1000 and shown 700 become 800 and 500 at a price of 200. Because the check above
    // used the shown wallet, a shown balance of 100 would have refused this purchase despite the
    // live 1000.
    _userWallet->setCoins(_userWallet->coins() - price);
    if (_nonSynchronizedUserWallet) _nonSynchronizedUserWallet->setCoins(_nonSynchronizedUserWallet->coins() - price);
    return true;
}

void UserStatsModel::addShownCoins(std::int32_t amount, std::string_view what) {
    const std::shared_ptr<AppWallet> shown = userWallet();
    _log->info("{}: shown coins {}  amount {}  real coins {}", what, shown->coins(), amount, _userWallet->coins());
    // The sum is formed as a double, which holds the sum of two 32-bit integers exactly, so the
    // addition itself cannot overflow.
    shown->setCoins(truncateToInt(static_cast<double>(shown->coins()) + amount));
    announceBalance();
    _bindings->deliverPending();
}

void UserStatsModel::claimCoinsRewardForMatch(const MatchAward& award) {
    if (_coinsRewardedForMatch) return;
    // Set before the coins are added, so that a listener which claims again during the
    // announcement is turned away by the check above.
    _coinsRewardedForMatch = true;
    addShownCoins(award.coinsTotal(), "claimCoinsRewardForMatch");
}

// The award is not read: the experience is taken over from the live stats. Repeating the call is
// harmless for that reason, but a call after `claimXpRewardForCollection` overwrites the amount
// added there to the clone. A clone exists afterwards in every case, and it stays until
// synchronisation is turned on or the player returns to the lobby.
void UserStatsModel::claimXpRewardForMatch(const MatchAward&) {
    // In place when a copy exists, so that its holders see the match's experience.
    if (_nonSynchronizedUserStats) {
        *_nonSynchronizedUserStats = *_userStats;
    } else {
        _nonSynchronizedUserStats = _userStats->clone();
    }
    announceStats();
    _bindings->deliverPending();
}

void UserStatsModel::claimCoinsRewardForCollection(std::int32_t amount) {
    if (_coinsRewardedForCollection) return;
    _coinsRewardedForCollection = true;
    addShownCoins(amount, "claimCoinsRewardForCollection");
}

void UserStatsModel::claimXpRewardForCollection(std::int32_t amount) {
    if (_xpRewardedForCollection) return;
    _xpRewardedForCollection = true;
    const std::shared_ptr<Stats> shown = userStats();
    _log->info("claimXpRewardForCollection: shown xp {}  amount {}  real xp {}", shown->xp, amount, _userStats->xp);
    // Adds on top of the experience shown at this moment: 1200 shown and an amount of 50 give
    // 1250.
    shown->xp = truncateToInt(static_cast<double>(shown->xp) + amount);
    announceStats();
    _bindings->deliverPending();
}

void UserStatsModel::claimCoinsRewardForLevelUp(std::int32_t amount) {
    // The back end has paid the bonus into the live wallet already: only a match's frozen copy still lacks it.
    if (!_nonSynchronizedUserWallet) {
        _log->info("claimCoinsRewardForLevelUp: {} left to the live wallet, which holds it", amount);
        return;
    }
    // For example, a live wallet of 1500 that already includes a bonus of 500 stands beside a
    // clone of 1000, and this brings the clone to 1500.
    addShownCoins(amount, "claimCoinsRewardForLevelUp");
}

void UserStatsModel::claimCoinsRewardForPurchase(std::int32_t amount) { addShownCoins(amount, "claimCoinsRewardForPurchase"); }

void UserStatsModel::claimCoinsForDailyBonus(std::int32_t amount) { addShownCoins(amount, "claimCoinsForDailyBonus"); }

void UserStatsModel::useWelcomeBonus() {
    // A copy of the list, since the edited list is handed back whole through `setUserItems`.
    std::vector<RespUserItemVO> items = userItems();
    const auto welcome = std::find_if(
        items.begin(), items.end(), [](const RespUserItemVO& item) { return availableOf(item, EUserItemClass::welcome_bonus); });
    if (welcome != items.end()) {
        welcome->qty = 0;
        setUserItems(std::move(items));
    }
    // Set directly as well, so the bonus is gone even when no matching item was found above.
    _welcomeBonusAvailable = false;
    // Cancelling first leaves one reload pending however often this is called, timed from the last
    // call.
    _clock->cancel(_reloadTimer);
    _reloadTimer = _clock->setTimeout(*this, REQUEST_TIMEOUT, [this] { reloadUserItems(); });
}

}  // namespace rez

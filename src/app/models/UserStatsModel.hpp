#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/models/IWelcomeBonus.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Inject.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/vo/DailyBonusVO.hpp"

namespace rez {

class MatchAward;
struct EntranceFee;

/// The player's stats, items and wallet as the game shows them, registered as "StatsModel".
///
/// On top of what the back end reports it freezes the stats and the wallet while a match runs and its result is
/// shown, so that the result screens count each reward up from what the player saw before (the claims); it
/// answers whether a price can be paid, takes a live match's entrance fee from what is shown, and derives the
/// welcome bonus and the daily bonus from the owned items.
class UserStatsModel final : public BasicUserStatsModel, public IAffordability, public IMatchWallet, public IWelcomeBonus {
public:
    /// Delay of the item reload after the welcome bonus is used.
    static constexpr WallClock::Milliseconds REQUEST_TIMEOUT = 50;

    UserStatsModel();
    ~UserStatsModel() override;

    bool welcomeBonusAvailable() const override { return _welcomeBonusAvailable; }
    /// None before the first full item reply.
    const std::optional<DailyBonusVO>& dailyBonus() const { return _dailyBonus; }

    /// False freezes copies of the live stats and wallet; true drops them and shows the live records again.
    void enabledSynchWithServer(bool synchWithServer) override;
    /// Re-arms the rewards that a match pays once.
    void startMatch() override;

    /// Whether the shown wallet holds `price` of the currency; "out_of_currency" comes at the first failing
    /// check of a run of failing ones.
    bool isAbleToBuy(std::string_view currency, std::int32_t price) override;
    /// Takes the price from the live wallet and from the frozen one while it exists; false, changing nothing,
    /// when it cannot be paid.
    bool buyItem(std::string_view currency, std::int32_t price) override;
    void updateWallet() override { BasicUserStatsModel::updateWallet(); }
    std::vector<SharedJson>& levelAwards() override { return BasicUserStatsModel::levelAwards(); }

    void claimCoinsRewardForMatch(const MatchAward& award);
    void claimXpRewardForMatch(const MatchAward& award);
    void claimCoinsRewardForCollection(std::int32_t amount);
    void claimXpRewardForCollection(std::int32_t amount);
    /// Adds a level's coin bonus to the frozen wallet of a match; without one the live wallet has it already.
    void claimCoinsRewardForLevelUp(std::int32_t amount);
    void claimCoinsRewardForPurchase(std::int32_t amount);
    void claimCoinsForDailyBonus(std::int32_t amount);

    /// Marks the welcome bonus used, then reloads the items shortly after.
    void useWelcomeBonus();

protected:
    void listenToGame() override;
    void onUserItems() override;

private:
    void onBackToLobby();
    void onEntranceFee(const EntranceFee& fee);
    /// Adds coins to what is shown and lets bound users see it at once.
    void addShownCoins(std::int32_t amount, std::string_view what);

    bool _welcomeBonusAvailable = false;
    std::optional<DailyBonusVO> _dailyBonus;
    /// The last affordability of each currency: true when it could be paid.
    std::map<std::string, bool, std::less<>> _lackOfCurrency;
    bool _coinsRewardedForMatch = false;
    bool _coinsRewardedForCollection = false;
    bool _xpRewardedForCollection = false;
    TimerHandle _reloadTimer;

    Inject<WallClock> _clock;
};

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rez {

/// The player's currencies as the back end reports them: amount, capacity, drain and age of each, by currency name.
class Wallet {
public:
    using Table = std::map<std::string, double, std::less<>>;

    Wallet() = default;
    virtual ~Wallet() = default;

    /// Writes each entry {cur, val, cap?, drain_perc?, upd?} of a wallet list under its currency; currencies the
    /// list does not name keep their values. Anything but a list changes nothing; a malformed entry is logged and skipped.
    virtual void fromData(const nlohmann::json& list);

    /// The amount of a currency; NaN when the wallet has none.
    double getCurrencyByName(std::string_view name) const;
    const Table& currencies() const { return _amounts; }
    const Table& capacities() const { return _capacities; }
    const Table& drainPercentages() const { return _drainPercentages; }
    const std::map<std::string, std::int64_t, std::less<>>& secondsSinceUpdate() const { return _secondsSinceUpdate; }

protected:
    Wallet(const Wallet&) = default;
    Wallet& operator=(const Wallet&) = default;

    void setAmount(std::string_view currency, double amount) { _amounts.insert_or_assign(std::string(currency), amount); }

private:
    Table _amounts;
    Table _capacities;
    Table _drainPercentages;
    std::map<std::string, std::int64_t, std::less<>> _secondsSinceUpdate;
};

}  // namespace rez

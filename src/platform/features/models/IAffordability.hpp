#pragma once

#include <cstdint>
#include <string_view>

namespace rez {

/// Whether the player can pay a price, as the game's player model ("StatsModel") answers it.
class IAffordability {
public:
    virtual ~IAffordability() = default;

    /// Whether the wallet the player is shown holds `price` of the currency; the first failing check of a
    /// run of failing ones raises "out_of_currency".
    virtual bool isAbleToBuy(std::string_view currency, std::int32_t price) = 0;
};

}  // namespace rez

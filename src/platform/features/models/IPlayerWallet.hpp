#pragma once

#include <cstdint>

namespace rez {

/// The coins of the wallet the player is shown ("StatsModel"): the frozen copy while a match runs. Bound users
/// follow this getter, which the player model announces at every change of that wallet.
class IPlayerWallet {
public:
    virtual ~IPlayerWallet() = default;
    virtual std::int32_t balance() const = 0;
};

}  // namespace rez

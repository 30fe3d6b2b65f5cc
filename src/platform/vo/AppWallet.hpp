#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

#include "platform/vo/Wallet.hpp"

namespace rez {

/// The game's wallet: the back end's currencies with the coins as a whole number that the game may change.
///
/// Several holders share one wallet (the player model, the player's profile), so it lives in a shared pointer.
class AppWallet final : public Wallet {
public:
    AppWallet();
    ~AppWallet() override;

    /// Remembers the list as the wallet's raw data, then reads it.
    void fromData(const nlohmann::json& list) override;

    /// The coins; 0 when the wallet holds none.
    std::int32_t coins() const;
    void setCoins(std::int32_t coins);

    /// A wallet read again from the raw data, with the current coins.
    std::shared_ptr<AppWallet> clone() const;

private:
    std::unique_ptr<nlohmann::json> _rawData;
};

}  // namespace rez

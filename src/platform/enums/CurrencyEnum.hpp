#pragma once

#include <string_view>

namespace rez {

/// The currencies of the wallet.
class CurrencyEnum final {
public:
    CurrencyEnum() = delete;

    static constexpr std::string_view CURRENCY_COINS = "coins";
};

}  // namespace rez

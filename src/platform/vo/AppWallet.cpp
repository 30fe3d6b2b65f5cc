#include "platform/vo/AppWallet.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Numbers.hpp"
#include "platform/enums/CurrencyEnum.hpp"

namespace rez {

AppWallet::AppWallet() : _rawData(std::make_unique<nlohmann::json>()) {}

AppWallet::~AppWallet() = default;

void AppWallet::fromData(const nlohmann::json& list) {
    *_rawData = list;
    Wallet::fromData(list);
}

std::int32_t AppWallet::coins() const {
    const double amount = getCurrencyByName(CurrencyEnum::CURRENCY_COINS);
    return std::isnan(amount) ? 0 : truncateToInt(amount);
}

void AppWallet::setCoins(std::int32_t coins) { setAmount(CurrencyEnum::CURRENCY_COINS, coins); }

std::shared_ptr<AppWallet> AppWallet::clone() const {
    auto copy = std::make_shared<AppWallet>();
    copy->fromData(*_rawData);
    copy->setCoins(coins());
    return copy;
}

}  // namespace rez

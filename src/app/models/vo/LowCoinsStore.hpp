#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/features/vo/store/Store.hpp"

namespace rez {

/// The store behind the low-coins offer: its background, the share of the fee the player must lack for
/// the offer to show, and the slot whose product says that an offer exists.
class LowCoinsStore : public Store {
public:
    static constexpr std::string_view LOW_COINS_PACK_PRODUCT = "low_coins_pack";

    /// As `Store::fromRecord`: none, with the same error line, for a record that is not a store.
    static std::shared_ptr<LowCoinsStore> fromRecord(const nlohmann::json& storeRecord);
    explicit LowCoinsStore(const nlohmann::json& storeRecord);

    const std::string& backGround() const { return _backGround; }
    /// Missing coins, in percent of the fee, from which the offer shows; 0 when the record has none.
    std::int32_t percent() const { return _percent; }
    /// The first product of slot 0; null without one. The offer itself is picked from the coin store.
    std::shared_ptr<StoreProduct> getLowCoinsProduct() const;

private:
    std::string _backGround;
    std::int32_t _percent = 0;
};

}  // namespace rez

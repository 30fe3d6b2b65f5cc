#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "app/models/IInGameShop.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/web/StoresManager.hpp"

namespace rez {

class BindingRegistry;
class InGameStore;
class LowCoinsStore;
class SpecialOffersStore;
class Store;

/// The game's stores as typed records, one for each store type, built afresh from every store list the
/// catalogue delivers; registered as "StoresModel". `coinsStore` and `inGameStore` are bound properties.
class StoresModel : public Wireable, public IInGamePrices, public IInGameShop {
public:
    static constexpr std::string_view COINS_STORE_ID = "coins_store";
    static constexpr std::string_view LOW_COINS_STORE_ID = "low_coins_store";
    static constexpr std::string_view IN_GAME_STORE_ID = "in_game_store";
    static constexpr std::string_view SPECIAL_OFFERS_STORE_ID = "special_offers_store";

    StoresModel();
    ~StoresModel() override;

    /// Null until a usable list arrives.
    const std::shared_ptr<Store>& coinsStore() const { return _coinsStore; }
    /// Null until a list with a low-coins store arrives; a later list without one keeps it.
    const std::shared_ptr<LowCoinsStore>& lowCoinsStore() const { return _lowCoinsStore; }
    /// Null until a usable list arrives; each list replaces it by one at the back end's prices.
    const std::shared_ptr<InGameStore>& inGameStore() const override { return _inGameStore; }
    /// Never null: empty until a list with special offers arrives.
    const std::shared_ptr<SpecialOffersStore>& specialOffersStore() const { return _specialOffersStore; }
    /// `minPrice` of the in-match store; none while there is none.
    std::optional<std::int32_t> inGameMinPrice() const override;

private:
    void setStores(const StoresManager::StoreRecords& stores);

    std::shared_ptr<Store> _coinsStore;
    std::shared_ptr<LowCoinsStore> _lowCoinsStore;
    std::shared_ptr<InGameStore> _inGameStore;
    std::shared_ptr<SpecialOffersStore> _specialOffersStore;

    Inject<BindingRegistry> _bindings{this};
    Bound<StoresManager::StoreRecords> _stores{this, "StoresManager", &StoresManager::stores, &StoresModel::setStores};
};

}  // namespace rez

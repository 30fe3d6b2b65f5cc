/*
 * Turns each store list the catalogue delivers into typed stores and then announces the two bound
 * ones. The coins store and the in-match store must both be usable before a field changes, so a
 * rejected list leaves the earlier set whole. The low-coins store outlives a list without it,
 * while special offers are rebuilt from every accepted list.
 */
#include "app/models/StoresModel.hpp"

#include <nlohmann/json.hpp>

#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LowCoinsStore.hpp"
#include "app/models/vo/SpecialOffersStore.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

// Folds a missing type and a null record into one null result, so callers test once. The pointer
// is borrowed: it is good only while `stores` keeps the record.
const nlohmann::json* recordOf(const StoresManager::StoreRecords& stores, std::string_view type) {
    const auto found = stores.find(type);
    return found == stores.end() || found->second == nullptr ? nullptr : found->second.get();
}

}  // namespace

StoresModel::StoresModel() : _specialOffersStore(std::make_shared<SpecialOffersStore>(nullptr)) {}

StoresModel::~StoresModel() = default;

std::optional<std::int32_t> StoresModel::inGameMinPrice() const {
    if (!_inGameStore) return std::nullopt;
    return _inGameStore->minPrice();
}

void StoresModel::setStores(const StoresManager::StoreRecords& stores) {
    // The catalogue is empty until its saved list or the first answer fills it.
    if (stores.empty()) return;
    const nlohmann::json* coins = recordOf(stores, COINS_STORE_ID);
    const nlohmann::json* inGame = recordOf(stores, IN_GAME_STORE_ID);
    std::shared_ptr<Store> coinsStore = coins != nullptr ? Store::fromRecord(*coins) : nullptr;
    if (coinsStore == nullptr || inGame == nullptr) {
        // Half a set of stores would let a match start with no prices: keep the set there was.
        if (coins == nullptr) Logging::getLogger<StoresModel>()->error("Error with pData in Store.parse");
        if (inGame == nullptr) Logging::getLogger<StoresModel>()->error("store list without an in-match store left unused");
        return;
    }
    _coinsStore = std::move(coinsStore);
    if (const nlohmann::json* lowCoins = recordOf(stores, LOW_COINS_STORE_ID)) {
        if (auto lowCoinsStore = LowCoinsStore::fromRecord(*lowCoins)) _lowCoinsStore = std::move(lowCoinsStore);
    }
    _inGameStore = std::make_shared<InGameStore>(inGame);
    _specialOffersStore = std::make_shared<SpecialOffersStore>(recordOf(stores, SPECIAL_OFFERS_STORE_ID));
    // Announced after all the stores are assigned, so a listener that reacts to one of them does
    // not find the others still waiting for this list.
    _bindings->announce(this, &StoresModel::inGameStore);
    _bindings->announce(this, &StoresModel::coinsStore);
}

}  // namespace rez

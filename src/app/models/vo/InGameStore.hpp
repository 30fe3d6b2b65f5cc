#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rez {

class InGameProduct;

/// The in-match store: the joker, undo and extra-cards products with their current prices, raised by
/// the location's booster at match start and by each product's multiplier after each purchase. It
/// charges nothing: the game screen checks and charges the wallet.
class InGameStore {
public:
    static constexpr std::string_view JOKER_PRODUCT = "joker";
    static constexpr std::string_view UNDO_PRODUCT = "undo";
    static constexpr std::string_view CARD_PRODUCT = "card";

    /// Files each product under the class of every item it gives; a later product of a class replaces an
    /// earlier one. None, or a record without products, gives an empty store.
    explicit InGameStore(const nlohmann::json* storeRecord);

    std::shared_ptr<InGameProduct> joker() const { return product(JOKER_PRODUCT); }
    std::shared_ptr<InGameProduct> undo() const { return product(UNDO_PRODUCT); }
    std::shared_ptr<InGameProduct> cards() const { return product(CARD_PRODUCT); }

    /// Every price back to the back end's.
    void reset();
    /// Raises every current price by the selected location's booster.
    void setLocationBoosterMultiplier(double multiplier);
    /// Raises the price of what was just bought; an unknown class changes nothing.
    void buyItem(std::string_view classId);
    /// The lowest price the back end set, cut to whole coins; 0 for an empty store. Whether the player
    /// could buy anything at all, whatever the booster and the purchases made.
    std::int32_t minPrice() const;

private:
    std::shared_ptr<InGameProduct> product(std::string_view classId) const;

    std::map<std::string, std::shared_ptr<InGameProduct>, std::less<>> _products;
};

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rez {

class StoreProduct;

/// The special offers of one store record: one product for each kind of offer, found by its type.
class SpecialOffersStore {
public:
    static constexpr std::string_view DOUBLE_WELCOME_BONUS_PRODUCT = "double_welcome_bonus";

    /// Reads a store record; none gives an empty store. A later product of a kind replaces an earlier one.
    explicit SpecialOffersStore(const nlohmann::json* storeRecord);

    const std::string& id() const { return _id; }
    const std::string& type() const { return _type; }
    /// The offer of that kind; null when there is none.
    std::shared_ptr<StoreProduct> getProductByType(std::string_view type) const;

private:
    std::string _id;
    std::string _type;
    std::map<std::string, std::shared_ptr<StoreProduct>, std::less<>> _products;
};

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rez {

class StoreProduct;

/// What the back end offers beside the coin packs, such as doubling the welcome bonus. A popup asks for the one
/// offer it shows by that offer's product type.
class SpecialOffersStore {
public:
    static constexpr std::string_view DOUBLE_WELCOME_BONUS_PRODUCT = "double_welcome_bonus";

    /// With no record the store simply holds nothing, so that callers need no check of their own. Should the back
    /// end list two products of one type, the last one listed is the one kept.
    explicit SpecialOffersStore(const nlohmann::json* storeRecord);

    const std::string& id() const { return _id; }
    const std::string& type() const { return _type; }
    /// Null while the back end offers nothing of that type.
    std::shared_ptr<StoreProduct> getProductByType(std::string_view type) const;

private:
    std::string _id;
    std::string _type;
    std::map<std::string, std::shared_ptr<StoreProduct>, std::less<>> _products;
};

}  // namespace rez

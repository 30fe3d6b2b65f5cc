#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rez {

class StoreProduct;

/// A store the back end defines, its products grouped by the slot that shows them.
class Store {
public:
    using Products = std::vector<std::shared_ptr<StoreProduct>>;

    /// The store of a record with `id`, `attributes` and `products`; none, with an error line, for any other.
    static std::shared_ptr<Store> fromRecord(const nlohmann::json& storeRecord);
    /// Reads whatever the record holds; `fromRecord` is the checked way in.
    explicit Store(const nlohmann::json& storeRecord);
    virtual ~Store() = default;

    const std::string& id() const { return _id; }
    const std::string& type() const { return _type; }
    /// The slot's products in the record's order; null when no product names the slot.
    const Products* getProductsForSlot(std::int32_t slot) const;
    /// The same list, for a view that orders it in place.
    Products* getProductsForSlot(std::int32_t slot);

protected:
    /// Whether the record can be read as a store; logs the error when not.
    static bool hasStoreShape(const nlohmann::json& storeRecord);

private:
    std::string _id;
    std::string _type;
    std::map<std::int32_t, Products> _slots;
};

}  // namespace rez

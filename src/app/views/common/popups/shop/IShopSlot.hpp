#pragma once

#include <memory>
#include <vector>

namespace rez {

class StoreProduct;

/// A place of the coin store that shows products: a column of one store slot, or one card in it. A card's list
/// holds its one product.
class IShopSlot {
public:
    using Products = std::vector<std::shared_ptr<const StoreProduct>>;

    virtual ~IShopSlot() = default;

    /// What the place shows.
    virtual const Products& data() const = 0;
    virtual void setData(Products products) = 0;
};

}  // namespace rez

#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/features/vo/store/Price.hpp"
#include "platform/features/vo/store/StoreProductItem.hpp"

namespace rez {

/// One purchasable product of a store the back end defines: what it gives, its price, where it is shown,
/// and the ids under which the billing services know it.
class StoreProduct {
public:
    /// Reads a product record of a store of type `storeTypeID`, which the product carries on to the receipt
    /// report and the purchase popups.
    StoreProduct(std::string storeTypeID, const nlohmann::json& productRecord);

    const std::string& storeTypeID() const { return _storeTypeID; }
    const std::string& id() const { return _id; }
    /// Its kind inside its store, e.g. "low_coins_pack".
    const std::string& type() const { return _type; }
    const std::string& appleID() const { return _appleID; }
    const std::string& googleID() const { return _googleID; }
    std::int32_t slot() const { return _slot; }
    std::int32_t sort() const { return _sort; }
    /// Server image id of its picture.
    const std::string& imageID() const { return _imageID; }
    /// Shown after a purchase.
    const std::string& title() const { return _title; }
    const Price& priceRecord() const { return _price; }
    std::string price() const { return _price.toString(); }
    const std::vector<StoreProductItem>& items() const { return _items; }
    /// The amount of its first item; 0 without items.
    std::int32_t quantity() const { return _items.empty() ? 0 : _items.front().value(); }
    bool isBest() const { return _isBest; }
    /// The social-network object address; empty without one.
    const std::string& fbOgUrl() const { return _fbOgUrl; }

private:
    std::string _storeTypeID;
    std::string _id;
    std::string _type;
    std::string _appleID;
    std::string _googleID;
    std::int32_t _slot = 0;
    std::int32_t _sort = 0;
    std::string _imageID;
    std::string _title;
    Price _price;
    std::vector<StoreProductItem> _items;
    bool _isBest = false;
    std::string _fbOgUrl;
};

}  // namespace rez

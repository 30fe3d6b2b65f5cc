#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace rez {

/// One thing the player can buy with coins during a match (a joker, an undo, extra cards) and its
/// current price, which rises within a match.
class InGameProduct {
public:
    /// Reads a product record of the in-match store. Without a multiplier the price never rises.
    explicit InGameProduct(const nlohmann::json& productRecord);

    /// Sent as `productId` with the purchase.
    const std::string& id() const { return _id; }
    /// The class of its first item: "joker", "undo" or "card".
    const std::string& classId() const { return _classId; }
    /// The wallet currency it costs.
    const std::string& currency() const { return _currency; }
    double initPrice() const { return _initPrice; }
    double price() const { return _price; }
    void setPrice(double price) { _price = price; }
    /// What each purchase multiplies the price by.
    double multiplier() const { return _multiplier; }
    /// The record's whole `attributes` object (an empty object when it has none).
    const nlohmann::json& attributes() const { return *_attributes; }

private:
    std::string _id;
    std::string _classId;
    std::string _currency;
    double _initPrice = 0;
    double _price = 0;
    double _multiplier = 1;
    std::shared_ptr<const nlohmann::json> _attributes;
};

}  // namespace rez

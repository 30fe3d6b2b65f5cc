/*
 * Builds one store product from its record in a single pass: the price first, then the ids, the
 * items and the attributes. Absent parts leave their defaults, and an absent title is replaced at
 * the end.
 */
#include "platform/features/vo/store/StoreProduct.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/core/JsonReader.hpp"

namespace rez {

namespace {

constexpr std::string_view BEST_DEAL_LABEL = "best_deal";

// Gives the price a record to read even when the product has none. The empty object is static, so
// the reference to it outlives the call.
const nlohmann::json& memberOrEmpty(const nlohmann::json& record, std::string_view key) {
    static const nlohmann::json EMPTY = nlohmann::json::object();
    if (!record.is_object()) return EMPTY;
    const auto found = record.find(key);
    return found == record.end() ? EMPTY : *found;
}

}  // namespace

// The price is built in the initializer list because it has no default constructor.
StoreProduct::StoreProduct(std::string storeTypeID, const nlohmann::json& productRecord)
    : _storeTypeID(std::move(storeTypeID)), _price(memberOrEmpty(productRecord, "price")) {
    const JsonReader product(productRecord, "store product");
    // The fallback title below uses this id: a product "p7" without a title becomes "Title error
    // p7".
    _id = product.get<std::string>("id", "");
    _fbOgUrl = product.get<std::string>("fb_og_url", "");
    if (product.has("items")) {
        if (const auto items = product.array("items")) {
            for (std::size_t i = 0; i < items->size(); ++i) _items.emplace_back(items->at(i).value());
        }
    }
    if (product.has("attributes")) {
        if (const auto attributes = product.object("attributes")) {
            _type = attributes->get<std::string>("type", "");
            _appleID = attributes->get<std::string>("apple_id", "");
            _googleID = attributes->get<std::string>("google_id", "");
            _slot = attributes->get<int>("slot", 0);
            _sort = attributes->get<int>("sort", 0);
            _imageID = attributes->get<std::string>("image", "");
            _title = attributes->get<std::string>("title", "");
            // Only this exact label counts; an absent one reads as empty and gives false.
            _isBest = attributes->get<std::string>("label", "") == BEST_DEAL_LABEL;
        }
    }
    // A product is never shown without a title; this one says which record lacks it.
    if (_title.empty()) _title = "Title error " + _id;
}

}  // namespace rez

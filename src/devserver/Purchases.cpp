/*
 * Stands in for the billing service of an Android store: it prices products from the design, hands
 * out signed purchase records, and credits the coins when such a record comes back as a receipt.
 * Issuing a record books nothing; the wallet changes in report(), once per order id. Both ends use
 * one signing secret kept in the books. A switch can make the next reports give a false answer,
 * which leaves the books untouched.
 */
#include "devserver/Purchases.hpp"

#include <fmt/format.h>

#include <random>

#include "devserver/Books.hpp"
#include "devserver/EventQueue.hpp"
#include "devserver/GameDesign.hpp"
#include "engine/codec/Base64.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr const char* LOG_SOURCE = "devserver";
// The books keep the secret under this name. Under another name a new secret would be made, and
// receipts signed before would be refused.
constexpr const char* SECRET_NAME = "billing_signing";
constexpr const char* PROVIDER = "googleplay";
constexpr const char* PACKAGE = "rezavovov.tindel";
// A report with this in place of a store id names no store, so the product is looked up without
// one.
constexpr const char* PENDING = "pending transaction";
constexpr int SECRET_BYTES = 32;

// A value that is not an object, a missing key and a value of another type all read as an empty
// text, which the callers treat as absent.
std::string text(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string randomHex(int bytes) {
    std::random_device device;
    std::string hex;
    // Two digits per byte, with the leading zero kept: 7 becomes "07", so 16 bytes always give 32
    // characters.
    for (int i = 0; i < bytes; ++i) hex += fmt::format("{:02x}", device() & 0xFF);
    return hex;
}

/// The coins a product gives: the value of its first "coins" item.
std::int64_t coinsOf(const nlohmann::json& product) {
    const auto items = product.find("items");
    if (items == product.end() || !items->is_array()) return 0;
    for (const nlohmann::json& item : *items) {
        // An item that is not an object fails the first test, so the lookups after it run on
        // objects only.
        if (text(item, "classId") == "coins" && item.contains("value") && item["value"].is_number_integer())
            return item["value"].get<std::int64_t>();
    }
    return 0;
}

nlohmann::json answer(bool success, const std::string& receipt) { return {{"success", success}, {"receipt", receipt}}; }

}  // namespace

Purchases::Purchases(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock)
    : _books(books), _design(design), _events(events), _clock(clock) {}

// A product in a store of the asked type wins at once; otherwise the first one with the id is
// used. If stores "a" and "b" both sell it, asking for "b" gives b's and asking for "c" gives a's.
// The pointer leads into the design's own data, so it must not outlive that.
const nlohmann::json* Purchases::productFor(const std::string& itemId, const std::string& storeType) const {
    const nlohmann::json* found = nullptr;
    if (itemId.empty() || !_design.stores().is_array()) return nullptr;
    for (const nlohmann::json& store : _design.stores()) {
        const auto products = store.is_object() ? store.find("products") : store.end();
        if (!store.is_object() || products == store.end() || !products->is_array()) continue;
        const std::string type = store.contains("attributes") ? text(store["attributes"], "type") : std::string();
        for (const nlohmann::json& product : *products) {
            if (!product.is_object() || !product.contains("attributes")) continue;
            if (text(product["attributes"], "google_id") != itemId) continue;
            if (type == storeType) return &product;
            if (found == nullptr) found = &product;
        }
    }
    return found;
}

ApiReply Purchases::details(const nlohmann::json& body) const {
    nlohmann::json details = nlohmann::json::array();
    const auto ids = body.is_object() ? body.find("ids") : body.end();
    if (ids == body.end() || !ids->is_array()) return ApiReply::error(400, "ids must be a list of item ids");
    for (const nlohmann::json& id : *ids) {
        if (!id.is_string()) continue;
        const nlohmann::json* product = productFor(id.get<std::string>());
        // Unknown ids are left out of the list and do not fail the request.
        if (product == nullptr) continue;
        const nlohmann::json& price = product->contains("price") ? (*product)["price"] : nlohmann::json();
        // A product without a numeric price is listed as $0.00; 4.5 is shown as $4.50.
        const double value =
            price.is_object() && price.contains("value") && price["value"].is_number() ? price["value"].get<double>() : 0;
        details.push_back({{"itemId", id}, {"price", fmt::format("${:.2f}", value)}});
    }
    return {200, {{"details", details}}};
}

ApiReply Purchases::purchase(const nlohmann::json& body) {
    const std::string itemId = text(body, "itemId");
    if (productFor(itemId) == nullptr) return ApiReply::error(404, fmt::format("no product \"{}\" for sale", itemId));
    const std::int64_t now = _clock.epochMs();
    const std::string token = randomHex(16);
    // The counter keeps two orders of the same millisecond apart, which matters because report()
    // credits by order id.
    const nlohmann::json record = {{"orderId", fmt::format("TEST.{}.{}", now, ++_orders)},
                                   {"packageName", PACKAGE},
                                   {"productId", itemId},
                                   {"purchaseTime", now},
                                   {"purchaseState", 0},
                                   {"purchaseToken", token}};
    // Signed and sent as the same text, because report() checks the signature over the exact
    // characters and not over the parsed record.
    const std::string json = record.dump();
    return {200, {{"json", json}, {"signature", Digest::hmacSha256Hex(signingSecret(), json)}, {"token", token}}};
}

ApiReply Purchases::report(std::int64_t player, const nlohmann::json& data) {
    const std::string receipt = text(data, "receipt");
    Answer switched = Answer::Honest;
    // Each report uses up one switched answer, whatever it contains: after a setting of 2, the
    // third is handled honestly.
    if (_calls > 0) {
        --_calls;
        switched = _answer;
    }
    if (switched == Answer::Reject) return ApiReply::ok(answer(false, receipt));
    if (switched == Answer::WrongReceipt)
        return ApiReply::ok(answer(true, Base64::encode(std::string("{\"orderId\":\"other\"}"))));

    // Whatever `test` says, only a record this server signed is worth anything.
    const std::optional<std::string> json = Base64::decodeText(receipt);
    const bool signedHere = json && text(data, "provider") == PROVIDER &&
                            Digest::sameText(Digest::hmacSha256Hex(signingSecret(), *json), text(data, "signature"));
    // Without a valid signature the record stays null, so the texts read from it are empty and no
    // product is found.
    const nlohmann::json record = signedHere ? nlohmann::json::parse(*json, nullptr, false) : nlohmann::json();
    const std::string orderId = text(record, "orderId");
    const std::string storeId = text(data, "store_id");
    const nlohmann::json* product = productFor(text(record, "productId"), storeId == PENDING ? std::string() : storeId);
    if (!signedHere || orderId.empty() || product == nullptr) {
        EngineLog::warn(LOG_SOURCE, "a purchase receipt of player {} was refused", player);
        return ApiReply::ok(answer(false, receipt));
    }
    // A product without coins gives 0 and is still booked, so its receipt counts as used.
    const std::int64_t coins = coinsOf(*product);
    bool credited = false;
    // The check and the booking share one transaction, keyed by the order id. The early return
    // leaves only the lambda, so a repeated receipt is still answered with success.
    _books.transaction([&] {
        // A receipt reported again (a retry, a restart) is answered as before and credited once.
        if (_books.receiptBooked(orderId)) return;
        const std::int64_t now = _clock.epochMs();
        _books.bookReceipt(orderId, player, now);
        const std::int64_t batch = _books.bookBatch(player, "purchase:" + orderId, now, "{}");
        _books.journal(batch, "purchase", coins, 0, text(record, "productId"));
        _books.addCoins(player, coins);
        credited = true;
    });
    if (credited) _events.push(player, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});
    return ApiReply::ok(answer(true, receipt));
}

// Replaces whatever was left of an earlier setting; 0 calls turns the switch off.
void Purchases::answerNext(Answer answer, int calls) {
    _answer = answer;
    _calls = calls;
}

// Made on first use and stored before it signs anything, so a receipt issued before a restart can
// still be verified after it.
std::string Purchases::signingSecret() {
    if (std::optional<std::string> kept = _books.secret(SECRET_NAME)) return *kept;
    const std::string made = randomHex(SECRET_BYTES);
    _books.storeSecret(SECRET_NAME, made);
    return made;
}

}  // namespace rez::devserver

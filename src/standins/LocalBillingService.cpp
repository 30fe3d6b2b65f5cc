#include "standins/LocalBillingService.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/Container.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpResponse.hpp"
#include "engine/storage/EncryptedStore.hpp"

namespace rez {

namespace {

constexpr const char* SERVICE = "Billing";
constexpr const char* OWNED_KEY = "owned";
constexpr int HTTP_OK = 200;

std::string text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

nlohmann::json parsedReply(const HttpResponse& response) {
    if (!response.loaded() || response.status != HTTP_OK) return nullptr;
    nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    return reply.is_object() ? reply : nlohmann::json(nullptr);
}

}  // namespace

LocalBillingService::LocalBillingService(WallClock& clock, HttpClient& transport, Container& layer, float screenWidth,
                                         float screenHeight, std::filesystem::path storeFile, std::string deskUrl)
    : _clock(clock),
      _transport(transport),
      _layer(layer),
      _screenWidth(screenWidth),
      _screenHeight(screenHeight),
      _store(std::make_unique<EncryptedStore>(std::move(storeFile))),
      _deskUrl(std::move(deskUrl)) {}

LocalBillingService::~LocalBillingService() { closeSheet(); }

void LocalBillingService::init(const std::string& publicKey) {
    if (publicKey.empty()) {
        later([this] { _events.dispatch(BillingEvent::NOT_SUPPORTED); });
        return;
    }
    _owned.clear();
    if (_store->open()) {
        const std::optional<nlohmann::json> kept = _store->read(OWNED_KEY);
        if (kept && kept->is_array()) {
            for (const nlohmann::json& entry : *kept) {
                if (!entry.is_object()) continue;
                OwnedPurchase purchase{text(entry, "itemId"), text(entry, "json"), text(entry, "signature")};
                if (!purchase.itemId.empty()) _owned.push_back(std::move(purchase));
            }
        }
    }
    later([this] { _events.dispatch(BillingEvent::READY); });
}

void LocalBillingService::loadInventory() {
    later([this] { _events.dispatch(BillingEvent::INVENTORY_LOADED, OwnedPurchases{_owned}); });
}

void LocalBillingService::loadDetails(const std::vector<std::string>& itemIds) {
    post("/details", {{"ids", itemIds}}, [this](const HttpResponse& response) {
        const nlohmann::json reply = parsedReply(response);
        const auto list = reply.is_object() ? reply.find("details") : reply.end();
        if (!reply.is_object() || list == reply.end() || !list->is_array()) {
            _events.dispatch(BillingEvent::DETAILS_FAILED, BillingFailure{ERROR, "the test shop did not answer", ""});
            return;
        }
        ProductDetailsList details;
        for (const nlohmann::json& entry : *list) {
            if (entry.is_object()) details.details.push_back({text(entry, "itemId"), text(entry, "price")});
        }
        _events.dispatch(BillingEvent::DETAILS_LOADED, details);
    });
}

void LocalBillingService::purchase(const std::string& itemId) {
    const bool owned =
        std::any_of(_owned.begin(), _owned.end(), [&](const OwnedPurchase& purchase) { return purchase.itemId == itemId; });
    if (owned) {
        later([this, itemId] { failPurchase(ITEM_ALREADY_OWNED, "Item Already Owned", itemId); });
        return;
    }
    if (_sheet || _buying) {
        later([this, itemId] { failPurchase(ERROR, "another purchase is open", itemId); });
        return;
    }
    _buying = true;
    std::vector<StandInSheet::Outcome> outcomes{
        {PAY, StandInSheet::Tone::Confirm, [this, itemId] { pay(itemId); }},
        {CANCEL, StandInSheet::Tone::Neutral, [this, itemId] { failPurchase(USER_CANCELED, "User canceled", itemId); }},
        {FAIL, StandInSheet::Tone::Fail, [this, itemId] { failPurchase(ERROR, "the test payment was declined", itemId); }}};
    // Each button closes the sheet before its outcome is told, so that a listener may buy again at once.
    for (StandInSheet::Outcome& outcome : outcomes) {
        outcome.choose = [this, choose = std::move(outcome.choose)] {
            closeSheet();
            choose();
        };
    }
    _sheet = std::make_shared<StandInSheet>(
        _screenWidth, _screenHeight, SERVICE, "Buy " + itemId + "?",
        std::vector<std::string>{"A test purchase: no money changes hands.", "Pick what the payment does."}, std::move(outcomes));
    _sheet->build();
    _layer.addChild(_sheet);
}

void LocalBillingService::pay(const std::string& itemId) {
    post("/purchase", {{"itemId", itemId}}, [this, itemId](const HttpResponse& response) {
        const nlohmann::json reply = parsedReply(response);
        BoughtPurchase bought{text(reply, "json"), text(reply, "signature"), text(reply, "token")};
        if (bought.json.empty() || bought.signature.empty()) {
            failPurchase(ERROR, "the test shop did not sign the purchase", itemId);
            return;
        }
        // Owned before anyone hears of it: from here on a restart finds it.
        _owned.push_back({itemId, bought.json, bought.signature});
        save();
        _buying = false;
        _events.dispatch(BillingEvent::PURCHASE_SUCCEEDED, bought);
    });
}

void LocalBillingService::failPurchase(int code, const std::string& message, const std::string& itemId) {
    _buying = false;
    _events.dispatch(BillingEvent::PURCHASE_FAILED, BillingFailure{code, message, itemId});
}

void LocalBillingService::consume(const std::string& itemId) {
    const auto found =
        std::find_if(_owned.begin(), _owned.end(), [&](const OwnedPurchase& purchase) { return purchase.itemId == itemId; });
    if (found == _owned.end()) return;
    _owned.erase(found);
    save();
}

void LocalBillingService::post(const std::string& path, const nlohmann::json& body,
                               std::function<void(const HttpResponse&)> done) {
    HttpRequest request = HttpRequest::post(_deskUrl + path, body.dump());
    request.header("Content-Type", "application/json");
    _transport.send(*this, std::move(request), std::move(done));
}

void LocalBillingService::closeSheet() {
    if (!_sheet) return;
    const std::shared_ptr<StandInSheet> sheet = std::move(_sheet);
    sheet->removeFromParent(true);
}

void LocalBillingService::later(std::function<void()> work) { _clock.setTimeout(*this, 0, std::move(work)); }

void LocalBillingService::save() {
    if (!_store->isOpen()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const OwnedPurchase& purchase : _owned)
        list.push_back({{"itemId", purchase.itemId}, {"json", purchase.json}, {"signature", purchase.signature}});
    _store->write(OWNED_KEY, list);
}

}  // namespace rez

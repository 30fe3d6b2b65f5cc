#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/services/IBillingService.hpp"
#include "standins/StandInSheet.hpp"

namespace rez {

class Container;
class EncryptedStore;
class HttpClient;
struct HttpResponse;

/// In-app billing on machines that have none. Where the real service would show its payment sheet, it shows a
/// sheet marked as a test, with the outcomes as buttons; no money changes hands. The shop behind it is the
/// development server's test desk: it describes the products and writes and signs each purchase record, so the
/// game never holds a key that could sign one. What was bought and not yet consumed is kept in an encrypted store,
/// so that it survives a restart as a real purchase would.
///
/// Every answer comes on a later turn of the wall clock, from a reply of the desk or from a button.
class LocalBillingService final : public IBillingService, public Owner {
public:
    static constexpr const char* PAY = "Pay";
    static constexpr const char* CANCEL = "Cancel";
    static constexpr const char* FAIL = "Fail";
    /// The service's own code for an item that is bought and not yet consumed.
    static constexpr int ITEM_ALREADY_OWNED = 7;
    /// Where the development server's test desk answers, below the API's address.
    static constexpr std::string_view DESK_PATH = "/test-billing";

    /// `layer` is where the sheet goes, over a screen of the size given; `storeFile` keeps the owned purchases;
    /// `deskUrl` is the test desk's address, to which "/details" and "/purchase" are added.
    LocalBillingService(WallClock& clock, HttpClient& transport, Container& layer, float screenWidth, float screenHeight,
                        std::filesystem::path storeFile, std::string deskUrl);
    ~LocalBillingService() override;

    EventDispatcher& events() override { return _events; }
    bool isSupported() const override { return true; }
    void init(const std::string& publicKey) override;
    void loadInventory() override;
    void loadDetails(const std::vector<std::string>& itemIds) override;
    void purchase(const std::string& itemId) override;
    void consume(const std::string& itemId) override;

    /// The sheet now shown, if any.
    StandInSheet* sheet() const { return _sheet.get(); }
    /// The purchases held and not consumed.
    const std::vector<OwnedPurchase>& owned() const { return _owned; }

private:
    void pay(const std::string& itemId);
    void failPurchase(int code, const std::string& message, const std::string& itemId);
    void post(const std::string& path, const nlohmann::json& body, std::function<void(const HttpResponse&)> done);
    void closeSheet();
    void later(std::function<void()> work);
    void save();

    WallClock& _clock;
    HttpClient& _transport;
    Container& _layer;
    float _screenWidth;
    float _screenHeight;
    std::unique_ptr<EncryptedStore> _store;
    std::string _deskUrl;
    std::vector<OwnedPurchase> _owned;
    std::shared_ptr<StandInSheet> _sheet;
    /// A purchase between its sheet and its record.
    bool _buying = false;
    EventDispatcher _events;
};

}  // namespace rez

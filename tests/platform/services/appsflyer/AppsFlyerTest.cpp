#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/IAttributionService.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/appsflyer/AppsFlyerController.hpp"
#include "platform/services/appsflyer/AppsFlyerService.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using nlohmann::json;

// The first test spells this text out again in its expected calls, so the two have to change
// together.
constexpr const char* DEVELOPER_KEY = "Ab3dEf6hIj9kLm2nOp5qRs";

/// Writes down what the game asks of the attribution service; the test gives its answers.
class RecordingAttribution final : public IAttributionService {
public:
    EventDispatcher& events() override { return _events; }
    void setDeveloperKey(const std::string& key, const std::optional<std::string>& appId) override {
        // A missing app id is written as "-", which tells it apart from an empty one.
        calls.push_back("key " + key + " " + appId.value_or("-"));
    }
    void setAppUserId(const std::string& userId) override { calls.push_back("user " + userId); }
    void sendTracking() override { calls.push_back("launch"); }
    void getConversionData() override { calls.push_back("conversion?"); }
    void setCurrency(const std::string& code) override { calls.push_back("currency " + code); }
    void sendTrackingWithEvent(const std::string& name, const std::string& value) override {
        calls.push_back("event " + name + " " + value);
    }

    // Raises the answer on the service's own dispatcher, where the game listens for it.
    void answer(const Event<AttributionAnswer>& event, const std::string& text) {
        _events.dispatch(event, AttributionAnswer{text});
    }

    std::vector<std::string> calls;

private:
    EventDispatcher _events;
};

class AppsFlyerTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add<IAttributionService>(_sdk);
        container.add("ConfigManager", _config);
        container.add("AppsFlyerService", _service);
        container.add("AppsFlyerController", _controller);
    }

    /// A login reply for another player, as a social login after a guest one brings.
    void loginAs(const std::string& userId) {
        const json d{{"uid", userId}, {"s", "s-" + userId}, {"secret", "x"}, {"is_new", false}};
        // Sends the login event directly, without a call to the back end, and then lets a frame
        // pass for the new user id to arrive.
        events.dispatch(PlatformEvent::SERVICE_LOGIN_SUCCESS, ServerReply{std::make_shared<const json>(json{{"d", d}})});
        nextFrame();
    }

    RecordingAttribution _sdk;
    AppConfigManager _config{console};
    AppsFlyerService _service;
    AppsFlyerController _controller{DEVELOPER_KEY};
};

TEST_F(AppsFlyerTest, StartsOnceALoginNamesThePlayerAndReportsTheInstallSource) {
    // The wiring is already complete here, so this shows that wiring alone does not start the
    // service.
    EXPECT_TRUE(_sdk.calls.empty()) << "nothing before a user id is known";
    loginAsGuest();
    nextFrame();
    EXPECT_TRUE(_service.inited());
    // The order is part of the check: the key and the user id are set before the launch is sent,
    // and the conversion data is asked for last.
    EXPECT_EQ(_sdk.calls, (std::vector<std::string>{"key Ab3dEf6hIj9kLm2nOp5qRs -", "user 42", "launch", "conversion?"}));

    _sdk.answer(AttributionEvent::CONVERSION_DATA_LOADED, R"({"media_source":"A","campaign":"B","af_status":"Non-organic"})");
    settle();
    const std::vector<json> reports = backEnd.received("ssrc");
    ASSERT_EQ(reports.size(), 1U);
    // The campaign becomes the source and the media source the affiliate id. The status is not
    // passed on.
    EXPECT_EQ(reports[0]["d"], (json{{"is_new", true}, {"source", "B"}, {"aff_id", "A"}})) << "the first login made the player";
    EXPECT_EQ(reports[0]["s"], "s1");
}

TEST_F(AppsFlyerTest, ReportsAnAffiliateMessageAndNothingWithoutASource) {
    loginAsGuest();
    nextFrame();
    // An empty report means that nothing may be posted, and a null error that no error may be
    // logged. The rows run one after the other on the same logged-in player.
    struct Case {
        const char* name;
        const Event<AttributionAnswer>& event;
        const char* text;
        std::optional<json> report;
        const char* error;
    };
    // With an empty media source, the affiliate message takes the place of the source. A campaign
    // alone is not enough, as the "organic" row shows, and text that is no JSON ends up like an
    // answer without a source.
    const Case cases[] = {
        {"affiliate message", AttributionEvent::CONVERSION_DATA_LOADED, R"({"media_source":"","af_message":"M"})",
         json{{"is_new", true}, {"source", "M"}, {"aff_id", ""}}, nullptr},
        {"organic", AttributionEvent::CONVERSION_DATA_LOADED, R"({"af_status":"Organic","campaign":"C"})", std::nullopt,
         "AppsFlyer: no media_source or affiliate_message was provided: MEDIA_SOURCE , campaign C, AFFILIATE_MESSAGE "},
        {"garbage", AttributionEvent::CONVERSION_DATA_LOADED, "<html>", std::nullopt,
         "AppsFlyer: no media_source or affiliate_message was provided"},
        {"failure", AttributionEvent::CONVERSION_FAILURE, "no network", std::nullopt, "onInstallDataFailed no network"},
    };
    for (const Case& c : cases) {
        // Reports pile up over the rows, so each row compares with the count from before its own
        // answer.
        const std::size_t before = backEnd.received("ssrc").size();
        // Made anew for each row, so the error count below covers that row alone.
        test::LogRecorder log;
        _sdk.answer(c.event, c.text);
        settle();
        const std::vector<json> reports = backEnd.received("ssrc");
        ASSERT_EQ(reports.size(), before + (c.report ? 1 : 0)) << c.name;
        if (c.report) {
            EXPECT_EQ(reports.back()["d"], *c.report) << c.name;
        }
        EXPECT_EQ(log.count("ERROR"), c.error ? 1U : 0U) << c.name << "\n" << log.all();
        if (c.error) {
            EXPECT_TRUE(log.contains(c.error)) << c.name << "\n" << log.all();
        }
    }
}

TEST_F(AppsFlyerTest, ALaterPlayerOnlyChangesTheUserId) {
    loginAsGuest();
    nextFrame();
    // Drops the calls of the start, leaving only what the later logins cause.
    _sdk.calls.clear();
    loginAs("77");
    // The same player again makes no call, so "user 77" is expected once. Neither login sends the
    // key or a launch again.
    loginAs("77");
    EXPECT_EQ(_sdk.calls, std::vector<std::string>{"user 77"});
}

TEST_F(AppsFlyerTest, CompletedPurchaseIsReportedAsPaidInItsCurrency) {
    loginAsGuest();
    nextFrame();
    _sdk.calls.clear();
    test::LogRecorder log;
    const auto product =
        std::make_shared<const StoreProduct>("coins_store", json{{"id", "p1"}, {"attributes", {{"title", "Sack"}}}});
    // The currency is a setting of the service and not part of the event, so it has to be set
    // before the event goes out. The price travels as the store's own text, comma included, and is
    // not turned into a number.
    events.dispatch(StoreEvent::PURCHASE_COMPLETED, StoreEventData{product, "EUR", "EUR 4,99"});
    EXPECT_EQ(_sdk.calls, (std::vector<std::string>{"currency EUR", "event paid EUR 4,99"}));
    EXPECT_TRUE(log.contains("onPurchaseCompleted title Sack, currency EUR, local price EUR 4,99")) << log.all();
}

}  // namespace
}  // namespace rez

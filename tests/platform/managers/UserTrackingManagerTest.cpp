/*
 * Checks how tracking records are gathered for a second and posted together in one "tue" call, by
 * moving a test clock and reading what the back end received. Being offline drops a batch, and
 * going to the background sends it at once. Trace logs are timed through static calls and leave as
 * a parameter of an ordinary record.
 */
#include "platform/managers/common/UserTrackingManager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/NetworkState.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/managers/mobile/MobileNetworkManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/support/ApiServiceFixture.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// The tracking manager wired as the game wires it, with the real connectivity flag, posting to the scripted
/// back end.
class UserTrackingManagerTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override {
        // Set before the network manager is made, so it finds the network up from its first look.
        // The manager must be emplaced before the container is given *_network, as an empty
        // optional must not be dereferenced.
        device.setConnected(true);
        _network.emplace(device);
        container.add("ConfigManager", _config);
        container.add("NetworkManager", *_network);
        container.add("UserTracking", tracking);
    }

    /// The record lists of the tracking calls made so far, leaving out the client's own start-up record.
    std::vector<json> batches() {
        // Lets the calls under way reach the back end before they are read.
        settle();
        std::vector<json> found;
        for (const json& envelope : backEnd.received("tue")) {
            const json& records = envelope["d"]["e"];
            // Records made by the tracking manager carry a time under "ts"; a list whose first
            // record has none is the client's own.
            if (!records.empty() && records[0].contains("ts")) found.push_back(records);
        }
        return found;
    }

    NetworkState device;
    UserTrackingManager tracking;

private:
    AppConfigManager _config{console};
    std::optional<MobileNetworkManager> _network;
};

TEST_F(UserTrackingManagerTest, RecordsOfOneSecondGoOutTogetherInOrderOnceTheSecondIsOver) {
    _clock.advance(120);
    tracking.trackEvent("Page", "LOBBY");
    _clock.advance(30);
    // One enum value supplies both type and subtype, here "game" and "use_undo". TYPE_LOG below
    // gives "log" and an empty subtype.
    tracking.trackEventByEnum(AppTrackingEventsEnum::SUBTYPE_USE_UNDO, {{"match_id", "m-1"}, {"Keep", {1, "As", nullptr}}});
    tracking.trackEvent("", "");
    tracking.trackEventByEnum(AppTrackingEventsEnum::TYPE_LOG);
    // 120 + 30 + 849 makes 999 ms, one short of the second.
    _clock.advance(849);
    EXPECT_TRUE(batches().empty()) << "nothing goes before the second is over";

    _clock.advance(1);
    ASSERT_EQ(batches().size(), 1U);
    // Type and subtype are lowercased, so "Page" becomes "page", but the parameters keep their
    // case, as "Keep" and "As" show. A record without parameters has no "p" at all, and one with
    // empty names is still sent.
    EXPECT_EQ(batches()[0], json::parse(R"([
        {"ts": 120, "t": "page", "st": "lobby"},
        {"ts": 150, "t": "game", "st": "use_undo", "p": {"match_id": "m-1", "Keep": [1, "As", null]}},
        {"ts": 150, "t": "", "st": ""},
        {"ts": 150, "t": "log", "st": ""}])"));
    EXPECT_EQ(backEnd.received("tue").back()["d"]["k"], TRACKING_KEY);

    _clock.advance(3000);
    EXPECT_EQ(batches().size(), 1U) << "an empty batch makes no call";
}

TEST_F(UserTrackingManagerTest, OfflineBatchesAreDroppedAndTheBackgroundSendsAtOnce) {
    device.setConnected(false);
    tracking.trackEvent("game", "offline");
    // The second ends while offline, which is when the batch is thrown away instead of being held
    // for later.
    _clock.advance(1000);
    device.setConnected(true);
    _clock.advance(2000);
    EXPECT_TRUE(batches().empty()) << "records made offline never go, also once the network is back";

    _clock.advance(500);
    tracking.trackEvent("game", "online");
    goBackground(true);
    ASSERT_EQ(batches().size(), 1U) << "the background does not wait for the second";
    // The time counts on through the offline part: 1000 + 2000 + 500 gives 3500.
    EXPECT_EQ(batches()[0], json::parse(R"([{"ts": 3500, "t": "game", "st": "online"}])"));
    _clock.advance(1000);
    EXPECT_EQ(batches().size(), 1U) << "what went out is not sent again";
}

TEST_F(UserTrackingManagerTest, TraceLogsTimeTheirStepsFromTheirOpeningAndGoOutOnce) {
    // The trace logs are reached through static calls by name, not through one manager, so the
    // test's own name keeps this log apart from others.
    const std::string log = "trace log of " + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Nothing has opened the log yet, so this step is ignored, as is "after" once the log has been
    // sent.
    UserTrackingManager::logEvent(log, "before", _clock);
    _clock.advance(10);
    UserTrackingManager::initLog(log, _clock);
    _clock.advance(40);
    UserTrackingManager::logEvent(log, "first", _clock);
    // Opening an open log again changes nothing: "second" is timed from the first opening, 40 + 25
    // = 65, not 25.
    UserTrackingManager::initLog(log, _clock);
    _clock.advance(25);
    UserTrackingManager::logEvent(log, "second", _clock);

    // With false the log stays and the next send carries the same steps. The default uses it up,
    // so the third send has null for its trace log.
    tracking.sendLog("connect", "Peek", log, false);
    tracking.sendLog("connect", "end_loading", log);
    UserTrackingManager::logEvent(log, "after", _clock);
    tracking.sendLog("connect", "end_loading", log);
    const json steps = json::parse(R"([{"name": "first", "elapsed": 40.0}, {"name": "second", "elapsed": 65.0}])");
    _clock.advance(1000);
    ASSERT_EQ(batches().size(), 1U);
    EXPECT_EQ(batches()[0],
              json::array({{{"ts", 75}, {"t", "connect"}, {"st", "peek"}, {"p", {{"trace_log", steps}}}},
                           {{"ts", 75}, {"t", "connect"}, {"st", "end_loading"}, {"p", {{"trace_log", steps}}}},
                           {{"ts", 75}, {"t", "connect"}, {"st", "end_loading"}, {"p", {{"trace_log", nullptr}}}}}));
}

}  // namespace
}  // namespace rez

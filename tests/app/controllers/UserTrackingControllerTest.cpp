/*
 * Checks which tracking records reach the scripted back end when app events are dispatched or the
 * controller is called directly. The fixture wires the controller to the tracking manager, the
 * stats model and a small match context. A test sets up its state, raises its events and calls
 * sentRecords(), which moves the clock past the send interval and returns what arrived. Records
 * are compared as one ordered batch, so the order of the triggers matters. The loading log is
 * shared by the whole process and is therefore closed after each test.
 */
#include "app/controllers/UserTrackingController.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/mobile/MobileNetworkManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// The match context as far as tracking reads it: the match id and the selected location.
class MatchContext final : public Wireable, public IMatchContext {
public:
    std::shared_ptr<LocationData> location() const override { return _location; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return matchId; }
    int userLevel() const override { return 0; }
    void selectPracticeLocation() override {}
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _userId; }

    // Stores the location before announcing it, so that a binding reading location() in response
    // gets the new value.
    void select(std::shared_ptr<LocationData> location) {
        _location = std::move(location);
        _bindings->announce(this, &IMatchContext::location);
    }

    // Starts outside a live match. Tests assign it directly, without an announcement, so the id
    // has to be read at the moment a record is made.
    std::string matchId = "practice_mode";

private:
    std::shared_ptr<LocationData> _location;
    // The accessors return references, so these empty values have to live in the object instead of
    // being made in the call.
    std::optional<std::string> _userId;
    std::optional<std::string> _matchingId;
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
    Inject<BindingRegistry> _bindings{this};
};

/// The controller among the real tracking manager, player model and connectivity flag, posting to the scripted
/// back end.
class UserTrackingControllerTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override {
        // The device is marked connected before the network manager is built on it, so the manager
        // starts out online.
        device.setConnected(true);
        _network.emplace(device);
        container.add("ConfigManager", _config);
        container.add("NetworkManager", *_network);
        container.add("ApiServiceExt", _apiExt);
        container.add("StatsModel", stats);
        container.add("MatchManager", match);
        container.add("UserTracking", _tracking);
        container.add("UserTrackingController", controller);
    }
    void TearDown() override {
        // The loading log belongs to the process: whatever a test left open, the next one starts without it.
        _tracking.sendLog("test", "closed", UserTrackingController::LOADING_LOG);
        // The base class is torn down last, because closing the log above still goes through the
        // wired tracking manager.
        ApiServiceFixture::TearDown();
    }

    /// The records sent once the current second is over, without their stamps, leaving out the client's own
    /// start-up record.
    json sentRecords() {
        // A full interval makes the waiting records due, and settle() lets the exchange finish
        // before the back end is asked for them.
        _clock.advance(UserTrackingManager::SEND_INTERVAL_MS);
        settle();
        return backEnd.trackedRecords();
    }
    // Acts as a server answer without any request: level 7 arrives as xp 70 and lvl 7 under "d".
    void statsReply(int level) {
        events.dispatch(PlatformEvent::USER_STATS_SUCCESS,
                        ServerReply{std::make_shared<const json>(json{{"d", {{"xp", 10 * level}, {"lvl", level}}}})});
    }

    // Declared before _network, so it is destroyed after the manager that is built on it.
    NetworkState device;
    UserStatsModel stats;
    MatchContext match;
    UserTrackingController controller;

private:
    AppConfigManager _config{console};
    // Optional because it is built only in addComponents(), once the device has been marked
    // connected.
    std::optional<MobileNetworkManager> _network;
    ServerApiExt _apiExt;
    UserTrackingManager _tracking;
};

TEST_F(UserTrackingControllerTest, TheLoadingLogTimesTheStartUpAndGoesOutWithTheFirstLobbyOnly) {
    settle();  // the client's start-up record is answered before the log opens
    // Elapsed times count from here, which is why app_started is expected at 0.0.
    UserTrackingManager::initLog(UserTrackingController::LOADING_LOG, _clock);
    UserTrackingManager::logEvent(UserTrackingController::LOADING_LOG, "app_started", _clock);
    // The clock steps add up to the expected times: 5, then 10, 20, 30 and finally 40 when the
    // lobby is shown.
    _clock.advance(5);
    events.dispatch(PlatformEvent::APP_INIT_STARTED);
    _clock.advance(5);
    events.dispatch(PlatformEvent::ASSETS_CONFIG_LOADED, ServerReply{});
    _clock.advance(10);
    events.dispatch(PlatformEvent::ASSETS_LOADED);
    _clock.advance(10);
    events.dispatch(AppEvent::SHOW_LOGIN_SCREEN);
    // The clock stands still during the login, so gstl_start carries the same 30 as
    // login_screen_shown. Settling lets the answer come in, and gstl_end with it, before the lobby
    // closes the log.
    api.guestLogin("");
    settle();
    _clock.advance(10);
    events.dispatch(AppEvent::SHOW_LOBBY);
    events.dispatch(AppEvent::SHOW_TUTORIAL);
    // The lobby has already sent the log, so this step appears nowhere: lobby_shown stays the last
    // one and no third record is sent.
    events.dispatch(AppEvent::TRACE_LOADING, LoadingTraceStep{"gus_end"});

    const json records = sentRecords();
    ASSERT_EQ(records.size(), 2U) << records.dump();
    EXPECT_EQ(records[0]["t"], "connect");
    EXPECT_EQ(records[0]["st"], "end_loading");
    const json& steps = records[0]["p"]["trace_log"];
    // Six fixed opening steps, gstl_end and lobby_shown make eight. Further steps may lie between
    // them, so only the start, the end and the presence of gstl_end are checked. Stopping here on
    // a shorter list also keeps the range of six below within bounds.
    ASSERT_GE(steps.size(), 8U) << steps.dump();
    EXPECT_EQ(json(std::vector<json>(steps.begin(), steps.begin() + 6)), json::parse(R"([
        {"name": "app_started", "elapsed": 0.0},
        {"name": "app_init_started", "elapsed": 5.0},
        {"name": "assets_config_loaded", "elapsed": 10.0},
        {"name": "assets_loaded", "elapsed": 20.0},
        {"name": "login_screen_shown", "elapsed": 30.0},
        {"name": "gstl_start", "elapsed": 30.0}])"));
    EXPECT_EQ(steps.back(), json::parse(R"({"name": "lobby_shown", "elapsed": 40.0})"));
    bool loginAnswered = false;
    for (const json& step : steps) loginAnswered = loginAnswered || step["name"] == "gstl_end";
    EXPECT_TRUE(loginAnswered) << "the back-end client's own steps are in the log: " << steps.dump();
    EXPECT_EQ(records[1], json::parse(R"({"t": "connect", "st": "end_loading", "p": {"trace_log": null}})"))
        << "a later lobby or tutorial reports without steps";
}

TEST_F(UserTrackingControllerTest, MomentsOfAMatchCarryTheCurrentMatchId) {
    match.matchId = "m-7";
    // The flag selects the record: true gives "stuck", false gives "unstuck".
    controller.playerStuckChanged(true);
    controller.playerStuckChanged(false);
    controller.endGameTimerStarted();
    controller.endGameTimerPaused();
    controller.endGameTimerEnded();
    events.dispatch(AppEvent::USE_UNDO);
    events.dispatch(AppEvent::USE_JOKER);
    // The event brings its own match id, which differs from the current "m-7" to show that the
    // record takes the id from the event and not from the context.
    events.dispatch(AppEvent::DRAW_CARDS_NUM_UPDATE, DrawCardsCount{12, "m-6"});
    EXPECT_EQ(sentRecords(), json::parse(R"([
        {"t": "game", "st": "stuck", "p": {"match_id": "m-7"}},
        {"t": "game", "st": "unstuck", "p": {"match_id": "m-7"}},
        {"t": "game", "st": "end_game_timer_started", "p": {"match_id": "m-7"}},
        {"t": "game", "st": "end_game_timer_paused", "p": {"match_id": "m-7"}},
        {"t": "game", "st": "end_game_timer_ended", "p": {"match_id": "m-7"}},
        {"t": "game", "st": "use_undo", "p": {"match_id": "m-7"}},
        {"t": "game", "st": "use_joker", "p": {"match_id": "m-7"}},
        {"t": "game", "st": "drawdeck_status", "p": {"num_of_cards": 12, "match_id": "m-6"}}])"));
}

TEST_F(UserTrackingControllerTest, RunningOutOfCoinsTellsTheShownLevelAndTheMatchOnlyInALiveOne) {
    statsReply(7);
    stats.enabledSynchWithServer(false);  // a match shows the level it started with
    // This reply arrives while synchronising is off, so the shown level stays 7 and the first
    // record reports 7.
    statsReply(8);
    match.matchId = "m-9";
    events.dispatch(PlatformEvent::OUT_OF_CURRENCY, CurrencyShortage{"coins"});
    // A shortage of anything but coins is expected to leave no record, so energy has no entry in
    // the list below.
    events.dispatch(PlatformEvent::OUT_OF_CURRENCY, CurrencyShortage{"energy"});
    // Switching synchronising back on brings out the held level 8 without another reply.
    stats.enabledSynchWithServer(true);
    // Outside a live match the record is still sent, but it leaves out the match_id key altogether
    // instead of setting it to null.
    for (const char* outsideMatches : {"practice_mode", ""}) {
        match.matchId = outsideMatches;
        events.dispatch(PlatformEvent::OUT_OF_CURRENCY, CurrencyShortage{"coins"});
    }
    EXPECT_EQ(sentRecords(), json::parse(R"([
        {"t": "game", "st": "out_of_coins", "p": {"level": 7, "match_id": "m-9"}},
        {"t": "game", "st": "out_of_coins", "p": {"level": 8}},
        {"t": "game", "st": "out_of_coins", "p": {"level": 8}}])"));
}

TEST_F(UserTrackingControllerTest, ScreensPurchasesLoginsAndNotificationsEachGiveTheirRecord) {
    // Of this entry only the id reaches the record: 3 becomes "location/3".
    const json entry = {{"id", 3},
                        {"attributes", {{"icon", "locations-assets"}, {"background", "greek-bg"}, {"token", "greek"}}}};
    // An empty record means that the trigger must send nothing.
    struct Case {
        std::function<void()> trigger;
        std::optional<json> record;
    };
    // The order counts: the first case loads the game screen while no location is selected and
    // expects silence, and the second selects one before the same event. The triggers capture by
    // reference and run only in the loop below.
    const std::vector<Case> cases = {
        {[&] { events.dispatch(AssetsEvent::GAME_SCREEN_ASSETS_LOADED); }, std::nullopt},
        {[&] {
             match.select(std::make_shared<LocationData>(&entry));
             // The controller learns of the new location through its binding, which needs a frame
             // to pass before the event is raised.
             nextFrame();
             events.dispatch(AssetsEvent::GAME_SCREEN_ASSETS_LOADED);
         },
         json{{"t", "page"}, {"st", "location/3"}}},
        {[&] { events.dispatch(AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED); }, json{{"t", "page"}, {"st", "login"}}},
        {[&] { events.dispatch(AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED); }, json{{"t", "page"}, {"st", "lobby"}}},
        {[&] { events.dispatch(AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED); },
         json{{"t", "page"}, {"st", "lobby_tournament"}}},
        {[&] {
             // The failure's id and reason become transaction_id and error_data. The next case has
             // no store details and still gives a record, with both values null.
             events.dispatch(PlatformEvent::PURCHASE_FAILED, PurchaseFailure{StorePurchaseFailure{"t-1", "declined", nullptr}});
         },
         json::parse(
             R"({"t": "purchase", "st": "transaction_error", "p": {"transaction_id": "t-1", "error_data": "declined"}})")},
        {[&] { events.dispatch(PlatformEvent::PURCHASE_FAILED, PurchaseFailure{}); },
         json::parse(R"({"t": "purchase", "st": "transaction_error", "p": {"transaction_id": null, "error_data": null}})")},
        {[&] { events.dispatch(SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, SocialLogin{"loginScreen"}); },
         json::parse(R"({"t": "connect", "st": "facebook_connected", "p": {"connect_source": "loginScreen"}})")},
        {[&] { events.dispatch(SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, SocialLogin{}); },
         json::parse(R"({"t": "connect", "st": "facebook_connected", "p": {"connect_source": null}})")},
        {[&] { events.dispatch(PlatformEvent::APP_INVOKED_FROM_NOTIFICATION, NotificationOpening{"Coins_Bonus"}); },
         json{{"t", "notifications"}, {"st", "coins_bonus"}}},
    };
    // Created before the triggers run, so that it catches the line logged by the notification
    // case.
    test::LogRecorder log;
    json expected = json::array();
    for (const Case& c : cases) {
        c.trigger();
        // Expectations are gathered in trigger order, because everything is sent and compared as a
        // single batch afterwards.
        if (c.record) expected.push_back(*c.record);
    }
    EXPECT_EQ(sentRecords(), expected);
    // The log line keeps the notification's own spelling, Coins_Bonus, while the record carries it
    // in lower case.
    EXPECT_TRUE(log.contains("NOTIFICATION INVOCATION TRACKED!, Coins_Bonus")) << log.all();
}

}  // namespace
}  // namespace rez

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/IPushService.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/notifications/NotificationsController.hpp"
#include "platform/services/notifications/PushWooshService.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// The device's push service as a test plays it: it records what the game asks and raises its notices only
/// when the test says so.
class ScriptedPushService final : public IPushService {
public:
    EventDispatcher& events() override { return dispatcher; }
    bool supported() const override { return true; }
    void onDeviceReady() override { calls.emplace_back("ready"); }
    void registerForPushes() override { calls.emplace_back("register"); }
    void scheduleLocalNotification(int delaySeconds, const std::string& alert) override {
        calls.push_back("schedule " + std::to_string(delaySeconds) + " " + alert);
    }
    void clearLocalNotifications() override { calls.emplace_back("clear"); }

    void grant(const std::string& token) { dispatcher.dispatch(PushEvent::PERMISSION_GIVEN, PushPermission{token}); }
    void refuse() { dispatcher.dispatch(PushEvent::PERMISSION_REFUSED, PushRefusal{"no"}); }
    void push(const std::string& customData) { dispatcher.dispatch(PushEvent::RECEIVED, PushArrival{customData}); }

    EventDispatcher dispatcher;
    std::vector<std::string> calls;
};

/// The push adapter and the push setting wired with the real back-end client against a scripted back end, and the
/// settings store in a fresh folder, which a case may fill before the container starts.
class NotificationsTest : public test::ApiServiceFixture {
protected:
    NotificationsTest() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = _settings.path();
    }
    ~NotificationsTest() override {
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }

    void addComponents(WiringContainer& container) override {
        container.add("NotificationsService", service);
        container.add("NotificationsController", controller);
        for (const auto* event :
             {&PlatformEvent::APP_INVOKED_FROM_NOTIFICATION, &PlatformEvent::APP_INVOKED_FROM_NOTIFICATION_LAST_EVENT}) {
            events.listen(_heard, *event, [this, name = event->name](const NotificationOpening& opening) {
                heard.push_back(std::string(name) + ":" + opening.u);
            });
        }
    }

    /// A guest login that the back end accepts; each one is a new login, not a reconnect.
    void guestLogin() {
        api.guestLogin("");
        settle();
    }

    /// The "sds" calls the back end was sent, as {dt, enabled}.
    std::vector<json> reports() {
        settle();
        std::vector<json> found;
        for (const json& envelope : backEnd.received("sds")) found.push_back(envelope["d"]);
        return found;
    }

    test::TempFolder _settings;
    ScriptedPushService extension;
    PushWooshService service{&extension};
    NotificationsController controller;
    Owner _heard;
    std::vector<std::string> heard;
};

TEST_F(NotificationsTest, TheDeviceRegistersAtStartAndKeepsTheTokenItIsGiven) {
    EXPECT_EQ(extension.calls, (std::vector<std::string>{"ready", "register"}));
    EXPECT_FALSE(service.enabled());
    EXPECT_EQ(service.token(), std::nullopt);

    extension.grant("device-1");
    EXPECT_TRUE(service.enabled());
    EXPECT_EQ(service.token(), std::optional<std::string>("device-1"));

    test::LogRecorder log;
    extension.refuse();
    EXPECT_FALSE(service.enabled()) << "a refusal turns the service off";
    EXPECT_EQ(service.token(), std::optional<std::string>("device-1")) << "the token stays as it was";
    EXPECT_EQ(log.count("ERROR"), 1U);
    EXPECT_TRUE(log.contains("ON NOTIFICATION PERMISSION_REFUSED_EVENT:"));

    service.notify("Play", "Your bonus is ready", 60, "unused");
    EXPECT_EQ(extension.calls.back(), R"(schedule 60 {"alertAction":"Play","alertBody":"Your bonus is ready","badge":1})");
    service.cancel();
    EXPECT_EQ(extension.calls.back(), "clear");
}

TEST_F(NotificationsTest, EachPushRaisesItsTextTwiceInOrder) {
    struct Case {
        const char* customData;
        const char* text;
    };
    const Case cases[] = {
        {R"({"u":"message_center_requestresponse"})", "message_center_requestresponse"},
        {R"({"u":"coins_bonus","other":1})", "coins_bonus"},
        {R"({"title":"no u"})", ""},
        {R"({"u":7})", ""},
        {"not json", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        heard.clear();
        extension.push(c.customData);
        const std::string text = c.text;
        EXPECT_EQ(heard, (std::vector<std::string>{"app is invoked from notification:" + text,
                                                   "app_invoked_from_notification_last_event:" + text}))
            << c.customData;
    }
}

TEST_F(NotificationsTest, TheBackEndIsToldAtLoginsAndSwitchesOnlyOnceThereIsAToken) {
    // No token yet: neither a login nor a switch reaches the back end, but the switch is stored at once.
    guestLogin();
    events.dispatch(PlatformEvent::TURN_NOTIFICATIONS_OFF);
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(SharedObjectUtil::read(INotificationService::NOTIFICATIONS_ON_KEY), std::optional<json>(false));
    EXPECT_FALSE(controller.notificationsTurnedOn());

    // A token that comes after the login is told at the next login, with the choice as it stands.
    extension.grant("device-1");
    EXPECT_TRUE(reports().empty());
    guestLogin();
    EXPECT_EQ(reports(), (std::vector<json>{{{"dt", "device-1"}, {"enabled", false}}}));

    events.dispatch(PlatformEvent::TURN_NOTIFICATIONS_ON);
    EXPECT_EQ(reports().back(), (json{{"dt", "device-1"}, {"enabled", true}}));
    EXPECT_EQ(SharedObjectUtil::read(INotificationService::NOTIFICATIONS_ON_KEY), std::optional<json>(true));
}

/// The choice as read at the start of a run, from what the settings store holds.
class StoredChoiceTest : public NotificationsTest, public ::testing::WithParamInterface<std::pair<std::optional<json>, bool>> {
protected:
    void SetUp() override {
        if (GetParam().first) SharedObjectUtil::write(INotificationService::NOTIFICATIONS_ON_KEY, *GetParam().first);
        NotificationsTest::SetUp();
    }
};

TEST_P(StoredChoiceTest, TheFirstLoginWithATokenSendsTheStoredChoice) {
    extension.grant("device-1");
    guestLogin();
    EXPECT_EQ(reports(), (std::vector<json>{{{"dt", "device-1"}, {"enabled", GetParam().second}}}));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredChoiceTest,
    ::testing::Values(std::make_pair(std::optional<json>(), true), std::make_pair(std::optional<json>(true), true),
                      std::make_pair(std::optional<json>(false), false), std::make_pair(std::optional<json>("yes"), false),
                      std::make_pair(std::optional<json>(1), false), std::make_pair(std::optional<json>(json::object()), false)));

}  // namespace
}  // namespace rez

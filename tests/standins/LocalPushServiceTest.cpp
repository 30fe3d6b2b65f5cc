/*
 * Checks the local push service: registering for pushes brings a token or a refusal on a later
 * clock turn, and local notifications are held in a list that can be cleared. The token is kept in
 * a store file, so a second service on the same folder stands for the next run of the same
 * install.
 */
#include "standins/LocalPushService.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

/// Hears the service's notices as the game's push adapter does, in order.
struct Notices : Owner {
    explicit Notices(IPushService& push) {
        push.events().listen(*this, PushEvent::PERMISSION_GIVEN,
                             [this](const PushPermission& p) { heard.push_back("token " + p.deviceToken); });
        push.events().listen(*this, PushEvent::PERMISSION_REFUSED, [this](const PushRefusal&) { heard.emplace_back("refused"); });
    }
    std::vector<std::string> heard;
};

/// The service on a desk address where nothing answers: the token and the refusal need no desk.
class LocalPushServiceTest : public ::testing::Test {
protected:
    // Every service made here shares the fixture's clock and store file, which is what lets a
    // second one find the first one's token.
    LocalPushService make() {
        return LocalPushService(clock, transport, folder / "push.store", "http://127.0.0.1:9/api/test-push");
    }

    ManualWallClock clock;
    HttpClient transport;
    test::TempFolder folder;
};

TEST_F(LocalPushServiceTest, TheTokenComesOnALaterTurnAndIsKeptForTheNextRun) {
    std::string first;
    {
        // The inner scope ends the first service and its listener before the second opens the same
        // store, as closing the app would.
        LocalPushService push = make();
        Notices notices(push);
        push.onDeviceReady();
        push.registerForPushes();
        EXPECT_TRUE(notices.heard.empty()) << "never during the call";
        clock.advance(1);
        ASSERT_EQ(notices.heard.size(), 1U);
        ASSERT_TRUE(push.deviceToken());
        first = *push.deviceToken();
        EXPECT_EQ(first.size(), 32U);
        EXPECT_EQ(notices.heard[0], "token " + first);
    }
    LocalPushService again = make();
    Notices notices(again);
    // No token is handed over in advance: the second run must register again and gets the stored
    // one through the same event.
    again.registerForPushes();
    clock.advance(1);
    EXPECT_EQ(notices.heard, (std::vector<std::string>{"token " + first})) << "the same install, the same token";
}

TEST_F(LocalPushServiceTest, ARefusingPlayerGetsNoTokenAndLocalNotificationsCanBeTakenBack) {
    LocalPushService push = make();
    Notices notices(push);
    // Set before registering, since the request is what gets refused.
    push.setRefusing(true);
    push.registerForPushes();
    clock.advance(1);
    EXPECT_EQ(notices.heard, (std::vector<std::string>{"refused"}));
    EXPECT_FALSE(push.deviceToken());

    push.scheduleLocalNotification(90, R"({"alertBody":"back"})");
    ASSERT_EQ(push.localNotifications().size(), 1U);
    // The delay is given in seconds and the due time in milliseconds, so 90 becomes 90,000. The
    // clock does not move between the two lines, which makes the exact comparison possible.
    EXPECT_EQ(push.localNotifications()[0].dueAt, clock.epochMs() + 90'000);
    push.clearLocalNotifications();
    EXPECT_TRUE(push.localNotifications().empty());
}

}  // namespace
}  // namespace rez

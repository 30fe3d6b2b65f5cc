#include "platform/services/socialapi/MobileFacebookService.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/support/ScriptedSocialNetwork.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

namespace rez {
namespace {

using nlohmann::json;

constexpr std::int64_t MINUTE_MS = 60'000;
constexpr std::int64_t HOUR_MS = 60 * MINUTE_MS;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

/// The social-service events as the game's listeners hear them, in order.
struct Heard : Owner {
    explicit Heard(EventDispatcher& events) {
        events.listen(*this, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS,
                      [this](const SocialLogin& login) { names.push_back("success:" + login.source.value_or("none")); });
        events.listen(*this, SocialServiceEvent::SOCIAL_LOGIN_FAILED, [this] { names.push_back("failed"); });
        events.listen(*this, SocialServiceEvent::SOCIAL_LOGIN_CANCELED, [this] { names.push_back("canceled"); });
        events.listen(*this, SocialServiceEvent::SOCIAL_LOGOUT_SUCCESS,
                      [this](const SocialLogout& logout) { names.push_back("logout:" + logout.source.value_or("none")); });
        events.listen(*this, SocialServiceEvent::SENDING_REQUEST_SUCCESS,
                      [this](const SocialDialogResult& result) { names.push_back("sent:" + result.raw); });
        events.listen(*this, SocialServiceEvent::SENDING_REQUEST_FAILED, [this] { names.push_back("not sent"); });
        events.listen(*this, SocialServiceEvent::SOCIAL_PERMISSIONS_UPDATED, [this] { names.push_back("permissions"); });
        events.listen(*this, SocialServiceEvent::SOCIAL_PERMISSIONS_FAILED, [this] { names.push_back("no permissions"); });
    }
    std::vector<std::string> names;
};

/// One graph callback's pages: the data as text ("none" for a failure) and whether it was the last.
struct Pages : Owner {
    GraphCallback callback() {
        return [this](const std::optional<json>& data, bool last) {
            pages.push_back((data ? data->dump() : "none") + (last ? "" : "+"));
        };
    }
    std::vector<std::string> pages;
};

/// The service wired as the game wires it, on a scripted network and a clock of its own.
struct Rig {
    /// Starts the service; without a network, as on a device without the extension.
    void start(bool withNetwork = true) {
        service.emplace(withNetwork ? &network : nullptr, "https://social.example.test/apps/");
        container.add<WallClock>(clock);
        container.add("AppDescriptor", descriptor);
        container.add("SocialService", *service);
        container.start();
    }
    void loggedInFor(std::int64_t left) {
        network.authenticated = true;
        network.expires = clock.epochMs() + left;
    }

    ManualWallClock clock;
    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    AppDescriptorUtil descriptor{AppFolders::programFolder() / AppDescriptorUtil::FILE_NAME};
    test::ScriptedSocialNetwork network;
    Heard heard{events};
    std::optional<MobileFacebookService> service;
};

class MobileFacebookServiceTest : public test::QuietLogTest {
protected:
    Rig r;
};

TEST_F(MobileFacebookServiceTest, StartsWithTheLoginOutcomeByTheTokensTimeLeft) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> left;
        const char* outcome;
    };
    const Case cases[] = {
        {"not logged in", std::nullopt, "failed"},
        {"thirty days left", 30 * DAY_MS, "success:none"},
        {"59 minutes left", 59 * MINUTE_MS, "failed"},
        {"exactly an hour left", HOUR_MS, "failed"},
    };
    for (const Case& c : cases) {
        Rig rig;
        if (c.left) rig.loggedInFor(*c.left);
        rig.start();
        EXPECT_TRUE(rig.service->isInited()) << c.name;
        EXPECT_EQ(rig.heard.names, std::vector<std::string>{c.outcome}) << c.name;
        EXPECT_EQ(rig.network.appId, rig.descriptor.fbAppId()) << c.name;
    }
}

TEST_F(MobileFacebookServiceTest, WithoutTheExtensionItStartsAsAGuestWouldAndDoesNothingElse) {
    r.start(false);
    EXPECT_TRUE(r.service->isInited()) << "start-up waits for an initialised service";
    EXPECT_EQ(r.heard.names, std::vector<std::string>{"failed"});
    EXPECT_FALSE(r.service->isAuthenticated());
    EXPECT_EQ(r.service->accessToken(), std::nullopt);
    EXPECT_TRUE(r.service->tokenExpired());
    r.service->login("loginScreen");
    Pages pages;
    r.service->getNonAppFriends(pages, pages.callback());
    r.service->requestPermissions("publish_actions");
    EXPECT_EQ(r.heard.names.size(), 1u);
    EXPECT_TRUE(pages.pages.empty());
    EXPECT_TRUE(r.network.authentications.empty());

    // A dialog cannot open, and whoever opened it waits for its outcome: it fails, after the call has returned.
    r.service->energyRequestForNonAppUsers(NonAppUsersRequest{"Join!", "", "{'type':'request'}", {"fb-1", "fb-2"}});
    r.service->appInvites("https://app.example.test/invite", "https://app.example.test/logo.png");
    EXPECT_EQ(r.heard.names.size(), 1u);
    r.frames.advanceTime(0.1);
    EXPECT_EQ(r.heard.names, (std::vector<std::string>{"failed", "not sent", "not sent"}));
}

TEST_F(MobileFacebookServiceTest, ExpiryIsMeasuredAtStartAndAtEachLoginOnly) {
    r.loggedInFor(2 * HOUR_MS);
    r.start();
    r.clock.advance(3 * HOUR_MS);
    EXPECT_FALSE(r.service->tokenExpired()) << "still the measure of the start";
    r.network.logIn(r.clock.epochMs() + 30 * MINUTE_MS);
    EXPECT_TRUE(r.service->tokenExpired());
    EXPECT_EQ(r.heard.names, (std::vector<std::string>{"success:none", "failed"}));
}

TEST_F(MobileFacebookServiceTest, LoginsLogoutsAndDialogsRaiseTheirEvents) {
    r.start();
    r.heard.names.clear();
    r.service->login("freeCoins-popup");
    EXPECT_EQ(r.network.authentications, std::vector<std::string>{"public_profile,user_friends,email"});
    r.network.logIn(r.clock.epochMs() + 30 * DAY_MS);
    EXPECT_EQ(r.service->accessToken(), r.network.token);
    r.service->login("loginScreen");
    EXPECT_EQ(r.network.authentications.size(), 1u) << "a second login while logged in asks nothing";

    r.network.dispatcher.dispatch(SocialNetworkEvent::DIALOG_CANCELED);
    r.network.dispatcher.dispatch(SocialNetworkEvent::DIALOG_FINISHED, SocialNetworkReply{R"({"request":"7"})"});
    r.network.dispatcher.dispatch(SocialNetworkEvent::READ_PERMISSION_UPDATED);
    r.network.dispatcher.dispatch(SocialNetworkEvent::PUBLISH_PERMISSION_FAILED, SocialNetworkFailure{"no", "{}"});
    r.service->logout("facebookPopup");
    EXPECT_EQ(r.network.logouts, 1);
    r.network.dispatcher.dispatch(SocialNetworkEvent::LOGGED_OUT);
    r.network.dispatcher.dispatch(SocialNetworkEvent::LOGIN_INVALIDATED);
    EXPECT_EQ(r.network.logouts, 2);
    r.network.dispatcher.dispatch(SocialNetworkEvent::LOGGED_OUT);
    EXPECT_EQ(r.heard.names,
              (std::vector<std::string>{"success:freeCoins-popup", "canceled", "not sent", R"(sent:{"request":"7"})",
                                        "permissions", "no permissions", "logout:facebookPopup", "logout:none"}));

    r.service->energyRequestForNonAppUsers({"Come and play", "Coins", "gift-1", {"11", "12"}});
    ASSERT_EQ(r.network.gameRequests.size(), 1u);
    EXPECT_EQ(r.network.gameRequests[0].to, "11,12");
    EXPECT_EQ(r.network.gameRequests[0].filter, "app_non_users");
    r.service->requestPermissions("user_friends");
    r.service->requestPermissions("publish_actions");
    EXPECT_EQ(r.network.readRequests, std::vector<std::string>{"user_friends"});
    EXPECT_EQ(r.network.publishRequests, std::vector<std::string>{"publish_actions"});
    EXPECT_EQ(r.service->appUrl(), "https://social.example.test/apps/" + r.descriptor.fbAppId());
}

TEST_F(MobileFacebookServiceTest, AFailedLoginLogsTheMessageAloneAndStaysQuietForTheSettingsPanel) {
    r.start();
    test::LogRecorder log;
    // What the network answers beside its message is the player's own, and may hold what no log may show.
    const SocialNetworkFailure failure{"the network said no", R"({"email":"player@example.test","access_token":"t-123"})"};
    for (const char* source : {"loginScreen", "settingsMenu"}) {
        r.heard.names.clear();
        r.service->login(source);
        r.network.dispatcher.dispatch(SocialNetworkEvent::LOGIN_FAILED, failure);
        EXPECT_EQ(r.heard.names,
                  std::string(source) == "settingsMenu" ? std::vector<std::string>{} : std::vector<std::string>{"failed"})
            << source;
    }
    EXPECT_EQ(log.count("ERROR"), 2u) << log.all();
    EXPECT_TRUE(log.contains("the network said no")) << log.all();
    EXPECT_FALSE(log.contains("player@example.test")) << "error lines go to the back end: " << log.all();
}

TEST_F(MobileFacebookServiceTest, GraphRequestsRunOneAtATimePageByPage) {
    r.loggedInFor(30 * DAY_MS);
    r.start();
    Pages friends, permissions, story;
    r.service->getNonAppFriends(friends, friends.callback());
    r.service->getPermissions(
        permissions, [&](const std::optional<json>& data) { permissions.pages.push_back(data ? data->dump() : "none"); });
    r.service->share({"I won", "at the table", "https://pics.example.test/win.png", "https://game.example.test"}, story,
                     story.callback());
    ASSERT_EQ(r.network.graphCalls.size(), 1u) << "one in flight";
    EXPECT_EQ(r.network.graphCalls[0].path, "me/invitable_friends");
    EXPECT_EQ(r.network.graphCalls[0].params, (json{{"limit", 50}}));

    r.network.reply({{"data", {1, 2}}, {"paging", {{"cursors", {{"after", "c1"}}}}}});
    ASSERT_EQ(r.network.graphCalls.size(), 2u);
    EXPECT_EQ(r.network.graphCalls[1].params, (json{{"limit", 50}, {"after", "c1"}})) << "the same request, for the next page";
    r.network.reply({{"data", {3}}});
    EXPECT_EQ(friends.pages, (std::vector<std::string>{"[1,2]+", "[3]"}));

    ASSERT_EQ(r.network.graphCalls.size(), 3u);
    EXPECT_EQ(r.network.graphCalls[2].path, "me/permissions");
    r.network.fail();
    EXPECT_EQ(permissions.pages, std::vector<std::string>{"none"});
    EXPECT_EQ(r.network.graphCalls.size(), 3u) << "the story waits its second";

    r.frames.advanceTime(1.0);
    ASSERT_EQ(r.network.graphCalls.size(), 4u);
    EXPECT_EQ(r.network.graphCalls[3].path, "me/feed");
    EXPECT_EQ(r.network.graphCalls[3].method, "POST");
    EXPECT_EQ(r.network.graphCalls[3].permission, "publish_actions");
    EXPECT_EQ(r.network.graphCalls[3].params["picture"], "https://pics.example.test/win.png");
    r.network.reply({{"id", "post-1"}});
    EXPECT_EQ(story.pages, std::vector<std::string>{"none"}) << "a reply without data gives none";
    EXPECT_FALSE(r.service->requestInFlight());
}

TEST_F(MobileFacebookServiceTest, ABrokenOrLoopingReplyEndsItsRequestAndTheQueueGoesOn) {
    r.loggedInFor(30 * DAY_MS);
    r.start();
    struct Case {
        const char* name;
        std::vector<std::string> replies;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        {"not JSON", {"<html>busy</html>"}, {"none"}},
        {"JSON of no record", {"[1,2]"}, {"none"}},
        {"the same cursor again",
         {R"({"data":[1],"paging":{"cursors":{"after":"a"}}})", R"({"data":[1],"paging":{"cursors":{"after":"a"}}})"},
         {"[1]+", "[1]"}},
        {"an earlier cursor again",
         {R"({"data":[1],"paging":{"cursors":{"after":"a"}}})", R"({"data":[2],"paging":{"cursors":{"after":"b"}}})",
          R"({"data":[3],"paging":{"cursors":{"after":"a"}}})"},
         {"[1]+", "[2]+", "[3]"}},
    };
    for (const Case& c : cases) {
        Pages first, second;
        r.service->getNonAppFriends(first, first.callback());
        r.service->getNonAppFriends(second, second.callback());
        for (const std::string& raw : c.replies) r.network.replyRaw(raw);
        EXPECT_EQ(first.pages, c.pages) << c.name;
        EXPECT_TRUE(r.service->requestInFlight()) << c.name << ": the next request went out";
        EXPECT_EQ(r.network.graphCalls.back().params, (json{{"limit", 50}})) << c.name;
        r.network.reply({{"data", json::array()}});
        EXPECT_EQ(second.pages, std::vector<std::string>{"[]"}) << c.name;
        EXPECT_FALSE(r.service->requestInFlight()) << c.name;
    }
}

TEST_F(MobileFacebookServiceTest, RequestsWhileLoggedOutOrForAnOwnerThatLeftNeverAnswer) {
    r.start();
    Pages dropped;
    r.service->getNonAppFriends(dropped, dropped.callback());
    EXPECT_TRUE(r.network.graphCalls.empty());
    EXPECT_FALSE(r.service->requestInFlight()) << "a dropped request holds nothing back";

    r.network.logIn(r.clock.epochMs() + 30 * DAY_MS);
    Pages kept;
    {
        Pages gone;
        r.service->getNonAppFriends(gone, gone.callback());
    }
    r.service->getNonAppFriends(kept, [&](const std::optional<json>& data, bool last) {
        kept.pages.push_back(data ? data->dump() : "none");
        // Asked from inside the callback: it goes behind what already waits.
        if (kept.pages.size() == 1 && last) r.service->getNonAppFriends(kept, kept.callback());
    });
    Pages third;
    r.service->getNonAppFriends(third, third.callback());
    r.network.reply({{"data", {1}}});
    r.network.reply({{"data", {2}}});
    r.network.reply({{"data", {3}}});
    r.network.reply({{"data", {4}}});
    EXPECT_TRUE(dropped.pages.empty());
    EXPECT_EQ(kept.pages, (std::vector<std::string>{"[2]", "[4]"}));
    EXPECT_EQ(third.pages, std::vector<std::string>{"[3]"});
    EXPECT_EQ(r.network.graphCalls.size(), 4u);
}

TEST_F(MobileFacebookServiceTest, InvitesWaitASecondAndTeardownLetsGoOfTheNetwork) {
    r.start();
    r.service->appInvites("https://game.example.test/invite", "https://pics.example.test/logo.png");
    EXPECT_TRUE(r.network.invites.empty());
    r.frames.advanceTime(1.0);
    EXPECT_EQ(r.network.invites, std::vector<std::string>{"https://game.example.test/invite https://pics.example.test/logo.png"});
    r.service->preDestroy();
    EXPECT_TRUE(r.network.disposed);
    r.heard.names.clear();
    r.network.dispatcher.dispatch(SocialNetworkEvent::LOGGED_OUT);
    EXPECT_TRUE(r.heard.names.empty());
}

}  // namespace
}  // namespace rez

#include "app/controllers/FriendsController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/controllers/PermissionsRequestController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/socialapi/MobileFacebookService.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/ScriptedSocialNetwork.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

constexpr std::int64_t MONTH_MS = 30LL * 24 * 3600 * 1000;

/// Follows the joined list as the message center does.
class FriendsReader final : public Wireable {
public:
    void onFriends(const FriendList& friends) { heard.push_back(friends); }

    Bound<FriendList> friends{this, "FriendsController", &FriendsController::allFriends, &FriendsReader::onFriends};
    std::vector<FriendList> heard;
};

json page(int from, int count) {
    json records = json::array();
    for (int i = from; i < from + count; ++i)
        records.push_back({{"id", "inv-" + std::to_string(i)}, {"name", "Invitable " + std::to_string(i)}});
    return records;
}

/// The friends lists with the real permissions controller and social service on a scripted network, and the real
/// back-end client on a scripted back end.
class FriendsControllerTest : public test::ApiServiceFixture {
protected:
    FriendsControllerTest() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = _settings.path();
    }
    ~FriendsControllerTest() override {
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }

    void addComponents(WiringContainer& container) override {
        container.add("ConfigManager", _config);
        container.add("ApiServiceExt", _apiExt);
        container.add("StatsModel", _stats);
        container.add("AppDescriptor", _descriptor);
        container.add("SocialService", _social);
        container.add("PermissionsController", _permissions);
        container.add("FriendsController", controller);
        container.add(reader);
    }

    /// The network's login reads the permissions; then a second read and the back end's social login come
    /// together, so that the read reaches its readers after the login's fetch: two fetches in one turn.
    void socialLogin(bool friendsGranted) {
        loginAsGuest();
        network.logIn(_clock.epochMs() + MONTH_MS);
        readPermissions(friendsGranted);
        events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
        answerPermissions(friendsGranted);
        events.dispatch(PlatformEvent::SERVICE_LOGIN_SUCCESS, ServerReply{std::make_shared<const json>(json::object())});
        nextFrame();
    }
    void answerPermissions(bool friendsGranted) {
        ASSERT_FALSE(network.graphCalls.empty());
        ASSERT_EQ(network.graphCalls.back().path, "me/permissions");
        network.reply(
            {{"data", json::array({{{"permission", "user_friends"}, {"status", friendsGranted ? "granted" : "declined"}}})}});
    }
    void readPermissions(bool friendsGranted) {
        answerPermissions(friendsGranted);
        nextFrame();
    }
    void appFriends(const json& friends) {
        events.dispatch(AppEvent::APP_FRIENDS_RECEIVED_SUCCESS,
                        ServerReply{std::make_shared<const json>(json{{"d", {{"friends", friends}}}})});
        nextFrame();
    }
    /// Answers the invitable-friends request in flight with one page.
    void invitablePage(const json& records, bool last) {
        json body = {{"data", records}};
        if (!last) body["paging"] = {{"cursors", {{"after", "after-" + records.back()["id"].get<std::string>()}}}};
        network.reply(body);
        nextFrame();
    }
    std::size_t invitableRequests() const {
        std::size_t count = 0;
        for (const auto& call : network.graphCalls)
            count += call.path == "me/invitable_friends" && !call.params.contains("after");
        return count;
    }
    std::size_t gfCalls() {
        settle();
        return backEnd.received("gf").size();
    }

    test::ScriptedSocialNetwork network;
    FriendsController controller;
    FriendsReader reader;

private:
    test::TempFolder _settings;
    AppConfigManager _config{console};
    ServerApiExt _apiExt;
    UserStatsModel _stats;
    AppDescriptorUtil _descriptor{AppFolders::programFolder() / AppDescriptorUtil::FILE_NAME};
    MobileFacebookService _social{&network, "https://social.example.test/apps/"};
    PermissionsRequestController _permissions;
};

TEST_F(FriendsControllerTest, TwoFetchesBeforeTheFirstPageArriveAskTheNetworkOnce) {
    ASSERT_NO_FATAL_FAILURE(socialLogin(true));
    // The back-end login and the permission read each fetch; the invitable friends are asked for once.
    EXPECT_EQ(invitableRequests(), 1U) << "a second request would append every friend twice";
    EXPECT_EQ(gfCalls(), 2U);

    appFriends(json::array({{{"id", "7"}, {"fb_uid", "fb-7"}, {"name", "Mira"}, {"sendIn", 1}, {"requestIn", 7200}}}));
    EXPECT_TRUE(reader.heard.empty() || reader.heard.back().empty()) << "announced only once both lists have answered";
    invitablePage(page(0, 50), false);
    invitablePage(page(50, 50), false);
    invitablePage(page(100, 20), true);
    ASSERT_FALSE(reader.heard.empty());
    const FriendList& all = reader.heard.back();
    ASSERT_EQ(all.size(), 121U);
    EXPECT_TRUE(all[0]->isAppFriend);
    EXPECT_EQ(all[0]->id, std::optional<std::string>("7"));
    EXPECT_EQ(all[0]->timeSinceLastCoinsRequestSeconds, 7200);
    EXPECT_FALSE(all[1]->isAppFriend);
    EXPECT_EQ(all[1]->fb_uid, "inv-0");
    EXPECT_EQ(all[1]->id, std::nullopt);
    EXPECT_EQ(all.back()->fb_uid, "inv-119");
    EXPECT_FALSE(controller.isNonAppFriendsRequestInFlight());

    // With friends kept, the next permission read asks the back end only.
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    ASSERT_NO_FATAL_FAILURE(readPermissions(true));
    EXPECT_EQ(invitableRequests(), 1U);
    appFriends(json::array());
    EXPECT_EQ(reader.heard.back().size(), 120U);
}

TEST_F(FriendsControllerTest, WithoutTheFriendsPermissionNothingIsFetched) {
    ASSERT_NO_FATAL_FAILURE(socialLogin(false));
    EXPECT_EQ(invitableRequests(), 0U);
    EXPECT_EQ(gfCalls(), 0U);
    EXPECT_TRUE(reader.heard.empty() || reader.heard.back().empty());
}

}  // namespace
}  // namespace rez

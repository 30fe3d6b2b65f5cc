#include "app/controllers/FriendsController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/controllers/SocialRig.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"

namespace rez {
namespace {

using nlohmann::json;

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

/// The friends lists among the real social side.
class FriendsControllerTest : public test::SocialRig {
protected:
    void addSocialComponents(WiringContainer& wiring) override {
        wiring.add("FriendsController", controller);
        wiring.add(reader);
    }

    /// The network's login reads the permissions; then a second read and the back end's social login come
    /// together, so that the read reaches its readers after the login's fetch: two fetches in one turn.
    void socialLogin(bool friendsGranted) {
        loginAsGuest();
        network.logIn(_clock.epochMs() + MONTH_MS);
        readPermissions(friendsGranted);
        events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
        answerFriends(friendsGranted);
        events.dispatch(PlatformEvent::SERVICE_LOGIN_SUCCESS, ServerReply{std::make_shared<const json>(json::object())});
        nextFrame();
    }
    void answerFriends(bool friendsGranted) {
        answerPermissions(granted({"user_friends"}, friendsGranted ? "granted" : "declined"));
    }
    void readPermissions(bool friendsGranted) {
        answerFriends(friendsGranted);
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

    FriendsController controller;
    FriendsReader reader;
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

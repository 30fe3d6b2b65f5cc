/*
 * Checks how the friends, email and publish permissions are read from the social network, and when
 * a won match leads to a request to publish. The fixture gives the controller a user, a level and
 * match results through the same events and replies the game uses, while the network side records
 * requests and is answered by hand. The number of requests and the last level are stored under
 * keys that end in the user's id, so the tests can prepare a past for a user and check what is
 * left behind. A reader bound to the friends permission shows what the controller hands on.
 */
#include "app/controllers/PermissionsRequestController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/SocialRig.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez {
namespace {

using nlohmann::json;
using Thresholds = std::array<std::int32_t, PermissionsRequestController::MAX_TRIES_NUM>;

/// Follows the friends permission as the friends lists do.
class FriendsReader final : public Wireable {
public:
    void onFriends(bool granted) { heard.push_back(granted); }

    // The reader hears the starting value as well as later ones, which is why its list begins with
    // false before any login.
    Bound<bool> friends{this, "PermissionsController", &PermissionsRequestController::friendsPermissionGranted,
                        &FriendsReader::onFriends};
    std::vector<bool> heard;
};

/// The controller among the real social side.
class PermissionsRequestControllerTest : public test::SocialRig {
protected:
    void addSocialComponents(WiringContainer& wiring) override {
        wiring.add(friendsReader);
        events.listen(_heard, PlatformEvent::PUBLISH_PERMISSION_GRANTED, [this] { ++publishGrantedEvents; });
    }

    void user(const std::string& uid) {
        const json d{{"uid", uid}, {"s", "s-1"}, {"config", {{"features", json::array()}, {"game_actions", json::array()}}}};
        config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", d}})}, AppConfigManager::Login::Service);
        // The frame lets the new user be taken in before the caller checks anything.
        nextFrame();
    }
    void level(int value) {
        events.dispatch(PlatformEvent::USER_STATS_SUCCESS,
                        ServerReply{std::make_shared<const json>(json{{"d", {{"xp", 100 * value}, {"lvl", value}}}})});
    }
    // A result is carried by the options. MatchEndData without them, as one test below sends it,
    // stands for an end with no result and must not count as a win.
    void matchEnded(bool won) {
        auto options = std::make_shared<MatchEndOptions>();
        options->isWin = won;
        events.dispatch(AnimationEvent::REMATCH_SCENE_READY, MatchEndData(options));
    }
    static std::optional<json> stored(const std::string& key) { return SharedObjectUtil::read(key); }

    PermissionsRequestController& controller = permissions;
    FriendsReader friendsReader;
    int publishGrantedEvents = 0;

private:
    Owner _heard;
};

TEST_F(PermissionsRequestControllerTest, TheThreeLevelStepsStartFromWhatWasStoredForTheUser) {
    struct Case {
        const char* uid;
        std::optional<int> storedLevel;
        std::optional<int> storedTries;
        int level;
        Thresholds thresholds;
    };
    // The steps are two levels apart and start at the current level, as 5, 7, 9 for a new install
    // at level 5. The exception is a new user at level 1, who starts at 3; one already known from
    // level 1 and now at 2 starts at 2.
    const Case cases[] = {
        {"new-at-1", std::nullopt, std::nullopt, 1, {3, 5, 7}},
        {"new-install-at-5", std::nullopt, std::nullopt, 5, {5, 7, 9}},
        {"one-try-at-10", 8, 1, 10, {10, 12, 14}},
        {"known-at-2", 1, 0, 2, {2, 4, 6}},
    };
    for (const Case& c : cases) {
        if (c.storedLevel) SharedObjectUtil::write(std::string("permReqLastLevelNum") + c.uid, *c.storedLevel);
        if (c.storedTries) SharedObjectUtil::write(std::string("permReqNum") + c.uid, *c.storedTries);
        // The level is sent before the user, so it is known when the user's stored values are read
        // and the steps are worked out.
        level(c.level);
        user(c.uid);
        EXPECT_EQ(controller.thresholds(), c.thresholds) << c.uid;
        EXPECT_EQ(controller.triesNum(), c.storedTries.value_or(0)) << c.uid;
        // The stored level is replaced by the current one: 8 becomes 10 for the third user.
        EXPECT_EQ(stored(std::string("permReqLastLevelNum") + c.uid), json(c.level)) << c.uid;
    }
}

TEST_F(PermissionsRequestControllerTest, WonMatchesAskAtEachStepAtMostThreeTimes) {
    level(1);
    user("u1");
    networkLogin(granted({"public_profile", "user_friends"}));
    // The level must come first, since the win is judged against the level known at that moment.
    const auto winAt = [this](int value) {
        level(value);
        matchEnded(true);
    };
    // A new user at level 1 has the steps 3, 5 and 7. The win at 2 is too early, those at 3, 5 and
    // 7 ask once each, and the one at 20 finds all three requests used up.
    winAt(2);
    EXPECT_TRUE(network.publishRequests.empty()) << "below the first step";
    winAt(3);
    EXPECT_EQ(network.publishRequests.size(), 1u);
    EXPECT_EQ(stored("permReqNumu1"), json(1));
    matchEnded(false);
    events.dispatch(AnimationEvent::REMATCH_SCENE_READY, MatchEndData());
    winAt(4);
    EXPECT_EQ(network.publishRequests.size(), 1u) << "a loss, no result, or a win below the next step never asks";
    winAt(5);
    winAt(7);
    winAt(20);
    EXPECT_EQ(network.publishRequests, (std::vector<std::string>(3, "publish_actions")));
    EXPECT_EQ(stored("permReqNumu1"), json(3));
}

TEST_F(PermissionsRequestControllerTest, ARequestCountOutOfRangeInTheStoreCountsAsTheNearestOne) {
    // The settings file is the device's: a count below nothing is no request yet, one past three is the end.
    SharedObjectUtil::write("permReqNumlow", -1);
    // The value does not fit in 32 bits, so this covers reading an oversized number as well as
    // limiting it to three.
    SharedObjectUtil::write("permReqNumhigh", 5'000'000'000LL);
    level(3);
    user("low");
    EXPECT_EQ(controller.triesNum(), 0);
    networkLogin(granted({"user_friends"}));
    matchEnded(true);
    EXPECT_EQ(network.publishRequests.size(), 1u) << "the first step asks";
    EXPECT_EQ(stored("permReqNumlow"), json(1));

    user("high");
    EXPECT_EQ(controller.triesNum(), PermissionsRequestController::MAX_TRIES_NUM);
    // Level 30 lies above every step this user can have, so only the used-up count can hold back
    // the request.
    level(30);
    matchEnded(true);
    EXPECT_EQ(network.publishRequests.size(), 1u);
}

TEST_F(PermissionsRequestControllerTest, APublishPermissionReadAsGrantedEndsTheAskingForGood) {
    level(4);
    user("u2");
    networkLogin(granted({"user_friends", "publish_actions"}));
    EXPECT_TRUE(controller.publishGranted());
    EXPECT_EQ(publishGrantedEvents, 1);
    // The count is stored at its maximum although nothing was asked, so the end of the asking
    // outlives this session.
    EXPECT_EQ(stored("permReqNumu2"), json(PermissionsRequestController::MAX_TRIES_NUM));
    matchEnded(true);
    // A direct request is held back as well, not only the one after a won match.
    controller.requestSharingPermission();
    EXPECT_TRUE(network.publishRequests.empty());
}

TEST_F(PermissionsRequestControllerTest, EachReadTellsTheWholeStateAndALogoutForgetsIt) {
    level(1);
    user("u3");
    networkLogin(granted({"user_friends", "email"}));
    EXPECT_TRUE(controller.friendsPermissionGranted());
    EXPECT_TRUE(controller.emailPermissionGranted());

    // Back in the lobby: the player took the friends permission away on the network meanwhile.
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    // An entry is listed here with the status "declined", so its presence alone must not count as
    // a grant.
    answerPermissions(json::array(
        {{{"permission", "email"}, {"status", "granted"}}, {{"permission", "user_friends"}, {"status", "declined"}}}));
    EXPECT_FALSE(controller.friendsPermissionGranted());
    EXPECT_TRUE(controller.emailPermissionGranted());

    // A read that failed changes nothing.
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    network.fail();
    EXPECT_TRUE(controller.emailPermissionGranted());

    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    answerPermissions(granted({"user_friends", "publish_actions"}));
    ASSERT_TRUE(controller.friendsPermissionGranted());
    ASSERT_TRUE(controller.publishGranted());
    // The network must already report nobody logged in when the event is handled, as it would
    // after a real logout.
    network.authenticated = false;
    network.dispatcher.dispatch(SocialNetworkEvent::LOGGED_OUT);
    EXPECT_FALSE(controller.friendsPermissionGranted()) << "the next account does not inherit them";
    EXPECT_FALSE(controller.emailPermissionGranted());
    EXPECT_FALSE(controller.publishGranted());

    // Every later login and logout is heard again.
    const std::size_t reads = network.graphCalls.size();
    networkLogin(granted({"user_friends"}));
    EXPECT_EQ(network.graphCalls.size(), reads + 1);
    EXPECT_TRUE(controller.friendsPermissionGranted());
    network.dispatcher.dispatch(SocialNetworkEvent::LOGGED_OUT);
    EXPECT_FALSE(controller.friendsPermissionGranted());
    networkLogin(json::array());
    EXPECT_EQ(network.graphCalls.size(), reads + 2);
}

TEST_F(PermissionsRequestControllerTest, PermissionChangesAreReadBackAndEveryReadReachesTheReaders) {
    level(1);
    user("u5");
    networkLogin(granted({"user_friends"}));
    nextFrame();
    EXPECT_EQ(friendsReader.heard, (std::vector<bool>{false, true}));

    // A read that finds nothing new is handed on all the same.
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    // The answer equals the known state, yet the reader must hear true a second time. Passing on
    // only changed values would leave the list at two entries.
    answerPermissions(granted({"user_friends"}));
    nextFrame();
    EXPECT_EQ(friendsReader.heard, (std::vector<bool>{false, true, true}));

    controller.requestSharingPermission();
    EXPECT_EQ(network.publishRequests, std::vector<std::string>{"publish_actions"});
    const std::size_t reads = network.graphCalls.size();
    // The network's event says only that something changed. The grant takes effect once the new
    // read is answered.
    network.dispatcher.dispatch(SocialNetworkEvent::PUBLISH_PERMISSION_UPDATED);
    ASSERT_EQ(network.graphCalls.size(), reads + 1) << "a changed permission is read again";
    answerPermissions(granted({"user_friends", "publish_actions"}));
    EXPECT_TRUE(controller.publishGranted());

    network.authenticated = false;
    network.dispatcher.dispatch(SocialNetworkEvent::LOGGED_OUT);
    // The event that would cause a read comes after the logout, so the number of calls must stay
    // where the previous read left it.
    network.dispatcher.dispatch(SocialNetworkEvent::READ_PERMISSION_UPDATED);
    EXPECT_EQ(network.graphCalls.size(), reads + 1) << "nothing is read for nobody";
    nextFrame();
    EXPECT_EQ(friendsReader.heard.back(), false);
}

}  // namespace
}  // namespace rez

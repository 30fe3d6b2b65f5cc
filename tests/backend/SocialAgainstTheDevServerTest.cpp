/*
 * Drives the social login from the tap on the network's sheet to a session on the development
 * server. The social service gets a token from a local network that signs with
 * SOCIAL_TOKEN_SECRET, and the API client trades that token for a session. The test then repeats
 * the exchange with a second network holding another secret and expects a 401. Sheets are worked
 * through real touches on a shared stage, so a login sheet has to be open before tap is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/DevBackEndFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/services/socialapi/MobileFacebookService.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "standins/LocalSocialNetwork.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

/// The social service on the local social network, logging in to the development server with its tokens.
class SocialAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add("AppDescriptor", _descriptor);
        container.add("SocialService", _social);
    }
    // The fixture is torn down first and the pool drained after it, so objects released during the
    // teardown are let go here too and do not linger into the next test.
    void TearDown() override {
        DevBackEndFixture::TearDown();
        ReleasePool::drain();
    }

    void tap(const std::string& label) {
        ASSERT_NE(_network.sheet(), nullptr);
        // Bounds are taken in the stage's coordinates because processTouch is given stage points;
        // a button at x 100 with width 80 is touched at x 140.
        const Rect area = _network.sheet()->button(label)->bounds(_stage.get());
        const Point middle{area.x + area.width / 2, area.y + area.height / 2};
        _stage->processTouch(1, TouchPhase::Began, middle, 1);
        _stage->processTouch(1, TouchPhase::Ended, middle, 2);
    }
    // ASSERT macros need a void function, so this one uses EXPECT and carries on; without login
    // info it returns an empty id, which the caller has to check.
    std::string serverLogin(const std::string& token) {
        api.facebookLogin(token);
        EXPECT_TRUE(pumpUntil([this] { return api.sessionID().has_value(); }));
        settle();
        return api.loginInfo() ? api.loginInfo()->userId() : std::string();
    }

    test::TempFolder _folder;
    Random _random{11};
    // Members are built in this order and destroyed in reverse: the network takes a reference to
    // the stage, and the service a pointer to the network, so neither may move above what it uses.
    std::shared_ptr<Stage> _stage = std::make_shared<Stage>(960, 540);
    LocalSocialNetwork _network{_clock, _random, *_stage, 960, 540, _folder / "social.store", SOCIAL_TOKEN_SECRET};
    AppDescriptorUtil _descriptor{AppFolders::programFolder() / AppDescriptorUtil::FILE_NAME};
    MobileFacebookService _social{&_network, "https://social.example.test/apps/"};
};

TEST_F(SocialAgainstTheDevServerTest, TheStandInsLoginOpensASocialSessionAndAForgeryDoesNot) {
    _social.login("loginScreen");
    tap(LocalSocialNetwork::LOG_IN);
    ASSERT_TRUE(_social.isAuthenticated());
    ASSERT_FALSE(_social.tokenExpired());
    const std::string uid = serverLogin(*_social.accessToken());
    ASSERT_FALSE(uid.empty());
    EXPECT_TRUE(_books.hasSocialAccount(std::stoll(uid)));

    // Another network's token, signed with a secret the server does not share, opens nothing.
    test::TempFolder elsewhere;
    LocalSocialNetwork forger{_clock, _random, *_stage, 960, 540, elsewhere / "social.store", "a-secret-the-server-never-shared"};
    forger.init("100000000000001");
    forger.authenticate("public_profile");
    const Rect area = forger.sheet()->button(LocalSocialNetwork::LOG_IN)->bounds(_stage.get());
    // The press and the release hit the same point, 4 units in from the button's corner, under a
    // touch id other than the one tap uses.
    _stage->processTouch(2, TouchPhase::Began, {area.x + 4, area.y + 4}, 3);
    _stage->processTouch(2, TouchPhase::Ended, {area.x + 4, area.y + 4}, 4);
    ASSERT_TRUE(forger.accessToken());
    int status = 0;
    // Posting directly keeps the API client and its open session out of the exchange and gives
    // access to the status.
    post({{"m", "fbl"}, {"v", "1.0.0"}, {"d", {{"t", *forger.accessToken()}, {"gt", nullptr}, {"cid", "c"}}}}, &status);
    EXPECT_EQ(status, 401);
}

}  // namespace
}  // namespace rez

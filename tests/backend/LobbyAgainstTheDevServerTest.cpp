/*
 * Drives the lobby controller through whole logins, as guest and as social player, with the
 * server's replies deciding which lobby opens. Each step starts a login, runs replies and frames
 * until all is quiet, and then takes the events heard since the last step. One test carries a
 * guest's account over to a social login and raises its level on the books in between. The other
 * makes the login or the statistics call fail in several ways and checks that the controller is
 * free for the next attempt each time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/controllers/LobbyController.hpp"
#include "app/controllers/LobbyFakes.hpp"
#include "app/models/UserStatsModel.hpp"
#include "backend/DevBackEndFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/socialapi/MobileFacebookService.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "standins/LocalSocialNetwork.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using test::LOBBY_CHOSEN;
using test::LOGIN_FAILED;

/// The lobby controller with the game's configuration, player model and social service on the local social
/// network, logging in to the development server, whose "tournaments" feature opens the tournament lobby at
/// level 3 and keeps the one-against-one lobby as home.
class LobbyAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override {
        views.fill();
        container.add("AppDescriptor", _descriptor);
        container.add("SocialService", _social);
        container.add("ConfigManager", _config);
        container.add("ApiServiceExt", _apiExt);
        container.add("StatsModel", _stats);
        container.add("ViewsProvider", views);
        container.add("LobbyController", lobby);
    }
    void TearDown() override {
        // The base teardown comes first, so that whatever it hands to the pool is drained too,
        // while this fixture's own members, the stage among them, still exist.
        DevBackEndFixture::TearDown();
        ReleasePool::drain();
    }

    /// Replies and frames until nothing is on its way and no bound value waits.
    void run() {
        // Each check first runs a frame, because bound values wait for one. A reply can change
        // bound values and their listeners can send new calls, so both must be quiet in the same
        // check.
        ASSERT_TRUE(pumpUntil([this] {
            nextFrame();
            return !transport->busy() && !container.bindings().hasPending();
        }));
    }
    /// Logs in on the stand-in's sheet, as a player would.
    void socialSession() {
        _social.login("loginScreen");
        ASSERT_NE(_network.sheet(), nullptr);
        const Rect area = _network.sheet()->button(LocalSocialNetwork::LOG_IN)->bounds(_stage.get());
        // Half the size added to the corner: a button at x 400 with a width of 160 is touched at
        // 480.
        const Point middle{area.x + area.width / 2, area.y + area.height / 2};
        // Beginning and end share the touch id and the point, so together they make a tap on the
        // button and not a drag.
        _stage->processTouch(1, TouchPhase::Began, middle, 1);
        _stage->processTouch(1, TouchPhase::Ended, middle, 2);
        ASSERT_TRUE(_social.isAuthenticated());
    }
    // Empty until a login has succeeded, so callers check it before turning it into a number.
    std::string uid() const { return api.loginInfo() ? api.loginInfo()->userId() : std::string(); }

    test::FakeViews views;
    LobbyController lobby;
    test::LobbyEvents heard{events};

private:
    test::TempFolder _folder;
    Random _random{7};
    std::shared_ptr<Stage> _stage = std::make_shared<Stage>(960, 540);
    // Takes references to the random source and the stage and a path in the folder, so those three
    // must stay declared above it, and the social service that points to it below.
    LocalSocialNetwork _network{_clock, _random, *_stage, 960, 540, _folder / "social.store", SOCIAL_TOKEN_SECRET};
    AppDescriptorUtil _descriptor{AppFolders::programFolder() / AppDescriptorUtil::FILE_NAME};
    MobileFacebookService _social{&_network, "https://social.example.test/apps/"};
    AppConfigManager _config{console};
    ServerApiExt _apiExt;
    UserStatsModel _stats;
};

TEST_F(LobbyAgainstTheDevServerTest, AGuestAndThenTheSocialLoginThatTakesItsAccountEachReachTheLobby) {
    // Discards what was heard during the wiring, so the next take holds this login's events alone.
    heard.take();
    lobby.guestServiceLogin();
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_EQ(heard.take(), LOBBY_CHOSEN);
    EXPECT_EQ(lobby.currentLobbyScreen(), &test::ONE_VS_ONE);
    EXPECT_FALSE(lobby.isTournamentLobbyAvailable()) << "a new player is below level 3";
    const std::string guest = uid();
    ASSERT_FALSE(guest.empty());

    // The player has reached level 3 on the books; the social login moves the guest's account to it.
    devserver::Books::Player player = _books.player(std::stoll(guest));
    // This changes a copy of the player; only savePlayer puts it on the books. It has to happen
    // before the social login, whose statistics bring the new level to the client.
    player.xp = 250;
    _books.savePlayer(player);
    ASSERT_NO_FATAL_FAILURE(socialSession());
    lobby.facebookServiceLogin();
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_EQ(heard.take(), LOBBY_CHOSEN);
    // The same id as before shows that the social login took over the guest's account instead of
    // opening a second one.
    EXPECT_EQ(uid(), guest);
    EXPECT_TRUE(_books.hasSocialAccount(std::stoll(guest)));
    EXPECT_TRUE(lobby.isTournamentLobbyAvailable());
    EXPECT_EQ(lobby.currentLobbyScreen(), &test::ONE_VS_ONE) << "the one-against-one lobby is home";
    lobby.switchToTournament();
    EXPECT_EQ(lobby.currentLobbyScreen(), &test::TOURNAMENT);
    // The event that reports loaded assets follows the current lobby, so it changes with the
    // switch.
    EXPECT_EQ(lobby.lobbyAssetsSuccessCarrier().name, "lobby_tournament_screen_assets_loaded");
}

TEST_F(LobbyAgainstTheDevServerTest, AFailingServerNeverLeavesALoginPending) {
    heard.take();
    struct Case {
        const char* name;
        nlohmann::json fault;
    };
    // The first two faults hit the login call itself; the other three let the login through and
    // spoil the statistics that follow, so a login counts as complete only once both have arrived.
    // No fault is switched off between rounds: the later logins rely on each having been used up
    // by its round.
    for (const Case& c : {Case{"the login refused", {{"status", 503}, {"method", "gstl"}}},
                          Case{"the login answered with garbage", {{"garbage", true}, {"method", "gstl"}}},
                          Case{"the statistics refused", {{"status", 500}, {"method", "gus"}}},
                          Case{"the statistics answered with garbage", {{"garbage", "empty"}, {"method", "gus"}}},
                          Case{"the statistics of the wrong shape", {{"garbage", "wrong_shape"}, {"method", "gus"}}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(admin(c.fault), 200);
        lobby.guestServiceLogin();
        ASSERT_NO_FATAL_FAILURE(run());
        EXPECT_EQ(heard.take(false), LOGIN_FAILED);
        // Checked in every round, since the next one logs in through the same controller.
        EXPECT_FALSE(lobby.isLoginPending());
    }

    // A social login without a social session is refused by the server, and frees the next login as well.
    lobby.facebookServiceLogin();
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_EQ(heard.take(false), LOGIN_FAILED);
    EXPECT_FALSE(lobby.isLoginPending());

    // After six failed logins in a row, an undisturbed one still has to reach the lobby.
    lobby.guestServiceLogin();
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_EQ(heard.take(), LOBBY_CHOSEN);
}

}  // namespace
}  // namespace rez

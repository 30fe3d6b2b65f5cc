/*
 * Takes the choice of the lobby through the real back-end client against scripted replies: a login
 * reply brings the feature list, the statistics reply after it brings the level, and both together
 * decide which lobby is current. A test scripts its replies first, then asks for the login, then
 * calls run, which pumps until calls and bound values have come to rest. The lobby events gather
 * in heard, and taking them empties it, so that a check sees just what happened since the last
 * one.
 */
#include "app/controllers/LobbyController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "app/controllers/LobbyFakes.hpp"
#include "app/models/UserStatsModel.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/support/ApiServiceFixture.hpp"

namespace rez {
namespace {

using nlohmann::json;
using namespace test;

/// A social session with a token, or none.
class FakeSocial final : public Wireable, public ILoginService {
public:
    bool isInited() const override { return true; }
    bool isAuthenticated() const override { return token.has_value(); }
    std::optional<std::string> accessToken() const override { return token; }
    bool tokenExpired() const override { return false; }
    void login(const std::string&) override {}
    void logout(const std::optional<std::string>&) override {}
    void getPermissions(const Owner&, PermissionsCallback) override {}
    void requestPermissions(const std::string&) override {}

    // The one field answers both questions about the session: emptied, it means no token and not
    // authenticated.
    std::optional<std::string> token = "social-token";
};

// One entry for a login reply's feature list. The settings are handed in whole, so that a case can
// leave out a single key.
json tournaments(bool enabled, json settings) {
    return {{"id", "tournaments"}, {"enabled", enabled}, {"settings", std::move(settings)}};
}

/// The controller with the real back-end client on a scripted back end, the real configuration and player model,
/// a social session and a screen catalogue of its own.
class LobbyControllerTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override {
        // The screen classes have to be there before the components start, because the controller
        // checks the lobby at once. The fixture at the end of the file turns this off to take the
        // other order.
        if (viewsFilledAtStart) views.fill();
        container.add("ConfigManager", _config);
        container.add("ApiServiceExt", _apiExt);
        container.add("StatsModel", stats);
        container.add("SocialService", social);
        container.add("ViewsProvider", views);
        container.add("LobbyController", lobby);
    }
    void SetUp() override {
        ApiServiceFixture::SetUp();
        settle();
        // Drops what the start itself raised, so that each test begins with an empty record.
        heard.take();
    }

    /// The next login reply carries this feature list (none: no "tournaments" at all); the statistics after it this level.
    void scriptLogin(const std::string& method, std::optional<json> feature, int level) {
        // Another feature is in the list in any case, so "no tournaments" means a list without
        // that entry and not an empty one.
        json features = json::array({{{"id", "general"}, {"enabled", true}}});
        if (feature) features.push_back(*feature);
        const json d{{"uid", "42"},
                     {"s", "s-" + method},
                     {"secret", "secret"},
                     {"token", "guest-token"},
                     {"config", {{"features", features}, {"game_actions", json::array()}}}};
        backEnd.script(method, {200, json{{"d", d}}.dump()});
        // A login that succeeds is followed by a call for the statistics, so its reply has to be
        // scripted along with the login's.
        scriptLevel(level);
    }
    void scriptLevel(int level) { backEnd.script("gus", {200, json{{"d", {{"xp", 100 * level}, {"lvl", level}}}}.dump()}); }
    /// Replies and frames until nothing is on its way and no bound value waits.
    void run() {
        // Both conditions are needed: a reply can set a bound value that is delivered in a later
        // frame, and that delivery can start another call. A failed wait leaves this function but
        // not the test that called it.
        ASSERT_TRUE(pumpUntil([this] {
            nextFrame();
            return !transport->busy() && !container.bindings().hasPending();
        }));
    }
    void level(int value) {
        // Has the same shape as the scripted statistics reply but comes as an event, so a level
        // can change without a login or a call.
        events.dispatch(PlatformEvent::USER_STATS_SUCCESS,
                        ServerReply{std::make_shared<const json>(json{{"d", {{"xp", 100 * value}, {"lvl", value}}}})});
        nextFrame();
    }

    bool viewsFilledAtStart = true;
    FakeViews views;
    FakeSocial social;
    UserStatsModel stats;
    LobbyController lobby;
    LobbyEvents heard{events};

private:
    AppConfigManager _config{console};
    ServerApiExt _apiExt;
};

struct FeatureCase {
    const char* name;
    std::optional<json> feature;
    int level;
    const ViewClass* lobby;
    bool available;
    // Tells whether the lobby that was chosen is also the home lobby. The two part when the home
    // lobby is the tournament one and the player's level is too low for it.
    bool home;
};

class LobbyChoiceTest : public LobbyControllerTest, public ::testing::WithParamInterface<FeatureCase> {};

// Checks the choice after a guest login and then the three switches in turn, each from where the
// last one left off. For "HomeBelowTheLevel", level 2 against a minimum of 3 gives the
// one-against-one lobby, which is not home; the home button asks for it again, and the switch to
// the tournament does nothing.
TEST_P(LobbyChoiceTest, AGuestLoginEndsInTheLobbyThatTheFeatureAndTheLevelChoose) {
    const FeatureCase& c = GetParam();
    EXPECT_EQ(lobby.currentLobbyScreen(), &ONE_VS_ONE) << "the check at start, before any configuration";
    scriptLogin("gstl", c.feature, c.level);
    lobby.guestServiceLogin();
    EXPECT_TRUE(lobby.isLoginPending());
    run();

    EXPECT_EQ(heard.take(), LOBBY_CHOSEN);
    EXPECT_FALSE(lobby.isLoginPending());
    EXPECT_EQ(lobby.currentLobbyScreen(), c.lobby);
    EXPECT_EQ(lobby.isTournamentLobbyAvailable(), c.available);
    EXPECT_EQ(lobby.isCurrentLobbyHome(), c.home);
    // The name of the success and failure events follows the chosen lobby, so whoever loads the
    // files must ask for the carriers anew after a switch.
    const bool tournament = c.lobby == &TOURNAMENT;
    EXPECT_EQ(lobby.lobbyAssetsSuccessCarrier().name,
              tournament ? "lobby_tournament_screen_assets_loaded" : "lobby screen assets loaded");
    EXPECT_EQ(lobby.lobbyAssetsFailCarrier().name,
              tournament ? "lobby_tournament_screen_assets_failed" : "lobby screen assets failed");

    // The home button always asks for a lobby; it only moves to a home lobby that the player may use.
    lobby.switchToHomeLobby();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"switch_lobby"});
    EXPECT_EQ(lobby.currentLobbyScreen(), c.lobby);

    // A switch to a lobby that is not available is dropped altogether: no event, and the current
    // lobby stays.
    lobby.switchToTournament();
    EXPECT_EQ(heard.take(), c.available ? std::vector<std::string>{"switch_lobby"} : std::vector<std::string>{});
    EXPECT_EQ(lobby.currentLobbyScreen(), c.available ? &TOURNAMENT : c.lobby);
    lobby.switchToOneVsOne();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"switch_lobby"});
    EXPECT_EQ(lobby.currentLobbyScreen(), &ONE_VS_ONE);
    EXPECT_EQ(lobby.lobbyAssetsSuccessCarrier().name, "lobby screen assets loaded");
}

// "HomeAtTheLevel" and "HomeBelowTheLevel" mark the border: the minimum itself, 3, is enough and 2
// is not. A missing minimum lets level 0 in. Without the home setting the tournament lobby is
// available, yet the one-against-one lobby stays both home and first choice.
INSTANTIATE_TEST_SUITE_P(
    Features, LobbyChoiceTest,
    ::testing::Values(FeatureCase{"Missing", std::nullopt, 40, &ONE_VS_ONE, false, true},
                      FeatureCase{"Disabled", tournaments(false, {{"min_level", 0}, {"is_deault_lobby", true}}), 40, &ONE_VS_ONE,
                                  false, true},
                      FeatureCase{"HomeAtTheLevel", tournaments(true, {{"min_level", 3}, {"is_deault_lobby", true}}), 3,
                                  &TOURNAMENT, true, true},
                      FeatureCase{"HomeBelowTheLevel", tournaments(true, {{"min_level", 3}, {"is_deault_lobby", true}}), 2,
                                  &ONE_VS_ONE, false, false},
                      FeatureCase{"NoMinimumLevel", tournaments(true, {{"is_deault_lobby", true}}), 0, &TOURNAMENT, true, true},
                      FeatureCase{"NotHome", tournaments(true, {{"min_level", 3}}), 9, &ONE_VS_ONE, true, true},
                      FeatureCase{"NoSettings", json{{"id", "tournaments"}, {"enabled", true}}, 0, &ONE_VS_ONE, true, true}),
    [](const ::testing::TestParamInfo<FeatureCase>& info) { return std::string(info.param.name); });

TEST_F(LobbyControllerTest, ASocialLoginSendsTheSocialTokenWithTheStoredGuestToken) {
    // The guest login comes first because its reply hands out the guest token that the social
    // login has to send along.
    scriptLogin("gstl", tournaments(true, {{"min_level", 1}, {"is_deault_lobby", true}}), 1);
    lobby.guestServiceLogin();
    run();
    heard.take();

    // Level 4 tells the two replies apart: it would pass the first reply's minimum of 1 but fails
    // the second one's 5.
    scriptLogin("fbl", tournaments(true, {{"min_level", 5}, {"is_deault_lobby", true}}), 4);
    lobby.facebookServiceLogin();
    run();
    const std::vector<json> logins = backEnd.received("fbl");
    ASSERT_EQ(logins.size(), 1U);
    EXPECT_EQ(logins[0]["d"]["t"], "social-token");
    EXPECT_EQ(logins[0]["d"]["gt"], "guest-token") << "the guest's account moves to the social login";
    EXPECT_EQ(heard.take(), LOBBY_CHOSEN);
    EXPECT_EQ(lobby.currentLobbyScreen(), &ONE_VS_ONE) << "the new reply's minimum level counts";
}

TEST_F(LobbyControllerTest, OneLoginAtATimeAndAnyFailureFreesTheNext) {
    // A handler that registered before the join hears the failure first; its new request finds the login still pending.
    Owner retrier;
    events.listen(retrier, PlatformEvent::GUEST_LOGIN_FAILED, [this] { lobby.guestServiceLogin(); });

    // The reply is held back; every request meanwhile is dropped without a call or an event. It then comes
    // without the user's data, which fails the login.
    ScriptedReply held;
    held.held = true;
    backEnd.script("fbl", held);
    lobby.facebookServiceLogin();
    // Waits for the call to reach the back end instead of using run, which would not come to rest
    // while the reply is held back.
    ASSERT_TRUE(pumpUntil([this] { return backEnd.received("fbl").size() == 1; }));
    lobby.guestServiceLogin();
    lobby.facebookServiceLogin(true);
    EXPECT_TRUE(lobby.isLoginPending());
    EXPECT_TRUE(heard.take().empty());
    backEnd.release();
    run();
    EXPECT_EQ(heard.take(), LOGIN_FAILED);
    EXPECT_FALSE(lobby.isLoginPending());
    // Counted after everything has settled: one social call and no guest call, so the requests
    // made meanwhile were dropped and not merely put off.
    EXPECT_EQ(backEnd.received("fbl").size(), 1U);
    EXPECT_TRUE(backEnd.received("gstl").empty());

    struct Case {
        const char* name;
        ScriptedReply login;
        // Set just for the case whose login succeeds, because the statistics are asked for only
        // after that.
        std::optional<ScriptedReply> stats;
    };
    // Complete enough to pass as a login, so the failure in the third case can come from the
    // statistics alone.
    const std::string goodLogin = json{{"d", {{"uid", "42"}, {"s", "s9"}, {"config", {{"features", json::array()}}}}}}.dump();
    // The back end keeps its calls over all the cases, so the expected number grows by one with
    // each: 1, 2, 3. A retry let through would push it further.
    std::size_t sent = 0;
    for (const Case& c :
         {Case{"a refused login", {401, "{}"}, std::nullopt}, Case{"a garbled login", {200, "<html>"}, std::nullopt},
          Case{"refused statistics", {200, goodLogin}, ScriptedReply{500, "{}"}}}) {
        SCOPED_TRACE(c.name);
        backEnd.script("gstl", c.login);
        if (c.stats) backEnd.script("gus", *c.stats);
        lobby.guestServiceLogin();
        run();
        EXPECT_EQ(heard.take(false), LOGIN_FAILED) << "no lobby is asked for";
        EXPECT_FALSE(lobby.isLoginPending());
        EXPECT_EQ(backEnd.received("gstl").size(), ++sent) << "the login is sent once, the handler's retry dropped";
    }

    scriptLogin("gstl", std::nullopt, 1);
    lobby.guestServiceLogin();
    run();
    EXPECT_EQ(heard.take(), LOBBY_CHOSEN) << "a failure leaves the next login free";
}

TEST_F(LobbyControllerTest, AReconnectEndsOnItsReloginAndLeavesTheLobbyAsItIs) {
    scriptLogin("gstl", tournaments(true, {{"min_level", 0}, {"is_deault_lobby", true}}), 2);
    lobby.guestServiceLogin();
    run();
    heard.take();
    // Leaves the home lobby, so that a fresh choice would show: at level 2 with a minimum of 0 it
    // would lead back to the tournament.
    lobby.switchToOneVsOne();
    heard.take();

    // Neither a configuration nor a statistics reply is scripted here, since a reconnect is over
    // as soon as its login has been answered.
    backEnd.script("gstl", {200, json{{"d", {{"uid", "42"}, {"s", "s-again"}}}}.dump()});
    lobby.guestServiceLogin(true);
    run();
    EXPECT_EQ(api.sessionID(), std::optional<std::string>("s-again")) << "the session is back";
    EXPECT_FALSE(lobby.isLoginPending());
    EXPECT_TRUE(heard.take(false).empty()) << "no lobby is asked for";
    EXPECT_EQ(lobby.currentLobbyScreen(), &ONE_VS_ONE);

    backEnd.script("fbl", {401, "{}"});
    lobby.facebookServiceLogin(true);
    run();
    EXPECT_FALSE(lobby.isLoginPending()) << "a failed reconnect frees the next login too";
    EXPECT_TRUE(heard.take(false).empty());

    // An ordinary login after the two reconnects does choose again, and takes the player from the
    // one-against-one lobby to the tournament.
    scriptLogin("fbl", tournaments(true, {{"min_level", 0}, {"is_deault_lobby", true}}), 2);
    lobby.facebookServiceLogin();
    run();
    EXPECT_EQ(heard.take(), LOBBY_CHOSEN);
    EXPECT_EQ(lobby.currentLobbyScreen(), &TOURNAMENT);
}

TEST_F(LobbyControllerTest, ALevelReachedInAMatchChoosesTheLobbyOfTheWayBack) {
    scriptLogin("gstl", tournaments(true, {{"min_level", 3}, {"is_deault_lobby", true}}), 2);
    lobby.guestServiceLogin();
    run();
    heard.take();
    ASSERT_EQ(lobby.currentLobbyScreen(), &ONE_VS_ONE);

    // Level 3 meets the minimum, so the tournament becomes available, but the player is standing
    // in a lobby and is not moved out of it.
    level(3);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"update_switch_lobby_buttons"});
    EXPECT_TRUE(lobby.isTournamentLobbyAvailable());
    EXPECT_EQ(lobby.currentLobbyScreen(), &ONE_VS_ONE) << "outside a match only the buttons change";

    // From here until the return to the lobby, a new level may also change the current lobby,
    // which the player will see on the way back.
    events.dispatch(AppEvent::MATCH_READY);
    level(4);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"update_switch_lobby_buttons"});
    EXPECT_EQ(lobby.currentLobbyScreen(), &TOURNAMENT);
    EXPECT_EQ(lobby.lobbyAssetsSuccessCarrier().name, "lobby_tournament_screen_assets_loaded");

    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    // Picked by hand after the match; level 5 would qualify for the tournament, but must not
    // overrule this choice.
    lobby.switchToOneVsOne();
    level(5);
    EXPECT_EQ(lobby.currentLobbyScreen(), &ONE_VS_ONE) << "the match is over";
    EXPECT_FALSE(lobby.isCurrentLobbyHome());
    lobby.switchToHomeLobby();
    EXPECT_EQ(lobby.currentLobbyScreen(), &TOURNAMENT);
}

class LobbyBeforeTheCatalogueTest : public LobbyControllerTest {
protected:
    // Setting the flag in the constructor is early enough, as the components are added only later,
    // when the test is set up.
    LobbyBeforeTheCatalogueTest() { viewsFilledAtStart = false; }
};

TEST_F(LobbyBeforeTheCatalogueTest, TheLobbyIsCheckedOnceTheCatalogueIsReady) {
    // Without screen classes there is no lobby to name, while the event carriers already fall back
    // on the one-against-one lobby's.
    EXPECT_EQ(lobby.currentLobbyScreen(), nullptr);
    EXPECT_EQ(lobby.lobbyAssetsSuccessCarrier().name, "lobby screen assets loaded");
    EXPECT_EQ(lobby.lobbyAssetsFailCarrier().name, "lobby screen assets failed");

    // The login's feature is not read before the catalogue is ready: the login picks the one-against-one lobby.
    scriptLogin("gstl", tournaments(true, {{"min_level", 0}, {"is_deault_lobby", true}}), 1);
    lobby.guestServiceLogin();
    run();
    EXPECT_EQ(heard.take(), LOBBY_CHOSEN);
    EXPECT_EQ(lobby.currentLobbyScreen(), nullptr) << "the catalogue has no class for it yet";

    // Nothing is logged in again: the feature and level 1 from the earlier replies are enough, and
    // the announcement alone makes the controller choose the tournament.
    views.fillAndAnnounce();
    EXPECT_EQ(lobby.currentLobbyScreen(), &TOURNAMENT);
    EXPECT_TRUE(lobby.isCurrentLobbyHome());
}

}  // namespace
}  // namespace rez

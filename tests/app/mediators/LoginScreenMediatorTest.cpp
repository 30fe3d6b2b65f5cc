/*
 * Drives the login screen's mediator through a real screen on a real stage, with fakes standing in
 * for the social service, network, lobby, match and tutorials. A test sets connectivity, session
 * or configuration, shows the screen, then taps buttons or dispatches platform events. It judges
 * the outcome by the events heard, the calls the fakes recorded and the look of the two buttons.
 * What the mediator decides on showing depends on the state at that moment, so tests set that
 * state before they call show().
 */
#include "app/mediators/LoginScreenMediator.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/IFirstTimeLoading.hpp"
#include "app/controllers/IServiceLogins.hpp"
#include "app/controllers/ITutorialSetup.hpp"
#include "app/controllers/PlayerStateFakes.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/ViewRig.hpp"
#include "app/views/tablet/TabletLoginScreenView.hpp"
#include "app/views/web/FakeIntroFactory.hpp"
#include "app/views/web/LoginScreenView.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/wiring/Bound.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/vo/UserAvatar.hpp"
#include "support/Faces.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

/// Reads an atlas the build made, as the view rig does.
class BuiltAtlases : public ViewRig {
public:
    using ViewRig::shippedAtlas;
};

/// The social session as the test sets it; logins started are recorded.
class SocialSession final : public ILoginService {
public:
    bool isInited() const override { return true; }
    bool isAuthenticated() const override { return authenticated; }
    std::optional<std::string> accessToken() const override { return token; }
    bool tokenExpired() const override { return false; }
    void login(const std::string& source) override { logins.push_back(source); }
    void logout(const std::optional<std::string>&) override {}
    void getPermissions(const Owner&, PermissionsCallback) override {}
    void requestPermissions(const std::string&) override {}

    bool authenticated = false;
    std::optional<std::string> token;
    std::vector<std::string> logins;
};

// Records each login asked for as one word, with the reconnect flag folded into the text. An
// expected "guest" therefore also proves that reconnect was false.
class Lobby final : public Wireable, public IServiceLogins {
public:
    void facebookServiceLogin(bool reconnect) override { calls.push_back(reconnect ? "social reconnect" : "social"); }
    void guestServiceLogin(bool reconnect) override { calls.push_back(reconnect ? "guest reconnect" : "guest"); }
    std::vector<std::string> calls;
};

/// The match context's game mode and practice location.
class Match final : public Wireable, public IMatchContext, public IGameMode {
public:
    // Null until a location counts as selected, which is how a case presents a match with nothing
    // chosen yet.
    std::shared_ptr<LocationData> location() const override { return selected ? _location : nullptr; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "practice_mode"; }
    int userLevel() const override { return 1; }
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _userId; }
    // Selecting also flips the flag, so location() is non-null from here on. The counter tells a
    // pick made by the code under test from a flag that the test set itself.
    void selectPracticeLocation() override {
        ++practicePicks;
        selected = true;
    }
    const std::string& gameMode() const override { return mode; }

    std::string mode = "single";
    bool selected = false;
    int practicePicks = 0;

private:
    // Must stay declared above _location: members are initialised in declaration order, and
    // _location is built from the address of this entry.
    const json _entry{{"id", 1}, {"type", "single"}, {"attributes", json::object()}};
    std::shared_ptr<LocationData> _location = std::make_shared<LocationData>(&_entry);
    std::optional<std::string> _userId;
    std::optional<std::string> _matchingId;
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
};

/// Sets the game mode that the test gives it, and notes whether the configuration had reached it.
class Tutorials final : public Wireable, public ITutorialSetup {
public:
    explicit Tutorials(Match& match) : _match(match) {}
    void setupTutorials() override {
        ++setups;
        // Copied during the call, because a look at the configuration after the test's dispatch
        // could not tell whether it arrived before or after the setup.
        sawConfig = *_configReady;
        // The mode changes inside the setup, so only code that reads gameMode() afterwards sees
        // it. Left unset, the match keeps the mode it had, "single" at the start.
        if (modeAfterSetup) _match.mode = *modeAfterSetup;
    }

    std::optional<std::string> modeAfterSetup;
    int setups = 0;
    bool sawConfig = false;

private:
    Match& _match;
    // Bound by the name under which the fixture registers the configuration manager; the two
    // strings have to agree.
    Bound<bool> _configReady{this, "ConfigManager", &AppConfigManager::configReady};
};

/// Counts the offers of the first tutorial game.
class FirstTime final : public Wireable, public IFirstTimeLoading {
public:
    void showPopup() override { ++offers; }
    bool isFirstTimeloading() const override { return offers > 0; }

    int offers = 0;
};

// Builds a login answer with its fields nested under "d". The feature list is an explicit
// json::array(), since empty braces would give null instead of an empty list.
ServerReply loginReply() {
    return ServerReply{std::make_shared<const json>(
        json{{"d", {{"uid", "42"}, {"s", "s1"}, {"secret", "k"}, {"config", {{"features", json::array()}}}}}})};
}

/// The stage, made before the shell's container and ended after it, as the container asks.
struct StageFirst {
    // Held in a base of its own because bases are built in the order listed and destroyed in
    // reverse. Listed before ApiServiceFixture, the stage outlives it; as a member of the test
    // class it would be destroyed first.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 720);
};

/// The mediator with the login screen on a stage, on the device shell, with every collaborator a fake.
class LoginScreenMediatorTest : public StageFirst, public ApiServiceFixture {
protected:
    void addComponents(WiringContainer& wiring) override {
        registerFaces();
        // Read before the next line overwrites it. The scale is not tied to one TextsFactory
        // object, so without the restore in TearDown it would carry over into later tests.
        _savedScale = TextsFactory::scaleFactor();
        TextsFactory().setScaleFactor(environment->scaleFactor());
        assets.atlases["login-screen"] = BuiltAtlases::shippedAtlas("login-screen");
        assets.present.insert("login-screen");
        wiring.add<IAssetsManager>("AssetsManager", assets);
        wiring.add(views);
        wiring.add("IntroFactory", intro);
        wiring.add("ConfigManager", config);
        wiring.add("NetworkManager", network);
        wiring.add<ILoginService>("SocialService", social);
        wiring.add("LobbyController", lobby);
        wiring.add("MatchManager", match);
        wiring.add("TutorialController", tutorials);
        wiring.add("FirstTimeLoadingController", firstTime);
        wiring.add("LoginScreenMediator", mediator);
        wiring.attach(*stage);
        // Only these five events reach raised. An expectation that raised is empty says nothing
        // about other events.
        for (const auto* event : {&AppEvent::SHOW_LOGIN_SCREEN, &AppEvent::SHOW_NEED_CONNECT_TO_LOGIN_POPUP,
                                  &AppEvent::HIDE_NEED_CONNECT_TO_LOGIN_POPUP, &AppEvent::SHOW_SUGGEST_PRACTICE_MOD,
                                  &PlatformEvent::GO_TO_GAMESCREEN}) {
            // The name is captured by value because the loop variable is gone when the event
            // fires. The entries in raised are views, not copies of the text.
            events.listen(heard, *event, [this, name = event->name] { raised.emplace_back(name); });
        }
    }
    void TearDown() override {
        // The screen leaves the stage before the base fixture's TearDown runs, so it is no longer
        // showing while that takes the rest down.
        stage->removeChildren(true);
        ApiServiceFixture::TearDown();
        TextsFactory().setScaleFactor(_savedScale);
    }

    // Clears raised first, so that what a test reads afterwards belongs to this showing alone.
    // Adding the screen to the stage is the step that sets the mediator going, and its events are
    // already in raised when this returns.
    LoginScreenView& show() {
        raised.clear();
        screen = std::dynamic_pointer_cast<LoginScreenView>(TabletLoginScreenView::CLASS.make());
        stage->addChild(screen);
        return *screen;
    }
    // Presses through the stage's touch handling, at the centre of the target's bounds in stage
    // coordinates: bounds starting at x 100 and 40 wide are touched at x 120. Began and Ended
    // share one point, so the touch does not move.
    void tap(DisplayObject& target) {
        const Rect bounds = target.bounds(stage.get());
        const Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        stage->processTouch(0, TouchPhase::Began, middle, 0);
        stage->processTouch(0, TouchPhase::Ended, middle, 0);
    }
    /// "visible/enabled" of the social and the guest button.
    std::string buttons() const {
        // The social button comes first in the result: "shown/disabled shown/enabled" means that
        // only the social one is disabled. Needs an earlier show(), since screen is null until
        // then; a removed screen can still be read because the fixture keeps its pointer.
        auto look = [](const Scale3ZoneButton& button) {
            return std::string(button.visible() ? "shown" : "hidden") + (button.enabled() ? "/enabled" : "/disabled");
        };
        return look(*screen->facebookBtn()) + " " + look(*screen->guestBtn());
    }
    /// A connectivity report, delivered to bound users as the next frame does.
    void connect(bool connected) {
        network.setConnected(connected);
        // Each report gets a frame of its own, so connect(false) followed by connect(true) makes
        // two deliveries and not one merged change.
        nextFrame();
    }
    void haveSocialSession() {
        // Both parts are needed: with authenticated true but an empty token, the screen is
        // expected to behave as if there were no session.
        social.authenticated = true;
        social.token = "EAAB-token";
    }
    // Puts a configuration in place directly, without a login event, so the mediator's handling of
    // a successful login is not set off.
    void knowConfiguration() { config.setConfig(loginReply(), AppConfigManager::Login::Guest); }

    // Declared above views, which is built with a reference to it; match stands above tutorials
    // for the same reason.
    std::shared_ptr<Container> root = std::make_shared<Container>();
    ViewManager views{*root};
    FakeAssets assets;
    FakeIntroFactory intro;
    AppConfigManager config{console};
    FakeNetwork network;
    SocialSession social;
    Lobby lobby;
    Match match;
    Tutorials tutorials{match};
    FirstTime firstTime;
    // Declared after its collaborators, so it is destroyed before them.
    LoginScreenMediator mediator;
    std::shared_ptr<LoginScreenView> screen;
    Owner heard;
    std::vector<std::string_view> raised;

private:
    double _savedScale = 0;
};

TEST_F(LoginScreenMediatorTest, OnlineBothButtonsAreUsableAndEachShowingIsAnnounced) {
    show();
    EXPECT_EQ(buttons(), "shown/enabled shown/enabled");
    EXPECT_EQ(raised, std::vector<std::string_view>{"show login screen"});
    EXPECT_EQ(tutorials.setups, 0);

    // The second showing uses a new screen. As show() empties raised, the single entry expected
    // below can only come from that second showing.
    screen->removeFromParent(true);
    show();
    EXPECT_EQ(raised, std::vector<std::string_view>{"show login screen"}) << "raised again for the second showing";
}

TEST_F(LoginScreenMediatorTest, OfflineWithAKnownConfigurationStartsTheTutorialGameOrOffersPractice) {
    struct Case {
        const char* mode;
        bool selected;
        std::vector<std::string_view> raised;
        int picks;
    };
    // In the first row the match starts as "single" and the setup turns it into "tutorial".
    // Expecting the game screen proves that the mode is read after the setup. No location is
    // selected, so one is picked; the second row has one already and expects no pick. The order in
    // each list counts too: the outcome is raised before the showing is announced.
    const std::vector<Case> cases{
        {"tutorial", false, {"go to gamescreen", "show login screen"}, 1},
        {"tutorial_with_fake_multiplayer", true, {"go to gamescreen", "show login screen"}, 0},
        {"single", false, {"show_suggest_practice_mod", "show login screen"}, 1},
        {"single", true, {"show_suggest_practice_mod", "show login screen"}, 0},
    };
    // Known once for all rows, and offline before any screen exists, so each showing meets both
    // conditions from its start.
    knowConfiguration();
    connect(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.selected ? ", a location selected" : ""));
        // The fakes live through the whole loop, so each row sets its inputs and zeroes the
        // counters again.
        tutorials.modeAfterSetup = c.mode;
        match.selected = c.selected;
        match.practicePicks = 0;
        tutorials.setups = 0;
        show();
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(tutorials.setups, 1);
        EXPECT_EQ(match.practicePicks, c.picks);
        EXPECT_EQ(buttons(), "hidden/disabled hidden/disabled") << "no press is needed, nor possible";
        screen->removeFromParent(true);
    }
    EXPECT_TRUE(lobby.calls.empty());
}

TEST_F(LoginScreenMediatorTest, OfflineWithoutAConfigurationAsksForAConnectionAndTheButtonsComeWithIt) {
    connect(false);
    show();
    EXPECT_EQ(raised, (std::vector<std::string_view>{"show_need_connect_to_login_popup", "show login screen"}));
    EXPECT_EQ(buttons(), "hidden/disabled hidden/disabled");
    EXPECT_EQ(tutorials.setups, 0);

    // Drops the events of the showing, leaving only what the returning connection raises.
    raised.clear();
    connect(true);
    EXPECT_EQ(raised, std::vector<std::string_view>{"hide_need_connect_to_login_popup"});
    EXPECT_EQ(buttons(), "shown/enabled shown/enabled");
    EXPECT_TRUE(lobby.calls.empty()) << "no social session: nothing starts by itself";

    // Any delivery of connectivity hides the connect popup, whether the screen shows or not.
    screen->removeFromParent(true);
    raised.clear();
    connect(false);
    connect(true);
    // Two reports were made but one event is expected, since raised is compared as a whole.
    EXPECT_EQ(raised, std::vector<std::string_view>{"hide_need_connect_to_login_popup"});
}

// The screen makes no calls of its own: offline on it, the back end is asked now and then whether it answers again,
// with the bare probe whose every answer is a connectivity report; online, or once the screen is gone, no more.
TEST_F(LoginScreenMediatorTest, OfflineOnTheScreenTheBackEndIsProbedUntilTheConnectionIsBack) {
    // Counts, over the whole test, the "tue" envelopes without a "d" field: of three envelopes,
    // one with "d", it gives 2. The total never starts over, so "no more probes" shows as an
    // unchanged number.
    const auto probes = [this] {
        settle();
        std::size_t bare = 0;
        for (const json& envelope : backEnd.received("tue")) bare += envelope.contains("d") ? 0 : 1;
        return bare;
    };
    show();
    _clock.advance(2 * BackEndProbe::PERIOD_MS);
    EXPECT_EQ(probes(), 0U) << "online: nothing to probe";

    connect(false);
    // Stops one millisecond short of the period, then adds that millisecond, which pins the first
    // probe to exactly one period after going offline.
    _clock.advance(BackEndProbe::PERIOD_MS - 1);
    EXPECT_EQ(probes(), 0U);
    _clock.advance(1);
    EXPECT_EQ(probes(), 1U);
    _clock.advance(BackEndProbe::PERIOD_MS);
    EXPECT_EQ(probes(), 2U);

    connect(true);
    _clock.advance(2 * BackEndProbe::PERIOD_MS);
    EXPECT_EQ(probes(), 2U);

    connect(false);
    // The screen goes while offline and before a period has passed, so a timer left running would
    // show up as a third probe.
    screen->removeFromParent(true);
    _clock.advance(2 * BackEndProbe::PERIOD_MS);
    EXPECT_EQ(probes(), 2U) << "no screen: no probe";
}

TEST_F(LoginScreenMediatorTest, ASocialSessionDisablesOnlyTheSocialButtonAndAConnectivityDeliveryLogsItIn) {
    haveSocialSession();
    show();
    EXPECT_EQ(buttons(), "shown/disabled shown/enabled");
    connect(false);
    connect(true);
    EXPECT_EQ(lobby.calls, (std::vector<std::string>{"social", "social"})) << "whatever the value delivered";

    // A token that is empty is no session.
    social.token = "";
    // The connection was already reported as up; reporting the same value again is still enough to
    // bring the buttons up to date.
    connect(true);
    EXPECT_EQ(buttons(), "shown/enabled shown/enabled");
    EXPECT_EQ(lobby.calls.size(), 2u);

    // Not shown, nothing starts.
    haveSocialSession();
    screen->removeFromParent(true);
    connect(true);
    EXPECT_EQ(lobby.calls.size(), 2u);
}

TEST_F(LoginScreenMediatorTest, ComingBackToTheForegroundBringsTheButtonsInStepWithTheSocialSession) {
    show();
    haveSocialSession();
    // A session that appears while the screen is showing changes nothing by itself; the buttons
    // follow at the return to the foreground.
    EXPECT_EQ(buttons(), "shown/enabled shown/enabled");
    goBackground(true);
    goBackground(false);
    EXPECT_EQ(buttons(), "shown/disabled shown/enabled");
}

TEST_F(LoginScreenMediatorTest, APressDisablesBothButtonsUntilTheLoginFailsOrIsCancelledAndNothingRetries) {
    show();
    // The social press goes to the social service, named by its source, whereas the guest press
    // below goes straight to the lobby.
    tap(*screen->facebookBtn());
    EXPECT_EQ(social.logins, std::vector<std::string>{"loginScreen"});
    EXPECT_EQ(buttons(), "shown/disabled shown/disabled");
    events.dispatch(SocialServiceEvent::SOCIAL_LOGIN_CANCELED);
    EXPECT_EQ(buttons(), "shown/enabled shown/enabled");
    tap(*screen->facebookBtn());
    events.dispatch(SocialServiceEvent::SOCIAL_LOGIN_FAILED);
    EXPECT_EQ(buttons(), "shown/enabled shown/enabled");

    // A back-end login that fails leaves the screen usable again; what happens next is the player's choice.
    for (const auto* failure : {&PlatformEvent::GUEST_LOGIN_FAILED, &PlatformEvent::SERVICE_LOGIN_FAILED}) {
        SCOPED_TRACE(failure->name);
        lobby.calls.clear();
        tap(*screen->guestBtn());
        EXPECT_EQ(lobby.calls, std::vector<std::string>{"guest"});
        EXPECT_EQ(buttons(), "shown/disabled shown/disabled");
        events.dispatch(*failure);
        EXPECT_EQ(buttons(), "shown/enabled shown/enabled");
        // Runs 100 frames of 0.05 seconds, five seconds in all, so that a retry on a timer within
        // that span would add a second call.
        for (int frame = 0; frame < 100; ++frame) frames.advanceTime(0.05);
        EXPECT_EQ(lobby.calls.size(), 1u);
    }
}

TEST_F(LoginScreenMediatorTest, ABackEndLoginHidesTheButtonsForLoadingWithTheConfigurationAlreadyDelivered) {
    show();
    tap(*screen->guestBtn());
    // The mode was left at "single", so this login leads to no tutorial game and raises none of
    // the events listened for.
    events.dispatch(PlatformEvent::GUEST_LOGIN_SUCCESS, loginReply());
    EXPECT_TRUE(config.configReady());
    EXPECT_EQ(tutorials.setups, 1);
    EXPECT_TRUE(tutorials.sawConfig) << "bound readers have the new configuration before the tutorials are set up";
    EXPECT_EQ(buttons(), "hidden/disabled hidden/disabled");
    EXPECT_TRUE(screen->loadingTitle()->visible());
    EXPECT_TRUE(mediator.finishedLogin());
    EXPECT_EQ(raised, std::vector<std::string_view>{"show login screen"}) << "the lobby controller leads on to the lobby";

    connect(false);
    connect(true);
    EXPECT_EQ(buttons(), "hidden/disabled hidden/disabled") << "a finished login is not undone by connectivity";

    // The player data never came: the screen must not stay on "Loading..." for ever.
    events.dispatch(AppEvent::USER_INFO_TO_SWITCH_LOBBY_FAILED);
    EXPECT_EQ(buttons(), "shown/enabled shown/enabled");
    EXPECT_FALSE(screen->loadingTitle()->visible());
    EXPECT_FALSE(mediator.finishedLogin());
}

TEST_F(LoginScreenMediatorTest, ASocialBackEndLoginDuringTheTutorialsGoesToTheTutorialGame) {
    tutorials.modeAfterSetup = "tutorial";
    show();
    events.dispatch(PlatformEvent::SERVICE_LOGIN_SUCCESS, loginReply());
    // The reverse of the offline order: here the screen is announced first, as the game starts
    // only with the later login.
    EXPECT_EQ(raised, (std::vector<std::string_view>{"show login screen", "go to gamescreen"}));
    EXPECT_EQ(match.practicePicks, 1);
    EXPECT_FALSE(config.guestMode()) << "applied as a social login";
    EXPECT_TRUE(screen->loadingTitle()->visible());

    // Gone from the stage, the screen's handlers are gone with it.
    screen->removeFromParent(true);
    raised.clear();
    events.dispatch(PlatformEvent::SERVICE_LOGIN_SUCCESS, loginReply());
    EXPECT_TRUE(raised.empty());
    // Still the one setup from the first login, so the second success reached no handler that sets
    // up tutorials.
    EXPECT_EQ(tutorials.setups, 1);
}

// The table's files fail behind the first tutorial game's offer, which goes with them: the offer comes again, and the
// files are asked for only once it is taken, so that a load that keeps failing never goes round on its own.
TEST_F(LoginScreenMediatorTest, AFailedTutorialTableLoadOffersTheGameAgainAndAsksForTheTableWhenTaken) {
    tutorials.modeAfterSetup = "tutorial";
    show();
    events.dispatch(PlatformEvent::GUEST_LOGIN_SUCCESS, loginReply());
    // Asserted rather than expected, because the counts below build on this first offer.
    ASSERT_EQ(firstTime.offers, 1);
    raised.clear();
    events.dispatch(AssetsEvent::GAME_SCREEN_ASSETS_FAILED);
    EXPECT_EQ(firstTime.offers, 2);
    EXPECT_TRUE(raised.empty()) << "nothing asked for before the press";
    events.dispatch(AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED);
    // Confirmed twice on purpose: the first takes up the pending offer, and the second must not
    // ask for the game screen again.
    events.dispatch(AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED);
    EXPECT_EQ(raised, (std::vector<std::string_view>{"go to gamescreen"})) << "once";
}

}  // namespace
}  // namespace rez::test

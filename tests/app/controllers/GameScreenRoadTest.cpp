/*
 * Drives the way to the game table from request to shown screen: an event or a call asks the
 * switcher for the table's files, the fake assets let them arrive or fail, and the tests check
 * which screen, popup and countdown result. Host ties the switcher and the road together, so a
 * change of screen reaches the road first and the test's own hook after it. Popups need time to
 * fade, so checks on them come after an advance. Tests that load several times go back to the
 * login screen in between, because files already held would let the table come at once.
 */
#include "app/controllers/GameScreenRoad.hpp"
#include "app/controllers/ITournamentJoin.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controllers/IGameStartTutorial.hpp"
#include "app/controllers/IMatchingController.hpp"
#include "app/controllers/PlayerStateFakes.hpp"
#include "app/controllers/ScreenSwitcher.hpp"
#include "app/controllers/StandInScreens.hpp"
#include "app/enums/PopupPriorityEnum.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/MobilePopupProvider.hpp"
#include "app/views/common/popups/DialogRig.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/game/ICountdownFinishes.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"
#include "platform/enums/TokenEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

/// The tutorials' current step, and the second game's opponent asked for.
class RoadTutorial final : public Wireable, public IGameStartTutorial {
public:
    const TutorialsEnum* currentTutorialKey() const override { return step; }
    void getFakeBotAvatar() override { ++botRequests; }
    const TutorialsEnum* step = nullptr;
    int botRequests = 0;
};

/// The countdown's lasting finish, which its mediator keeps.
class RoadFinishes final : public Wireable, public ICountdownFinishes {
public:
    // Drops the request, so nothing from this route turns up later among the events that the rig
    // records.
    void raiseAfter(double, const Event<>&) override {}
};

/// The searches for a live opponent asked for.
class RoadMatching final : public Wireable, public IMatchingController {
public:
    void startMatching(int locationId) override { started.push_back(locationId); }
    std::vector<int> started;
};

/// The tournaments joined.
class RoadTournament final : public Wireable, public ITournamentJoin {
public:
    void joinTournament(int locationId) override { joined.push_back(locationId); }
    std::vector<int> joined;
};

/// The controller's part that the switcher and the road live in; `changed` looks at each new screen.
class Host final : public Wireable {
public:
    // The road starts here and not in its constructor, so that it begins only after the host has
    // been put together.
    void postConstruct() override { road.start(); }

    // The callback names road, which is declared further down; that works because it runs on a
    // change of screen, when both members exist. The switcher itself has to come first, since the
    // road is built with a reference to it.
    ScreenSwitcher screens{*this, [this] {
                               road.screenShown();
                               // Runs after the road has reacted to the new screen, so a hook sees
                               // the state that the road leaves behind. An empty function is
                               // skipped.
                               if (changed) changed();
                           }};
    GameScreenRoad road{*this, screens};
    std::function<void()> changed;
};

/// The road on the wired tablet with the real popup queue and catalogue, the real collections of the configured
/// locations, and screens that are plain containers. The player is on the login screen, online.
class GameScreenRoadTest : public DialogRig {
protected:
    void SetUp() override {
        DialogRig::SetUp();
        // Three kinds of place for the tests: location 1 is a live one with collections, location
        // 2 a live one without, and location 4 a practice one with a single collection. The
        // collection test relies on 2 having none.
        config.apply(json::array({
            locationEntry(1, "multi", 0, "egypt", {{"e1", 1}, {"e2", 2}}),
            locationEntry(2, "multi", 0, "greek"),
            locationEntry(4, "single", 0, "monet", {{"m1", 1}}),
        }));
        player.own({});
        nextFrame();
        nextFrame();
        host.screens.buildTables();
        host.screens.setConnected(true);
        host.screens.showLoadingScreen();
        // Taken before the login screen's files are asked for, so that the snapshot holds just
        // what the start itself loaded. backToLogin puts it back, and the table's files then have
        // to be loaded anew in each case.
        held = assets.present;
        host.screens.request(AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED, AssetsEvent::LOGIN_SCREEN_ASSETS_FAILED);
        allArrive();
        ASSERT_EQ(shownScreen(), &STAND_IN_LOGIN);
        // The tests that select nothing themselves go to location 1, which is why they deal with
        // the egypt files.
        match.select(locations.getLocationById(1));
        // The name is copied into each handler because the list of events in this loop is gone by
        // the time a handler runs. The tests compare the collected names, in the order in which
        // they were raised.
        for (const Event<>& event :
             {AppEvent::FINISH_COUNTDOWN, PlatformEvent::BACK_TO_LOBBY, AppEvent::BETTING_COUNTDOWN_CLOSED})
            events.listen(watcher, event, [this, name = std::string(event.name)] { raised.push_back(name); });
    }
    void wire() override {
        DialogRig::wire();
        container.add<WallClock>(wall);
        container.add(viewManager);
        container.add<ISoundManager>("SoundManager", sounds);
        container.add("ViewsProvider", screens);
        container.add("PopupProvider", provider);
        container.add("ConfigManager", config);
        container.add("NetworkManager", network);
        container.add("MatchManager", match);
        container.add("StatsModel", player);
        container.add("ProgressManager", journal);
        container.add("LocationsController", locations);
        container.add("CollectionController", collections);
        container.add("TutorialController", tutorial);
        container.add("CountDownMediatorMediator", finishes);
        container.add("MatchingController", matching);
        container.add("TournamentController", tournaments);
        container.add(random);
        container.add("Host", host);
    }

    void nextFrame() { container.bindings().deliverPending(); }
    /// Every file asked for so far arrives.
    void allArrive() {
        // Walks a copy, as an arrival may change the set of files still loading. The loaded event
        // follows once for the whole batch, after the last file is in.
        const std::set<std::string> loading = assets.loading;
        for (const std::string& token : loading) assets.arrive(token);
        events.dispatch(PlatformEvent::REQUESTED_ASSET_LOADED);
    }
    // The files leave the loading set without becoming present, and one event reports the failure.
    void loadsFail() {
        assets.loading.clear();
        events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    }
    // Answers null while no screen shows. Screens are told apart by the address of their
    // descriptor, which is how the tests compare them.
    const ClassDescriptor* shownScreen() const {
        return host.screens.current() != nullptr ? host.screens.current()->classDescriptor() : nullptr;
    }
    const ClassDescriptor* shownPopup() const {
        return popups.popup() != nullptr ? popups.popup()->view().classDescriptor() : nullptr;
    }
    // A countdown counts whether it is on show already or still waits behind another popup, so the
    // answer does not depend on how far a fade has come.
    bool countdownQueued() const {
        for (const PopupClass* countdown :
             {&PracticeCountdownPopup::CLASS, &BettingLiveCountdownPopup::CLASS, &SecondFTUECountdownPopup::CLASS}) {
            if (popups.popupClass() == countdown || popups.isInQueue(*countdown)) return true;
        }
        return false;
    }
    /// Back on the login screen, with only the files of the start held, as after a fresh start.
    void backToLogin() {
        host.screens.request(AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED, AssetsEvent::LOGIN_SCREEN_ASSETS_FAILED);
        allArrive();
        advance(1);
        // The queue is emptied before the shown popup is removed; the other way round, a waiting
        // popup could take the free place and reach the next case.
        popups.clearQueue();
        popups.removePopup(std::nullopt, {}, 0);
        // Comes last, because loading the login screen has just added files of its own to the
        // present ones.
        assets.present = held;
        assets.loading.clear();
    }

    ManualWallClock wall;
    std::shared_ptr<Container> root = std::make_shared<Container>();
    // Built on the container above it, so root has to stay declared first.
    ViewManager viewManager{*root};
    MuteSwitches sounds;
    StandInScreens screens;
    MobilePopupProvider provider;
    FakeConfig config;
    FakeNetwork network;
    FakeMatch match;
    FakePlayer player;
    FakeJournal journal;
    LocationsController locations;
    CollectionController collections;
    RoadTutorial tutorial;
    RoadFinishes finishes;
    RoadMatching matching;
    RoadTournament tournaments;
    Random random{3};
    Host host;
    std::set<std::string> held;
    std::vector<std::string> raised;
};

TEST_F(GameScreenRoadTest, TheTableIsAskedForWithTheLocationsBackgroundMusicAndCollectionInOrder) {
    struct Case {
        int location;
        std::vector<std::string> added;
    };
    // Location 0 means that nothing is selected, and then the role's own list is expected with
    // nothing added to it.
    const std::vector<Case> cases{
        {1, {"egypt-bg", "egypt_music", "collections-egypt-small", "collections-egypt-big"}},
        {2, {"greek-bg", "greek_music"}},
        {0, {}},
    };
    // A file that the start already holds is not asked for again, so the expected list leaves it
    // out while keeping the order of the rest.
    std::vector<std::string> roleTokens;
    for (std::string_view token : TokenEnum::GAME_SCREEN)
        if (!held.contains(std::string(token))) roleTokens.emplace_back(token);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        backToLogin();
        match.select(c.location != 0 ? locations.getLocationById(c.location) : nullptr);
        host.road.gotoGameScreen();
        ASSERT_FALSE(assets.requested.empty());
        std::vector<std::string> expected = roleTokens;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(assets.requested.back(), expected) << "the role's list, copied, then the location's files";
        // Skips the background and the music at the front: four added files leave the two
        // collection files, two leave none. The min keeps the start of the range inside the list
        // when nothing was added, where a plain step of 2 would run past the end.
        EXPECT_EQ(collections.tokensForLocation(),
                  std::vector<std::string>(c.added.begin() + std::min<std::size_t>(2, c.added.size()), c.added.end()))
            << "the collections hear of the location";
        allArrive();
        EXPECT_EQ(shownScreen(), &STAND_IN_TABLE);
    }
}

TEST_F(GameScreenRoadTest, GoToTheTableWhileItShowsLoadsNothingAndOnlyGivesItTouches) {
    events.dispatch(PlatformEvent::GO_TO_GAMESCREEN);
    allArrive();
    ASSERT_EQ(shownScreen(), &STAND_IN_TABLE);
    advance(1);
    const std::size_t requests = assets.requested.size();
    // Clears away the countdown of the first trip, so that the check at the end speaks for the
    // second request alone.
    popups.clearQueue();
    popups.removePopup(std::nullopt, {}, 0);

    // Touches are switched off by hand first; the screen can then be touchable again only through
    // the second request.
    host.screens.current()->setTouchable(false);
    events.dispatch(PlatformEvent::GO_TO_GAMESCREEN);
    EXPECT_EQ(assets.requested.size(), requests);
    EXPECT_TRUE(host.screens.current()->touchable());
    EXPECT_FALSE(host.road.holdsLoadingPopup());
    EXPECT_FALSE(countdownQueued());
}

TEST_F(GameScreenRoadTest, TheLoadingPopupCoversALoadFromTheLoginScreenButNotFromTheLoadingScreen) {
    host.road.gotoGameScreen();
    ASSERT_EQ(shownPopup(), &GenericPopup::CLASS);
    EXPECT_TRUE(host.road.holdsLoadingPopup());
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_TRUE(host.road.holdsLoadingPopup()) << "Back does nothing to it";
    allArrive();
    // The Loading popup has to fade out before the next one in the queue shows, so the clock goes
    // just past the length of a fade.
    advance(PopupManager::FADE_SECONDS + 0.05);
    EXPECT_EQ(shownScreen(), &STAND_IN_TABLE);
    EXPECT_EQ(shownPopup(), &PracticeCountdownPopup::CLASS) << "the countdown follows the Loading popup";

    // A returning player whose tutorial game loads over the loading screen.
    backToLogin();
    host.screens.showLoadingScreen();
    host.road.gotoGameScreen();
    EXPECT_FALSE(host.road.holdsLoadingPopup());
    EXPECT_EQ(popups.popupClass(), nullptr);

    // With every file held, the table comes at once and nothing is there to cover.
    allArrive();
    backToLogin();
    // No arrival is played after the request below: with the role's files and the four of location
    // 1 present, the switch happens inside the call itself.
    for (std::string_view token : TokenEnum::GAME_SCREEN) assets.present.insert(std::string(token));
    assets.present.insert({"egypt-bg", "egypt_music", "collections-egypt-small", "collections-egypt-big"});
    host.road.gotoGameScreen();
    EXPECT_EQ(shownScreen(), &STAND_IN_TABLE);
    EXPECT_FALSE(host.road.holdsLoadingPopup());
    EXPECT_EQ(shownPopup(), &PracticeCountdownPopup::CLASS);
}

// Four cases cross the outcome of the load with the reason why the popup has to wait. The road
// holds the popup in each of them although it was never on show, and letting go of it must also
// take it out of the queue.
TEST_F(GameScreenRoadTest, ALoadingPopupStillWaitingWhenTheLoadEndsNeverShows) {
    struct Case {
        const char* name;
        bool loaded;
        bool background;
    };
    for (const Case& c :
         {Case{"loaded in the background", true, true}, Case{"failed in the background", false, true},
          Case{"loaded behind a higher popup", true, false}, Case{"failed behind a higher popup", false, false}}) {
        SCOPED_TRACE(c.name);
        backToLogin();
        if (c.background) {
            app.foregroundChanged(false);
        } else {
            // The quit popup is added with a priority that puts it ahead of the Loading popup,
            // which therefore stays in the queue.
            popups.add(&provider.quitConfirmationPopup(), {}, std::nullopt, std::nullopt, PopupPriorityEnum::DISCONNECT_POPUP);
            ASSERT_EQ(shownPopup(), &QuitConfirmationPopup::CLASS);
        }
        host.road.gotoGameScreen();
        ASSERT_TRUE(host.road.holdsLoadingPopup());
        if (c.loaded) {
            allArrive();
        } else {
            loadsFail();
        }
        EXPECT_FALSE(host.road.holdsLoadingPopup());
        // Undoes what kept the popup waiting. A Loading popup left in the queue would show itself
        // now.
        if (c.background) {
            app.foregroundChanged(true);
        } else {
            popups.removePopup();
        }
        advance(1);
        EXPECT_EQ(shownScreen(), c.loaded ? &STAND_IN_TABLE : &STAND_IN_LOGIN);
        EXPECT_EQ(shownPopup(), c.loaded ? &PracticeCountdownPopup::CLASS : nullptr) << "the countdown is not held back";
    }
}

TEST_F(GameScreenRoadTest, ALoadedTableQueuesTheCountdownOfItsModeBeforeTheSwitch) {
    struct Case {
        std::string mode;
        const TutorialsEnum* step;
        const PopupClass* countdown;
        int botRequests;
        std::vector<int> searches;
        std::vector<int> joins = {};
    };
    const TutorialsEnum* firstGame = TutorialsEnum::itemsListFromTutorial(1).front();
    const TutorialsEnum* secondGame = TutorialsEnum::itemsListFromTutorial(2).front();
    const PopupClass* practice = &PracticeCountdownPopup::CLASS;
    // The tutorial step outweighs the mode: with the second game's step, "single" and "tutorial"
    // both lead to the second game's countdown and one made-up opponent. The first game's step
    // changes nothing against a plain practice game.
    const std::vector<Case> cases{
        {"single", nullptr, practice, 0, {}},
        {"tutorial", firstGame, practice, 0, {}},
        {"tutorial", secondGame, &SecondFTUECountdownPopup::CLASS, 1, {}},
        {"single", secondGame, &SecondFTUECountdownPopup::CLASS, 1, {}},
        {"multi", nullptr, &BettingLiveCountdownPopup::CLASS, 0, {1}},
        // A tournament joins at the selected location instead, and its own popups follow.
        {"tournament", nullptr, nullptr, 0, {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + (c.step == secondGame ? " in the second tutorial game" : ""));
        backToLogin();
        raised.clear();
        matching.started.clear();
        tournaments.joined.clear();
        match.mode = c.mode;
        tutorial.step = c.step;
        tutorial.botRequests = 0;
        // Stays empty if no change of screen is reported. An empty optional equals neither true
        // nor false, so a missing switch fails the check even in the tournament case, which
        // expects false.
        std::optional<bool> queuedAtSwitch;
        host.changed = [&] { queuedAtSwitch = countdownQueued(); };
        host.road.gotoGameScreen();
        allArrive();
        // The hook refers to a local of this pass and has to go before the pass ends, since the
        // next backToLogin changes the screen and would call it again.
        host.changed = nullptr;
        ASSERT_EQ(shownScreen(), &STAND_IN_TABLE);
        EXPECT_EQ(queuedAtSwitch, c.countdown != nullptr);
        EXPECT_EQ(matching.started, c.searches) << "a live game searches for the selected location";
        EXPECT_EQ(tournaments.joined, c.joins);
        // Looks on both sides of the delay: with five seconds, nothing may have been asked at 4.9,
        // and the request must be there at 5.1.
        advance(GameScreenRoad::FAKE_BOT_DELAY - 0.1);
        EXPECT_EQ(tutorial.botRequests, 0);
        advance(0.2);
        EXPECT_EQ(tutorial.botRequests, c.botRequests) << "the made-up opponent, five seconds later";
        EXPECT_FALSE(host.road.holdsLoadingPopup());
        EXPECT_EQ(shownPopup(), c.countdown);
        if (c.countdown == &BettingLiveCountdownPopup::CLASS) {
            // The live countdown confirms itself once the server's countdown has run.
            events.dispatch(AppEvent::START_COUNTDOWN);
            advance(4.5);
            EXPECT_EQ(raised, std::vector<std::string>{"betting_countdown_closed"});
        }
        // The rest concerns the practice countdown alone, which the first two cases bring.
        if (c.countdown != practice) continue;
        // Back declines it, and leads to the lobby; in a tutorial game, whose table is the only place to go, it stays.
        events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
        advance(1);
        const bool tutorialGame = c.mode == "tutorial";
        EXPECT_EQ(raised, tutorialGame ? std::vector<std::string>{} : std::vector<std::string>{"back to lobby"});
        if (tutorialGame) {
            EXPECT_EQ(shownPopup(), practice);
        }
    }
}

TEST_F(GameScreenRoadTest, AFailedOrReplacedLoadTakesTheLoadingPopupAwayAndKeepsTheScreen) {
    host.road.gotoGameScreen();
    ASSERT_TRUE(host.road.holdsLoadingPopup());
    loadsFail();
    EXPECT_EQ(shownScreen(), &STAND_IN_LOGIN);
    advance(PopupManager::FADE_SECONDS + 0.05);
    EXPECT_EQ(popups.popupClass(), nullptr);
    EXPECT_FALSE(countdownQueued());
    // Twice the delay, so that a retry would have come due by now if one had been planned.
    wall.advance(ScreenSwitcher::RETRY_DELAY_MS * 2);
    EXPECT_EQ(shownScreen(), &STAND_IN_LOGIN) << "nothing asks again away from the loading screen";

    // A newer request for another screen drops the table's load, and the Loading popup with it.
    host.road.gotoGameScreen();
    ASSERT_TRUE(host.road.holdsLoadingPopup());
    host.screens.request(AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED, AssetsEvent::LOBBY_SCREEN_ASSETS_FAILED);
    // The table's files arrive along with the lobby's, yet the lobby shows: the latest request
    // decides.
    allArrive();
    EXPECT_EQ(shownScreen(), &STAND_IN_LOBBY);
    EXPECT_FALSE(host.road.holdsLoadingPopup());
}

TEST_F(GameScreenRoadTest, TheTutorialGameOfALobbyRequestTakesAPracticeLocationToTheTable) {
    // Nothing is selected, so the location can only come from the practice pick, which is set to
    // location 4.
    match.select(nullptr);
    match.practice = locations.getLocationById(4);
    host.road.startTutorialGame();
    EXPECT_EQ(match.practicePicks, 1);
    ASSERT_FALSE(assets.requested.empty());
    const std::vector<std::string>& asked = assets.requested.back();
    // The location's files stand at the end of the request, after the role's own, so the last four
    // are enough to tell which location was taken.
    EXPECT_EQ(std::vector<std::string>(asked.end() - 4, asked.end()),
              (std::vector<std::string>{"monet-bg", "monet_music", "collections-monet-small", "collections-monet-big"}));
    allArrive();
    EXPECT_EQ(shownScreen(), &STAND_IN_TABLE);
}

}  // namespace
}  // namespace rez::test

#include "app/controllers/MobileTutorialController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/models/IPracticeProgress.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/tutorial/ITutorialView.hpp"
#include "app/views/common/tutorial/TutorialPopupOptions.hpp"
#include "engine/codec/Base64.hpp"
#include "engine/codec/Deflate.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/display/Container.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/mobile/MobileMatchManager.hpp"
#include "platform/managers/mobile/MobileNetworkManager.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/mobile/MobileProgressManager.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/vo/UserAvatar.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;
using Steps = TutorialsEnum;
namespace View = TutorialViewClass;

/// A step popup that keeps what it was given and can be touched from the test.
class StepPopup final : public Container, public IPopup, public ITutorialView {
public:
    StepPopup(const PopupClass& popupClass, SharedPopupOptions options) : popupClass(popupClass), options(std::move(options)) {}

    // Lets the popup queue hold the step while another popup is up.
    bool canStoreInQueue() const override { return true; }
    DisplayObject& view() override { return *this; }
    const ClassDescriptor* classDescriptor() const override { return &popupClass; }
    // Stands for the player's touch. The result carries the key the popup was requested with,
    // which is empty for a usual step and set for a hint, and the step to show next, if the test
    // named one. The controller learns of the completion from this event.
    void notifyTutorialComplete() override {
        PopupResult result;
        result.popup = &popupClass;
        result.tutorialKey = tutorialOptions()->tutorialKey;
        result.nextTutorialKey = nextKey;
        dispatchEvent(PlatformEvent::POPUP_CONFIRMED, result);
    }
    // Typed access to the shared options. notifyTutorialComplete() reads through the pointer
    // directly, so a step must be requested with tutorial options.
    const TutorialPopupOptions* tutorialOptions() const { return PopupOptions::as<TutorialPopupOptions>(options); }

    // Refers to the entry in POPUPS, so a test can ask for its base and find the view the step
    // belongs to.
    const PopupClass& popupClass;
    SharedPopupOptions options;
    // Empty means that no step is to follow at once.
    std::optional<std::string> nextKey;
};

/// The step views that the catalogue names.
const ClassDescriptor* const VIEWS[] = {
    &View::PICK_CARD_TUTORIAL,
    &View::GET_ALL_GOLDS_TUTORIAL,
    &View::PLAY_BUTTON_TUTORIAL,
    &View::BLOCKER_TUTORIAL,
    &View::UNDO_AND_JOKER_TUTORIAL,
    &View::EARNED_FIRST_ITEM_TUTORIAL,
    &View::COLLECT_SIX_ITEMS_TO_COMPLETE_STAR_TUTORIAL,
    &View::REALEASED_FIRST_GOLD_CARD_TUTORIAL,
    &View::ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL,
    &View::OPPONENT_WIDGET_TUTORIAL,
    &View::ON_FAKE_BOT_COLLECT_FIRST_GOLD_CARD,
    &View::YOUR_OPPONENT_PLAYING_SAME_GAME_TUTORIAL,
    &View::USE_STREK_METER_TUTORIAL,
    &View::EARN_XP_POINTS_AND_AWARDS_TUTORIAL,
    &View::USE_JOKER_IN_STREAK_TUTORIAL,
};
constexpr std::size_t VIEW_COUNT = std::size(VIEWS);

// Declared ahead because of a circle: a popup class needs its factory, and the factory needs the
// popup class to give to the popup it makes.
extern const PopupClass POPUPS[VIEW_COUNT];

// A factory receives the options and nothing else, so the index of the class has to be part of the
// function itself. makeStep<3>, for one, makes popups of POPUPS[3], which is the blocker view.
template <std::size_t I>
std::shared_ptr<IPopup> makeStep(const SharedPopupOptions& options) {
    return std::make_shared<StepPopup>(POPUPS[I], options);
}

// Expands the indices 0 to 14 into an array holding one makeStep function for each.
template <std::size_t... I>
constexpr std::array<PopupClass::Factory, VIEW_COUNT> factories(std::index_sequence<I...>) {
    return {&makeStep<I>...};
}
// Computed at compile time, so the factories are ready when the popup classes are constructed at
// start-up.
constexpr auto FACTORIES = factories(std::make_index_sequence<VIEW_COUNT>{});

// One popup class for each view, named after it: the queue tells requests apart by name.
#define REZ_STEP_POPUP(I) PopupClass(VIEWS[I]->name(), VIEWS[I], false, FACTORIES[I])
// The view is passed as the base of its popup class, which is what the tests compare through
// base(). A view added to VIEWS needs one more entry here with the next index.
const PopupClass POPUPS[VIEW_COUNT] = {
    REZ_STEP_POPUP(0),  REZ_STEP_POPUP(1),  REZ_STEP_POPUP(2),  REZ_STEP_POPUP(3),  REZ_STEP_POPUP(4),
    REZ_STEP_POPUP(5),  REZ_STEP_POPUP(6),  REZ_STEP_POPUP(7),  REZ_STEP_POPUP(8),  REZ_STEP_POPUP(9),
    REZ_STEP_POPUP(10), REZ_STEP_POPUP(11), REZ_STEP_POPUP(12), REZ_STEP_POPUP(13), REZ_STEP_POPUP(14),
};
#undef REZ_STEP_POPUP

// Pairs each view with the popup class of the same index; the controller gets this list as its
// catalogue.
const std::vector<TutorialPopupEntry> ENTRIES = [] {
    std::vector<TutorialPopupEntry> entries;
    for (std::size_t i = 0; i < VIEW_COUNT; ++i) entries.push_back({VIEWS[i], &POPUPS[i]});
    return entries;
}();

/// The tutorial layer, off any stage.
class Layers final : public IViewLayers {
public:
    DisplayObject& addView(std::shared_ptr<DisplayObject> view, std::string_view) override {
        // The reference is taken first, because the pointer may be moved away in the next line. A
        // view that already has a parent stays where it is, so adding it twice does not move it.
        DisplayObject& placed = *view;
        if (placed.parent() == nullptr) layer->addChild(std::move(view));
        return placed;
    }
    void removeView(DisplayObject& view, bool dispose) override { view.removeFromParent(dispose); }

    std::shared_ptr<Container> layer = std::make_shared<Container>();
};

/// The rules model as far as the tutorials read it.
class Practice final : public Wireable, public IPracticeProgress {
public:
    int goldenCardsNum() const override { return goldCards; }
    // Set by a test before the event that reports it; the tracking records carry the number as it
    // is at that moment.
    int goldCards = 0;
};

// Satisfies the match context's need for locations with none: no list, no location for an id, and
// no fee.
class NoLocations final : public Wireable, public IMatchLocations {
public:
    std::shared_ptr<LocationData> firstLocationWithId(int) const override { return nullptr; }
    std::optional<std::vector<std::shared_ptr<LocationData>>> practiceLocations() const override { return std::nullopt; }
    int entranceFee(const LocationData&) const override { return 0; }
};

class NoPrices final : public Wireable, public IInGamePrices {
public:
    std::optional<std::int32_t> inGameMinPrice() const override { return std::nullopt; }
};

/// The records that a "sud" envelope carries, unpacked as the back end unpacks them.
json actionsOf(const json& envelope) {
    // The value is Base64 text around deflated JSON. If either layer cannot be unpacked the result
    // is an empty list, so the envelope counts as one without steps; an envelope that lacks the
    // value itself throws instead.
    const auto packed = Base64::decode(envelope.at("d").at("value").get<std::string>());
    const auto bytes = packed ? Deflate::inflate(*packed, 1 << 20) : std::nullopt;
    return bytes ? json::parse(bytes->begin(), bytes->end()).at("actions") : json::array();
}

/// Every usual step and the completion marker, all enabled.
const char* const USUAL_KEYS[] = {"getAllGoldsFirstGame",
                                  "pickCard",
                                  "displays_your_opponent_gc",
                                  "your_opponent_collected_gc",
                                  "your_opponent_playing_same_game",
                                  "useTheStreakMeter",
                                  "earn_xp_points_and_awards",
                                  "play_joker_as_any_card",
                                  "playButton",
                                  "ftue2_tutorial_finished"};
// The steps shown on a trigger during play or in the album, outside the order of the usual ones.
const char* const HINT_KEYS[] = {"undo",
                                 "matchTwice",
                                 "unlock",
                                 "collect",
                                 "released_first_gc",
                                 "one_more_gc_to_go",
                                 "earnedYourFirstItem",
                                 "collect6ItemsToComplete"};

json freshSteps() {
    json steps = json::object();
    // The message is built from the key, so a shown text reveals which record it came from:
    // "pickCard says" for a usual step, "unlock hint" for a hint.
    for (const char* key : USUAL_KEYS)
        steps[key] = {{"enabled", true}, {"completed", false}, {"message", std::string(key) + " says"}};
    for (const char* key : HINT_KEYS)
        steps[key] = {{"enabled", true}, {"completed", false}, {"message", std::string(key) + " hint"}};
    return steps;
}

/// The controller among the real configuration, match context, journal, tracking and tutorial queue, with the
/// back-end client posting to the scripted back end and the device settings in a fresh folder.
class TutorialControllerTest : public test::ApiServiceFixture {
protected:
    // The settings utility keeps its name and folder in static members, so they are pointed at
    // this test's temporary folder before anything reads or writes a flag.
    TutorialControllerTest() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = _settings.path();
    }
    // The statics outlive the fixture; left as they are, they would lead the next user to a folder
    // that belonged to this test.
    ~TutorialControllerTest() override {
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }

    void addComponents(WiringContainer& container) override {
        // Online before the network manager is built, so it starts out connected.
        _device.setConnected(true);
        _network.emplace(_device);
        // Opened before the progress manager built on it is registered.
        _store.open();
        container.add(_random);
        container.add<IViewLayers>(_layers);
        container.add<IAssetsManager>("AssetsManager", _assets);
        container.add("ConfigManager", config);
        container.add("NetworkManager", *_network);
        container.add("ApiServiceExt", _apiExt);
        container.add("StatsModel", _stats);
        container.add("ProgressManager", _progress);
        container.add("UserTracking", _tracking);
        container.add("RemoteAvatarManager", _pictures);
        container.add("LocationsController", _locations);
        container.add("StoresModel", _prices);
        container.add("MatchManager", match);
        container.add("TutorialPopupManager", popups);
        container.add("PracticeModel", practice);
        container.add("TutorialController", controller);
        // The events are written into one list as plain text, so a test can compare the order of
        // starts and screen changes across different event types.
        events.listen(_heard, TutorialEvent::USUAL_TUTORIAL_STARTED,
                      [this](const TutorialStepStart& start) { heard.push_back("started " + start.key); });
        events.listen(_heard, PlatformEvent::PLAY_AGAIN, [this] { heard.emplace_back("play again"); });
        events.listen(_heard, PlatformEvent::BACK_TO_LOBBY, [this] { heard.emplace_back("back to lobby"); });
        events.listen(_heard, AppEvent::ON_RANDOM_BOT_AVATAR_READY,
                      [this](const BotAvatarReady& ready) { bots.push_back(ready.avatar); });
    }
    void TearDown() override {
        // Objects waiting in the release pool are let go while the fixture's services still exist,
        // before the base class takes them down.
        ReleasePool::drain();
        ApiServiceFixture::TearDown();
    }

    /// Logs in as player 42 and applies a configuration whose tutorial feature holds these steps.
    void configure(const json& steps, bool enabled = true) {
        configureFeature({{"id", "tutorial"}, {"enabled", enabled}, {"settings", {{"steps", steps}}}});
    }
    void configureFeature(const json& tutorial) {
        // Logs in just once for each test, so a second configuration reaches the same player 42 in
        // the same session.
        if (!api.sessionID()) {
            ASSERT_NO_FATAL_FAILURE(loginAsGuest());
        }
        const json d = {{"uid", "42"}, {"s", "s1"}, {"config", {{"features", {tutorial}}, {"game_actions", json::array()}}}};
        // The reply is made by hand and given straight to the configuration manager, so no call to
        // the back end is needed to change the steps.
        config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", d}})}, AppConfigManager::Login::Guest);
        // Lets bound users take the new configuration before the caller runs the setup.
        nextFrame();
    }
    // May be called several times in a test: the controller and the match context stay the same,
    // which is how a later setup can meet what an earlier one left behind.
    void setup(const json& steps, bool enabled = true) {
        ASSERT_NO_FATAL_FAILURE(configure(steps, enabled));
        controller.setupTutorials();
    }
    /// Lets the popup fades run out, as frames do.
    void advance(double seconds = 0.5) {
        // Time passes in frames of 0.05 s, as a single large step would not be what the fades meet
        // in play. The default of half a second makes at least ten frames.
        for (double done = 0; done < seconds; done += 0.05) frames.advanceTime(0.05);
    }
    /// The step popup on the tutorial layer, if any.
    StepPopup* shown() const { return dynamic_cast<StepPopup*>(popups.popup()); }
    /// Touches the shown step, which names `next` as the step to show at once, and lets it go.
    void complete(std::optional<std::string> next = std::nullopt) {
        // A fatal failure leaves this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_NE(shown(), nullptr);
        // Has to be set before the notification, which copies it into the result.
        shown()->nextKey = std::move(next);
        shown()->notifyTutorialComplete();
        // Lets the finished popup fade out, so that afterwards shown() gives the step that
        // followed, or null.
        advance();
    }
    std::string currentKey() const {
        // "none" means that the controller has no tutorial at all, unlike "emptyStep", which is
        // where it stands after the last usual step.
        return controller.currentTutorialKey() != nullptr ? controller.currentTutorialKey()->toString() : "none";
    }
    /// The ids of the tutorial steps sent to the back end so far, in order of their names: the records go out
    /// each on a call of its own, and the calls may arrive in any order.
    std::vector<std::string> journaled() {
        // The calls are still on their way when a step completes; without this wait the list could
        // come out short.
        settle();
        std::vector<std::string> ids;
        for (const json& envelope : backEnd.received("sud")) {
            for (const json& action : actionsOf(envelope)) {
                // Other kinds of actions share the envelopes, and one without a type is passed
                // over too.
                if (action.value("type", "") == "tutorial_step") ids.push_back(action["value"]["id"].get<std::string>());
            }
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    /// The tracking records sent once the current second is over, without their stamps.
    json tracked() {
        // Records are gathered and sent by the clock, so time has to move on before the calls can
        // be waited for. The returned list holds the earlier records as well: compare it with its
        // size before the action.
        _clock.advance(UserTrackingManager::SEND_INTERVAL_MS);
        settle();
        return backEnd.trackedRecords();
    }

    AppConfigManager config{console};
    MatchManager match{_random};
    // A queue of its own on the tutorial layer; shown() looks at this one.
    MobilePopupManager popups{ViewLayer::TUTORIAL_LAYER};
    MobileTutorialController controller{TutorialPopups(ENTRIES)};
    Practice practice;
    std::vector<std::string> heard;
    std::vector<std::shared_ptr<UserAvatar>> bots;

private:
    test::TempFolder _settings;
    Random _random{5};
    Layers _layers;
    test::FakeAssets _assets;
    NetworkState _device;
    // Filled in addComponents(), once the device is online.
    std::optional<MobileNetworkManager> _network;
    ServerApiExt _apiExt;
    UserStatsModel _stats;
    // Takes its path from the temporary folder, which is declared above and so already exists.
    EncryptedStore _store{_settings / "state.bin"};
    MobileProgressManager _progress{_store};
    UserTrackingManager _tracking;
    RemoteAvatarManager _pictures;
    NoLocations _locations;
    NoPrices _prices;
    // Owns the listeners set in addComponents(). Being the last member it is destroyed first,
    // before the lists those listeners write to.
    Owner _heard;
};

TEST_F(TutorialControllerTest, ANewPlayerStartsAtTheFirstGameAndItsStepShowsWhenTheCountdownEnds) {
    ASSERT_NO_FATAL_FAILURE(setup(freshSteps()));
    EXPECT_EQ(currentKey(), "getAllGoldsFirstGame");
    EXPECT_EQ(controller.tutorialId(), 0);
    EXPECT_EQ(match.gameMode(), "tutorial");
    EXPECT_EQ(controller.spread(), "555d7af0d793280ba48db1bb");
    // The setup picks the step but shows nothing: the popup waits for the countdown to end.
    EXPECT_EQ(shown(), nullptr);

    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    ASSERT_NE(shown(), nullptr);
    // The popup's class is the test's own; its base is the catalogue view that the step asked for.
    EXPECT_EQ(shown()->popupClass.base(), &View::GET_ALL_GOLDS_TUTORIAL);
    EXPECT_EQ(shown()->tutorialOptions()->message, "getAllGoldsFirstGame says");
    EXPECT_EQ(shown()->options->hasBackground, false);
    // A usual step is requested without a key, since the controller knows its current step. Hints
    // carry theirs, as the test on hints shows.
    EXPECT_EQ(shown()->tutorialOptions()->tutorialKey, std::nullopt);
    EXPECT_EQ(heard, std::vector<std::string>{"started getAllGoldsFirstGame"});
    EXPECT_TRUE(controller.isEnabled(Steps::PICK_CARD_TUTORIAL));
}

// Runs the setup once for each stored progress and compares step, number, mode and spread. The
// number is the step's place in the usual order, from 0 for the first game to 9 when none is left.
TEST_F(TutorialControllerTest, ASetupResumesWhereTheKeptProgressLeadsUnderTheResetRules) {
    struct Case {
        const char* name;
        std::vector<const char*> completed;
        /// Completion flags stored on the device for player 42.
        std::map<std::string, bool> stored;
        const char* current;
        int tutorialId;
        const char* mode;
        const char* spread;
    };
    const char* const allUsual[] = {"getAllGoldsFirstGame",
                                    "pickCard",
                                    "displays_your_opponent_gc",
                                    "your_opponent_collected_gc",
                                    "your_opponent_playing_same_game",
                                    "useTheStreakMeter",
                                    "earn_xp_points_and_awards",
                                    "play_joker_as_any_card",
                                    "playButton"};
    std::vector<const char*> usual(std::begin(allUsual), std::end(allUsual));
    // Differs from the usual list by the completion marker alone, which separates a second game
    // that was won from one whose steps were merely seen.
    std::vector<const char*> everything = usual;
    everything.push_back("ftue2_tutorial_finished");
    // Progress inside a game is not resumed. With step 0 done but pickCard open, the player
    // returns to step 0; with steps 0 to 2 done, to step 2, where the second game begins. Even
    // with the nine usual steps done, a missing marker leads back to step 2. The marker from the
    // back end or from the device is enough to reach number 9 and the single mode.
    const Case cases[] = {
        {"fresh", {}, {}, "getAllGoldsFirstGame", 0, "tutorial", "555d7af0d793280ba48db1bb"},
        {"first game half done",
         {"getAllGoldsFirstGame", "undo"},
         {},
         "getAllGoldsFirstGame",
         0,
         "tutorial",
         "555d7af0d793280ba48db1bb"},
        {"second game started",
         {"getAllGoldsFirstGame", "pickCard", "displays_your_opponent_gc"},
         {},
         "displays_your_opponent_gc",
         2,
         "tutorial",
         "571653f4216fc820ac59ad85"},
        {"all done", everything, {}, "emptyStep", 9, "single", "571653f4216fc820ac59ad85"},
        {"second game never won", usual, {}, "displays_your_opponent_gc", 2, "tutorial", "571653f4216fc820ac59ad85"},
        {"won on this device", usual, {{"ftue2_tutorial_finished", true}}, "emptyStep", 9, "single", "571653f4216fc820ac59ad85"},
        {"a stored false leaves the back end's word",
         everything,
         {{"ftue2_tutorial_finished", false}},
         "emptyStep",
         9,
         "single",
         "571653f4216fc820ac59ad85"},
    };
    for (const Case& c : cases) {
        json steps = freshSteps();
        for (const char* key : c.completed) steps[key]["completed"] = true;
        // The device folder is shared by the cases of the loop, so flags written for one case, or
        // by its setup, are put back to false before the case's own flags are stored. The prefix
        // is the player's id.
        for (const char* key : USUAL_KEYS) SharedObjectUtil::write(std::string("42_tutorial_progress_") + key, false);
        for (const auto& [key, value] : c.stored) SharedObjectUtil::write("42_tutorial_progress_" + key, value);
        ASSERT_NO_FATAL_FAILURE(setup(steps));
        EXPECT_EQ(currentKey(), c.current) << c.name;
        EXPECT_EQ(controller.tutorialId(), c.tutorialId) << c.name;
        EXPECT_EQ(match.gameMode(), c.mode) << c.name;
        EXPECT_EQ(controller.spread(), c.spread) << c.name;
    }
}

TEST_F(TutorialControllerTest, TheTwoGamesRunStepByStepIntoTheLobbyAndTheWonSecondGameIsKeptOnTheDevice) {
    json steps = freshSteps();
    // Step 6 is switched off to show that the order skips it: after step 5 the controller stands
    // at step 7.
    steps["earn_xp_points_and_awards"]["enabled"] = false;
    ASSERT_NO_FATAL_FAILURE(setup(steps));
    match.setSpreadID("555d7af0d793280ba48db1bb");

    // The first game: its first step asks for the next at once; the second completes with the last gold card.
    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    // Naming the next step shows it without a trigger, so pickCard is up as soon as the first
    // popup has gone.
    ASSERT_NO_FATAL_FAILURE(complete("pickCard"));
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->popupClass.base(), &View::PICK_CARD_TUTORIAL);
    ASSERT_NO_FATAL_FAILURE(complete());
    // Completing pickCard ends the first game's steps. The spread already changes to that of the
    // second game, before the win is reported.
    EXPECT_EQ(currentKey(), "displays_your_opponent_gc");
    EXPECT_EQ(controller.spread(), "571653f4216fc820ac59ad85");
    events.dispatch(AppEvent::USER_WINS, MatchEndData{});
    events.dispatch(AppEvent::TUTORIAL_MATCH_COMPLETED);
    // The first win leads to another game and not to the lobby: "play again" is heard, and the
    // mode stays on the tutorial.
    EXPECT_EQ(match.gameMode(), "tutorial");

    // The second game against the bot.
    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    EXPECT_TRUE(controller.isGameInSecondTutorial());
    ASSERT_NO_FATAL_FAILURE(complete());
    // The opponent's first gold card triggers step 3, which in turn names step 4 as its follower.
    events.dispatch(TutorialEvent::ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC);
    ASSERT_NO_FATAL_FAILURE(complete("your_opponent_playing_same_game"));
    ASSERT_NO_FATAL_FAILURE(complete());
    events.dispatch(TutorialEvent::ON_FAKE_MATCHING_START_STREAK_TUTORIAL);
    // Its view names the next step only while that step is on.
    ASSERT_NO_FATAL_FAILURE(complete());
    // The streak step named no follower, so nothing is up, though the current step has moved past
    // the disabled one to number 7. It waits for a usual card to become available.
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(currentKey(), "play_joker_as_any_card");
    EXPECT_EQ(controller.tutorialId(), 7);
    events.dispatch(AppEvent::USUAL_CARD_IS_AVAILABLE, CardItem{12});
    ASSERT_NO_FATAL_FAILURE(complete());
    EXPECT_EQ(currentKey(), "playButton");
    // Sets the marker of the won second game, so that this win leads to the lobby and the mode
    // turns to single.
    controller.completeSecontFTUE();
    events.dispatch(AppEvent::USER_WINS, MatchEndData{});
    events.dispatch(AppEvent::TUTORIAL_MATCH_COMPLETED);

    EXPECT_EQ(heard, (std::vector<std::string>{"started getAllGoldsFirstGame", "started pickCard", "play again",
                                               "started displays_your_opponent_gc", "started your_opponent_collected_gc",
                                               "started your_opponent_playing_same_game", "started useTheStreakMeter",
                                               "started play_joker_as_any_card", "back to lobby"}));
    EXPECT_EQ(match.gameMode(), "single");
    EXPECT_EQ(controller.tutorialId(), 8);
    // Eight records: the seven steps completed so far and the marker. The disabled experience step
    // and the play button, which is still open, are absent.
    EXPECT_EQ(journaled(),
              (std::vector<std::string>{"displays_your_opponent_gc", "ftue2_tutorial_finished", "getAllGoldsFirstGame",
                                        "pickCard", "play_joker_as_any_card", "useTheStreakMeter", "your_opponent_collected_gc",
                                        "your_opponent_playing_same_game"}));
    EXPECT_EQ(SharedObjectUtil::read("42_tutorial_progress_ftue2_tutorial_finished"), json(true));
    EXPECT_EQ(SharedObjectUtil::read("42_tutorial_progress_pickCard"), json(true));
    // A step that is still open reads as a stored false, not as a missing value.
    EXPECT_EQ(SharedObjectUtil::read("42_tutorial_progress_playButton"), json(false));

    // The lobby asks for the play button; touching it ends the usual steps.
    events.dispatch(TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL);
    // The lobby's button is the last usual step, number 8, so completing it leaves number 9, the
    // empty step.
    ASSERT_NO_FATAL_FAILURE(complete());
    EXPECT_EQ(currentKey(), "emptyStep");
    EXPECT_EQ(controller.tutorialId(), 9);
}

TEST_F(TutorialControllerTest, HintsShowOnTheirTriggersOneBlockerAtATimeUntilDone) {
    ASSERT_NO_FATAL_FAILURE(setup(freshSteps()));
    events.dispatch(TutorialEvent::SHOW_UNLOCK_TUTORIAL, CardList{{7, 8}});
    events.dispatch(TutorialEvent::SHOW_COLLECT_TUTORIAL, CardList{{9}});
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->popupClass.base(), &View::BLOCKER_TUTORIAL);
    EXPECT_EQ(shown()->tutorialOptions()->tutorialKey, "unlock");
    EXPECT_EQ(shown()->tutorialOptions()->cards, (std::vector<int>{7, 8}));
    EXPECT_EQ(shown()->tutorialOptions()->message, "unlock hint");
    // Refused means dropped: the collect hint does not wait in the queue and needs its trigger
    // again, which comes further down.
    EXPECT_EQ(popups.queueLength(), 0U) << "the second blocker hint is refused while the first is shown";

    // Completes the unlock hint, after which its trigger has no effect.
    ASSERT_NO_FATAL_FAILURE(complete());
    events.dispatch(TutorialEvent::SHOW_UNLOCK_TUTORIAL, CardList{{7}});
    EXPECT_EQ(shown(), nullptr) << "a hint done is not shown again";
    events.dispatch(TutorialEvent::SHOW_COLLECT_TUTORIAL, CardList{{9}});
    ASSERT_NE(shown(), nullptr) << "the hint refused earlier stayed armed";
    EXPECT_EQ(shown()->tutorialOptions()->tutorialKey, "collect");

    // The end of the match takes a blocker hint away without completing it.
    events.dispatch(AppEvent::USER_LOST, MatchEndData{});
    // The popup needs its fade before it is gone.
    advance();
    EXPECT_EQ(shown(), nullptr);
    // The collect hint was taken away, not touched, so it is not among the completed steps.
    EXPECT_EQ(journaled(), std::vector<std::string>{"unlock"});

    // A hint that names the next shows it at once; the album's first hint gives way to its second.
    events.dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    // Hints chain like the usual steps: the follower shows without a trigger of its own.
    ASSERT_NO_FATAL_FAILURE(complete("one_more_gc_to_go"));
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->tutorialOptions()->tutorialKey, "one_more_gc_to_go");
    ASSERT_NO_FATAL_FAILURE(complete());
    events.dispatch(TutorialEvent::SHOW_EARNED_YOUR_FIRST_ITEM_TUTORIAL);
    // Raised while the first album hint is still up. The second replaces it after the fade and
    // does not have to wait for a touch.
    events.dispatch(TutorialEvent::SHOW_COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL);
    advance();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->tutorialOptions()->tutorialKey, "collect6ItemsToComplete");
    // The first album hint is here although nobody touched it, so giving way counts as done. The
    // second is still on screen and therefore missing.
    EXPECT_EQ(journaled(), (std::vector<std::string>{"earnedYourFirstItem", "one_more_gc_to_go", "released_first_gc", "unlock"}));
}

// Listeners and chained requests can outlast the state they were made for. Setups for different
// progress follow each other on one controller here, and the late triggers must not bring up a
// popup.
TEST_F(TutorialControllerTest, TriggersOfAnEarlierSetupAndChainedShowsPastTheLastStepShowNothing) {
    // One player's setup waits for the end of a countdown; the next one has only the play button left.
    ASSERT_NO_FATAL_FAILURE(setup(freshSteps()));
    json done = freshSteps();
    // Marks the hints and the completion marker as done too, since they are in the same object.
    for (auto& [key, record] : done.items()) record["completed"] = true;
    json last = done;
    // Leaves a single open step, whose trigger comes from the lobby and not from a countdown.
    last["playButton"]["completed"] = false;
    ASSERT_NO_FATAL_FAILURE(setup(last));
    ASSERT_EQ(currentKey(), "playButton");
    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    advance();
    EXPECT_EQ(shown(), nullptr) << "the play button shows over the lobby, not at a match's start";

    // The last step names a next one: there is none to show.
    events.dispatch(TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL);
    // The named step is done already and the order is at its end, so the request is ignored: no
    // popup, and nothing left in the queue.
    ASSERT_NO_FATAL_FAILURE(complete("pickCard"));
    EXPECT_EQ(currentKey(), "emptyStep");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(popups.queueLength(), 0U);

    // Every step done: a countdown armed by the first player's setup shows nothing.
    ASSERT_NO_FATAL_FAILURE(setup(freshSteps()));
    ASSERT_NO_FATAL_FAILURE(setup(done));
    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    advance();
    EXPECT_EQ(shown(), nullptr);
    // One start in the whole test, that of the play button; neither of the two countdown events
    // added another.
    EXPECT_EQ(heard, std::vector<std::string>{"started playButton"});
}

TEST_F(TutorialControllerTest, TutorialsSwitchedOffSinceAnEarlierSetupLetGoOfTheGame) {
    ASSERT_NO_FATAL_FAILURE(setup(freshSteps()));
    ASSERT_EQ(match.gameMode(), "tutorial");
    // The same steps with the feature itself off. The controller drops its current key altogether
    // and gives the mode back as single.
    ASSERT_NO_FATAL_FAILURE(setup(freshSteps(), false));
    EXPECT_EQ(controller.currentTutorialKey(), nullptr);
    EXPECT_FALSE(controller.isEnabled(Steps::PICK_CARD_TUTORIAL));
    EXPECT_EQ(match.gameMode(), "single");

    // Triggers that the first setup had been waiting for; after the switch-off they find no step
    // to show.
    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    events.dispatch(AppEvent::MOVE_IS_MISSED, CardList{{3}});
    advance();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(controller.isGameInSecondTutorial());

    // A live match that was chosen meanwhile keeps its mode.
    match.setGameMode("multi");
    // With the tutorials off, a setup resets the mode just when it is the tutorial's own. "multi"
    // was chosen by someone else and stays.
    controller.setupTutorials();
    EXPECT_EQ(match.gameMode(), "multi");
}

TEST_F(TutorialControllerTest, TheGamesStartAndEndAreReportedWithTheStepsTheyReached) {
    ASSERT_NO_FATAL_FAILURE(setup(freshSteps()));
    match.setSpreadID("555d7af0d793280ba48db1bb");
    // The first call flushes the records of the login, so that the size taken next is a firm
    // starting point.
    tracked();  // what the login sent
    const std::size_t before = tracked().size();

    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    // Changed between the events to tell the moments apart: the completed step reports 1 gold
    // card, the end of the game 3.
    practice.goldCards = 1;
    ASSERT_NO_FATAL_FAILURE(complete("pickCard"));
    practice.goldCards = 3;
    events.dispatch(AppEvent::USER_LOST, MatchEndData{});
    const json records = tracked();
    // Three new records: start, one completed step, end. pickCard was shown but not completed and
    // so adds none. The check must be fatal, as the lines below index into the list.
    ASSERT_EQ(records.size(), before + 3) << records.dump();
    EXPECT_EQ(records[before], json::parse(R"({"t": "tutorial", "st": "game_start",
        "p": {"match_id": "practice_mode", "tutorial_game_number": 1}})"));
    // The step's key appears in lower case as the record's subtype.
    EXPECT_EQ(records[before + 1], json::parse(R"({"t": "tutorial", "st": "getallgoldsfirstgame",
        "p": {"match_id": "practice_mode", "spread_id": "555d7af0d793280ba48db1bb", "gc_collected": 1, "tutorial_game_number": 1}})"));
    EXPECT_EQ(records[before + 2], json::parse(R"({"t": "tutorial", "st": "game_end",
        "p": {"match_id": "practice_mode", "spread_id": "555d7af0d793280ba48db1bb", "game_result": "lose", "gc_collected": 3, "tutorial_game_number": 1}})"));

    // A practice game after the tutorials: no game is reported, and moments carry no tutorial game.
    json done = freshSteps();
    for (auto& [key, record] : done.items()) record["completed"] = true;
    ASSERT_NO_FATAL_FAILURE(setup(done));
    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    events.dispatch(AppEvent::USER_WINS, MatchEndData{});
    controller.trackTutorialEvent(AppTrackingEventsEnum::GAME_2_STEP_5);
    const json later = tracked();
    // Countdown and win add nothing once the tutorials are done; the single new record is the
    // moment tracked by hand. It has game number -1, while the 3 gold cards and the spread are
    // still those left from before.
    ASSERT_EQ(later.size(), records.size() + 1) << later.dump();
    EXPECT_EQ(later.back(), json::parse(R"({"t": "tutorial/2", "st": "step_5",
        "p": {"match_id": "practice_mode", "spread_id": "555d7af0d793280ba48db1bb", "gc_collected": 3, "tutorial_game_number": -1}})"));
}

TEST_F(TutorialControllerTest, TheSecondGamesBotIsFoundOrTheMatchContextsOpponentStandsIn) {
    // No configuration is applied in this test, so it has to log in by itself.
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    const json bot = {{"uid", "900"},
                      {"name", "Robin"},
                      {"avatar", "https://pics.test/robin.png"},
                      {"stats", {{"exp", {{"level", 4}}}, {"sl", {{"wins", 3}, {"losses", 2}}}}}};
    // The search takes two calls: the first returns the bot's id, the second the profile for that
    // id.
    backEnd.script("grb", {200, R"({"d": "900"})"});
    backEnd.script("gua", {200, json{{"d", {{"u", {bot}}}}}.dump()});
    controller.getFakeBotAvatar();
    settle();
    ASSERT_EQ(bots.size(), 1U);
    EXPECT_EQ(bots[0]->name(), "Robin");
    EXPECT_EQ(bots[0]->level(), 4);
    // The avatar announced and the one in the match context are the same object, not equal copies.
    EXPECT_EQ(match.opponentAvatar(), bots[0]);
    ASSERT_FALSE(backEnd.received("gua").empty());
    // Shows that the id from the first reply was passed on to the second call.
    EXPECT_EQ(backEnd.received("gua").back()["d"]["u"], json::array({"900"}));

    struct Case {
        const char* name;
        test::ScriptedReply grb;
        // Scripted just for the case where an id was found; the other failures end at the first
        // call.
        std::optional<test::ScriptedReply> gua;
    };
    const Case failures[] = {
        {"no bot id", {200, R"({"d": {}})"}, std::nullopt},
        {"no bot at all", {500, "{}"}, std::nullopt},
        {"no profile", {200, R"({"d": "901"})"}, test::ScriptedReply{200, R"({"d": {"u": []}})"}},
    };
    match.setOpponentAvatar(nullptr);
    for (const Case& c : failures) {
        bots.clear();
        backEnd.script("grb", c.grb);
        if (c.gua) backEnd.script("gua", *c.gua);
        controller.getFakeBotAvatar();
        settle();
        ASSERT_EQ(bots.size(), 1U) << c.name;
        // Whichever call fails, one avatar is still announced: the opponent of the match context,
        // marked as fake.
        EXPECT_EQ(bots[0], match.opponentAvatar()) << c.name;
        EXPECT_TRUE(bots[0]->isFake()) << c.name;
    }
}

TEST_F(TutorialControllerTest, TheDevelopmentServerNamesKnownStepsAndLeadsNewPlayersIn) {
    // The folder comes from the environment, or is the current one when the variable is not set.
    const char* root = std::getenv("REZ_SOURCE_DIR");
    std::ifstream file(std::string(root != nullptr ? root : ".") + "/data/devserver/features.json");
    ASSERT_TRUE(file.is_open());
    json tutorial;
    for (const json& feature : json::parse(file)) {
        if (feature.value("id", "") == "tutorial") tutorial = feature;
    }
    // Stays a JSON null when the list has no tutorial feature, and then the test stops here.
    ASSERT_TRUE(tutorial.is_object());
    EXPECT_TRUE(tutorial.value("enabled", false)) << "new players are led through the tutorial";

    // Switched off, as the test servers run it, nothing is set up.
    tutorial["enabled"] = false;
    // Placed after the file is read and before the configuration is applied, so the warnings
    // counted are those of the switched-off setup.
    test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(configureFeature(tutorial));
    controller.setupTutorials();
    EXPECT_EQ(log.count("WARN"), 0U) << log.all();
    EXPECT_EQ(controller.currentTutorialKey(), nullptr);
    EXPECT_EQ(match.gameMode(), "single");

    // On, its settings lead a new player into the first game.
    tutorial["enabled"] = true;
    // Changes the switch alone; the steps and the logged-in player are the same as before.
    ASSERT_NO_FATAL_FAILURE(configureFeature(tutorial));
    controller.setupTutorials();
    EXPECT_EQ(currentKey(), "getAllGoldsFirstGame");
    EXPECT_EQ(match.gameMode(), "tutorial");
    // Every step but the end marker and the two that exist only for other configurations.
    for (const TutorialsEnum* step : Steps::CONSTANTS) {
        // The constants are single objects, so comparing addresses identifies them.
        if (step == &Steps::EMPTY_STEP || step == &Steps::GET_ALL_GOLDS_TUTORIAL || step == &Steps::ONE_GOLD_TO_WIN_TUTORIAL)
            continue;
        EXPECT_TRUE(controller.isEnabled(*step)) << step->toString();
    }
}

}  // namespace
}  // namespace rez

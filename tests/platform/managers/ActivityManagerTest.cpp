/*
 * Sends foreground, context and key notifications from a NativeApp into a MobileActivityManager
 * wired in a container, and checks the flag, events, splash calls and log lines that come out. Two
 * kinds of time are moved by hand: _wall.advance runs the splash delays, and nextFrame delivers
 * changed bound values. Events reach the reader during the notification itself, while the bound
 * flag waits for nextFrame, so the order of these calls in a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/MobileKeyboardManager.hpp"
#include "platform/managers/mobile/MobileActivityManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/MatchContextStub.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/support/RecordingGameApi.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

namespace rez {
namespace {

/// Keeps what was asked of the overlay.
class RecordingSplash final : public INativeSplash {
public:
    // Keeps every look, so the size of the list tells how many times the overlay was made, while
    // show and remove only flip one flag.
    void make(const SplashLook& look) override { made.push_back(look); }
    void show() override { shown = true; }
    void remove() override { shown = false; }

    std::vector<SplashLook> made;
    bool shown = false;
};

/// Follows the flag the way the screens do, and hears the game's events.
class ActivityReader final : public Wireable {
public:
    void postConstruct() override {
        // The time away is optional: the first activation has none and is kept as std::nullopt,
        // which differs from a time of 0.
        events->listen(*this, PlatformEvent::APP_ACTIVATE, [this](const AppActivation& a) { heard.push_back(a.inactiveTime); });
        events->listen(*this, PlatformEvent::APP_DEACTIVATE, [this] { heard.push_back(-1); });
        events->listen(*this, PlatformEvent::KEY_BACK_PRESSED, [this] { ++backs; });
    }
    void onActive(bool) { ++deliveries; }

    // The callback runs when a value is delivered, not when it is read, so deliveries counts
    // announcements. Wiring may add to the count, which is why a test compares it with a number
    // taken beforehand.
    Bound<bool> active{this, "ActivityManager", &ActivityManager::isActive, &ActivityReader::onActive};
    Inject<EventDispatcher> events{this};
    // An activation's time away, or -1 for a deactivation.
    std::vector<std::optional<std::int64_t>> heard;
    int deliveries = 0;
    int backs = 0;
};

class ActivityManagerTest : public test::QuietLogTest {
protected:
    // The flag goes straight to the manager. With the default of false the background is covered
    // by the splash, and the debugging fixture below passes true.
    explicit ActivityManagerTest(bool debuggingRuntime = false) : _activity(debuggingRuntime) {
        RuntimeFacts facts;
        facts.width = 1280;
        facts.height = 720;
        facts.dpi = 320;
        // The environment needs the filled facts, so it is built here and not in the member list.
        // It must exist before the container is given the dereferenced optional.
        _environment.emplace(facts, _console);
        _container.add<WallClock>(_wall);
        _container.add(_app);
        _container.add<INativeSplash>(_splash);
        _container.add("Environment", *_environment);
        _container.add("ActivityManager", _activity);
        _container.add("KeyboardManager", _keyboard);
        _container.add("Reader", _reader);
        _container.add(_transport);
        _container.add(_device);
        _container.add("I18n", _i18n);
        _container.add("ApiService", _api);
        _container.add<IGameApiService>("GameApiService", _gameApi);
        _container.add("MatchManager", _match);
        // Comes after every add, since the reader and the manager find their partners by what is
        // registered. The splash has been made by the time a test body begins.
        _container.start();
    }

    /// The bound users' turn, as at the start of the next frame.
    void nextFrame() { _container.bindings().deliverPending(); }

    EventDispatcher _events;
    FrameClock _frames;
    // Declared before the objects registered in it, so it is destroyed after them, and after the
    // dispatcher and frame clock it is built from, so those outlive it.
    WiringContainer _container{_events, _frames};
    ManualWallClock _wall;
    NativeApp _app;
    RecordingSplash _splash;
    test::ConsoleRecorder _console;
    std::optional<MobileEnvironmentUtil> _environment;
    MobileActivityManager _activity;
    MobileKeyboardManager _keyboard;
    ActivityReader _reader;
    rez::HttpClient _transport;
    DeviceFacts _device{ScreenFacts{1280, 720, 320}, "."};
    I18nManager _i18n;
    MobileServerApiService _api{ServerApiSettings{"1.0.0", "1.37.335", ":abcdefghij0123456789:", "trk0123456789abcd"}};
    test::RecordingGameApi _gameApi;
    test::MatchContextStub _match;
};

// No notification is sent here: the one look comes from the wiring alone. It takes the 1280 by 720
// of the runtime facts, and making the overlay does not show it.
TEST_F(ActivityManagerTest, MakesTheSplashOnceForTheStage) {
    ASSERT_EQ(_splash.made.size(), 1U);
    EXPECT_EQ(_splash.made[0].width, 1280);
    EXPECT_EQ(_splash.made[0].height, 720);
    EXPECT_EQ(_splash.made[0].caption, "Loading...");
    EXPECT_FALSE(_splash.made[0].progressBar);
    EXPECT_DOUBLE_EQ(_splash.made[0].scale, EnvironmentUtil::SF);
    EXPECT_FALSE(_splash.shown);
}

// The flag is already true after wiring, so an activation raises its event but leaves the value
// unchanged and bound users are not called.
TEST_F(ActivityManagerTest, FirstActivationHasNoTimeAwayAndChangesNothing) {
    const int wiredDeliveries = _reader.deliveries;
    _app.foregroundChanged(true);
    nextFrame();
    EXPECT_EQ(_reader.heard, (std::vector<std::optional<std::int64_t>>{std::nullopt}));
    EXPECT_TRUE(*_reader.active);
    EXPECT_EQ(_reader.deliveries, wiredDeliveries) << "nothing was announced";
}

TEST_F(ActivityManagerTest, FlagFollowsTheForegroundOnTheNextFrameAndEventsComeAtOnce) {
    _app.foregroundChanged(false);
    EXPECT_EQ(_reader.heard.size(), 1U) << "the event is heard during the notification";
    EXPECT_TRUE(*_reader.active) << "bound users see it one frame later";
    nextFrame();
    EXPECT_FALSE(*_reader.active);

    // The game is already inactive, so this one changes no flag but adds a second -1. The
    // activation 5000 ms later gives the third entry.
    _app.foregroundChanged(false);
    _wall.advance(5000);
    _app.foregroundChanged(true);
    nextFrame();
    EXPECT_TRUE(*_reader.active);
    // A repeated deactivation still raises its event and counts the time from the latest one.
    EXPECT_EQ(_reader.heard, (std::vector<std::optional<std::int64_t>>{-1, -1, 5000}));
}

TEST_F(ActivityManagerTest, ShortTripToTheBackgroundShowsNoSplash) {
    test::LogRecorder log;
    _app.foregroundChanged(false);
    _wall.advance(200);
    _app.foregroundChanged(true);
    // Runs far past the moment the splash would have come, to show that the activation after 200
    // ms cancelled it and did not merely delay it.
    _wall.advance(20000);
    EXPECT_FALSE(log.contains("Add_nativeSplashIntro")) << log.all();
    EXPECT_EQ(_reader.heard.back(), 200);
}

// Both delays are checked on either side of their limit. Hidden at 499 ms in the background and
// shown at 500, then still shown 999 ms after the activation and gone at 1000.
TEST_F(ActivityManagerTest, SplashCoversTheBackgroundAndLeavesAfterActivation) {
    test::LogRecorder log;
    _app.foregroundChanged(false);
    _wall.advance(499);
    EXPECT_FALSE(_splash.shown);
    _wall.advance(1);
    EXPECT_TRUE(_splash.shown);
    EXPECT_TRUE(log.contains("deactivateEventHandler Add_nativeSplashIntro"));
    _wall.advance(4500);
    _app.foregroundChanged(true);
    _wall.advance(999);
    EXPECT_TRUE(_splash.shown);
    _wall.advance(1);
    EXPECT_FALSE(_splash.shown);
    EXPECT_TRUE(log.contains("removeNativeSplashIntro"));
}

// A recreated context shows the splash at once and without a deactivation. Restoring begins at
// 2000 ms and replaces the remaining wait with 3000 ms, so the splash is there at 4999 ms and gone
// at 5000.
TEST_F(ActivityManagerTest, RestoringTexturesCutsTheContextWaitShort) {
    _app.contextRecreated();
    EXPECT_TRUE(_splash.shown);
    _wall.advance(2000);
    _events.dispatch(PlatformEvent::ON_TEXTURES_BEGIN_RESTORING);
    _wall.advance(2999);
    EXPECT_TRUE(_splash.shown);
    _wall.advance(1);
    EXPECT_FALSE(_splash.shown) << "3 s after restoring began, not 10 s after the context";

    // Begins 5000 ms after the first context, so a leftover 10000 ms wait from that one would end
    // in the middle of this round. The splash still being there at 9999 ms shows that the old wait
    // no longer acts.
    _app.contextRecreated();
    _wall.advance(9999);
    EXPECT_TRUE(_splash.shown) << "a restore that never reports waits the long time";
    _wall.advance(1);
    EXPECT_FALSE(_splash.shown);
}

class DebuggingActivityManagerTest : public ActivityManagerTest {
protected:
    DebuggingActivityManagerTest() : ActivityManagerTest(true) {}
};

TEST_F(DebuggingActivityManagerTest, LeavesTheBackgroundUncovered) {
    _app.foregroundChanged(false);
    // Ten times the 500 ms after which the ordinary fixture shows the splash. The deactivation
    // event is raised all the same.
    _wall.advance(5000);
    EXPECT_FALSE(_splash.shown);
    EXPECT_EQ(_reader.heard.size(), 1U);
}

TEST_F(ActivityManagerTest, BackAndEscapeRaiseBackAndOnlyTheirCodesAreLogged) {
    test::LogRecorder log;
    _app.backPressed();
    _app.keyPressed(KeyboardManager::BACK_KEY);
    _app.keyPressed(KeyboardManager::ESCAPE_KEY);
    EXPECT_EQ(_reader.backs, 3);
    // The three presses together account for six INFO lines, which is the baseline for the typed
    // keys below.
    EXPECT_EQ(log.count("INFO"), 6U) << log.all();

    // A letter, a digit, 13 and the number just below the logged 16777238, so a range check in
    // place of an exact match would be noticed.
    for (const int typed : {int{'a'}, int{'7'}, 13, 16777237}) _app.keyPressed(typed);
    EXPECT_EQ(_reader.backs, 3);
    // Counts lines of every level, not only INFO, so a typed key cannot slip through under another
    // level.
    EXPECT_EQ(log.lines().size(), 6U) << "typed keys leave no trace: " << log.all();
    EXPECT_TRUE(log.contains("pEvent.keyCode=27"));
    EXPECT_TRUE(log.contains("pEvent.keyCode=16777238"));
}

}  // namespace
}  // namespace rez

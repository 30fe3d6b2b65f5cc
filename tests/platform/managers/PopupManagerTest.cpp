/*
 * Drives popup queues with hand-made popups, assets and time, and checks what is on screen, what
 * waits and which outcomes are told. A request goes through the container-wired manager, which
 * builds a popup through its class's factory once the assets are held and puts it on a layer. The
 * factories record what they build in a shared list, and the fixture's listeners write
 * announcements and outcomes into another, so a test can compare both with the queue. Nothing
 * moves by itself: fades need the frame clock advanced, and loads need an asset event. Each test
 * starts with an empty list of popups and its own managers.
 */
#include "platform/managers/mobile/MobilePopupManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

namespace rez::test {
namespace {

// Carries the popup's result to its listeners, while DECLINED has no payload, so a listener of
// that one takes no argument.
constexpr Event<PopupResult> CONFIRMED{"test popup confirmed"};
constexpr Event<> DECLINED{"test popup declined"};

/// Two of the view manager's layers on the stage.
class TestLayers final : public IViewLayers {
public:
    // The layers already exist here, because default member initializers run before the
    // constructor's body.
    explicit TestLayers(Stage& stage) {
        stage.addChild(main);
        stage.addChild(popup);
    }
    // A view that already has a parent is left where it is, so placing it twice does not move it.
    // A layer name other than POPUP_LAYER falls through to the main layer.
    DisplayObject& addView(std::shared_ptr<DisplayObject> view, std::string_view layer) override {
        DisplayObject& placed = *view;
        if (placed.parent() == nullptr) (layer == ViewLayer::POPUP_LAYER ? popup : main)->addChild(std::move(view));
        return placed;
    }
    void removeView(DisplayObject& view, bool dispose) override { view.removeFromParent(dispose); }

    std::shared_ptr<Container> main = std::make_shared<Container>();
    std::shared_ptr<Container> popup = std::make_shared<Container>();
};

/// A popup that shows a 100 x 50 quad around its origin and can be closed from the test.
class TestPopup final : public Container, public IPopup {
public:
    // The class is kept as a reference and handed out by address, so it must outlive the popup;
    // the namespace-level constants below do.
    TestPopup(const PopupClass& popupClass, SharedPopupOptions options, bool storable)
        : popupClass(popupClass), options(std::move(options)), _storable(storable) {}
    void postConstruct() override {
        auto face = std::make_shared<Quad>(100, 50);
        // Half the quad's size to the left and up puts the popup's origin at the middle of its
        // face, so its x and y are those of its centre.
        face->setPosition(-50, -25);
        addChild(face);
    }
    // Counted rather than flagged, so that a second teardown of the same popup would show.
    void preDestroy() override { ++tornDown; }
    bool canStoreInQueue() const override { return _storable; }
    DisplayObject& view() override { return *this; }
    const ClassDescriptor* classDescriptor() const override { return &popupClass; }
    // Only raises the event. The fade, the outcome and the teardown are left to the manager that
    // listens, so the popup is still the current one right after this call unless its options rule
    // out a fade.
    void confirm(const PopupResult& result = {}) { dispatchEvent(PlatformEvent::POPUP_CONFIRMED, result); }
    void decline() { dispatchEvent(PlatformEvent::POPUP_DECLINED, PopupResult{}); }

    const PopupClass& popupClass;
    SharedPopupOptions options;
    int tornDown = 0;

private:
    bool _storable;
};

// Shares ownership of the popups in the order they were built. A popup that the manager has
// dropped can thus still be asked for its parent and teardown count, and the size tells how many
// were built.
std::vector<std::shared_ptr<TestPopup>> made;

std::shared_ptr<IPopup> make(const PopupClass& popupClass, const SharedPopupOptions& options, bool storable) {
    made.push_back(std::make_shared<TestPopup>(popupClass, options, storable));
    return made.back();
}

extern const PopupClass COUNTDOWN;
extern const PopupClass RESULT;
extern const PopupClass LIVE_RESULT;
extern const PopupClass PLACEHOLDER;
// The factory names the constant it is stored in. It runs only when a popup is asked for, long
// after the constant is initialized, and gives the popup its exact class for comparison by
// address.
const PopupClass COUNTDOWN{"tests::CountdownPopup", nullptr, false,
                           [](const SharedPopupOptions& o) { return make(COUNTDOWN, o, true); }};
const PopupClass RESULT{"tests::ResultPopup", nullptr, false, [](const SharedPopupOptions& o) { return make(RESULT, o, true); }};
// Linked to RESULT, unlike the other classes, which pass null there. The tests use this to show
// that removing RESULT from a queue leaves a waiting LIVE_RESULT alone.
const PopupClass LIVE_RESULT{"tests::LiveResultPopup", &RESULT, false,
                             [](const SharedPopupOptions& o) { return make(LIVE_RESULT, o, true); }};
// The one class here whose popups refuse to be stored, so a higher request destroys them instead
// of sending them back to the queue.
const PopupClass PLACEHOLDER{"tests::PlaceholderPopup", nullptr, false,
                             [](const SharedPopupOptions& o) { return make(PLACEHOLDER, o, false); }};

// Makes a new record on each call. Two records with equal contents are still different requests,
// since a request is recognised by its record and not by the values in it. An empty optional
// leaves the choice to the manager.
SharedPopupOptions options(std::optional<bool> hasBackground, std::optional<bool> tween = std::nullopt) {
    auto record = std::make_shared<PopupOptions>();
    record->hasBackground = hasBackground;
    record->tween = tween;
    return record;
}

/// The main queue on a 960 x 540 screen, with the view manager's layers on the stage and assets that the test
/// brings in by hand.
class PopupManagerTest : public QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        made.clear();
        RuntimeFacts facts;
        facts.width = 960;
        facts.height = 540;
        facts.dpi = 160;
        // Must be filled before the container takes a reference to its contents below, as an empty
        // optional has nothing to refer to.
        environment.emplace(facts, console);
        container.add(app);
        container.add<IViewLayers>(views);
        container.add("Environment", *environment);
        container.add<IAssetsManager>("AssetsManager", assets);
        container.add("PopupManager", popups);
        container.add("EndGamePopupManager", endGamePopups);
        container.attach(*stage);
        container.start();
        // Outcomes and announcements go into one list, so a test can check their order as well as
        // their number.
        events.listen(watcher, CONFIRMED, [this](const PopupResult& result) {
            heard.emplace_back("confirmed");
            results.push_back(result);
        });
        events.listen(watcher, DECLINED, [this] { heard.emplace_back("declined"); });
        events.listen(watcher, PlatformEvent::POPUP_ADDED_TO_STAGE, [this](const PopupShown& shown) {
            heard.emplace_back(std::string("shown ") + std::string(shown.popupClass->name()));
        });
    }
    void TearDown() override {
        // Drained here because the fixture's members are destroyed only after TearDown returns, so
        // whatever is released now can still reach them.
        ReleasePool::drain();
        QuietLogTest::TearDown();
    }

    // With no tokens there is nothing to load, so a popup can appear within the call. The last
    // argument lets a class wait more than once; without it a second request for a class that is
    // loading, shown or waiting is refused.
    void request(const PopupClass& popupClass, std::vector<std::string> tokens = {}, int priority = 0,
                 SharedPopupOptions requestOptions = nullptr, bool multi = false) {
        popups.add(&popupClass, std::move(tokens), CONFIRMED, DECLINED, priority, true, std::move(requestOptions), multi);
    }
    void advance(double seconds) {
        // Walks in steps of 0.05, so 0.3 seconds are six frames. The small tolerance stops a
        // rounding error in the sum, such as 0.2999999 for 0.3, from adding a seventh.
        for (double done = 0; done < seconds - 1e-9; done += 0.05) frames.advanceTime(0.05);
    }
    void arrive(const std::string& token) {
        // The asset has to be held before the event goes out, because the event names no token and
        // a manager can only look at which of its own have come.
        assets.arrive(token);
        events.dispatch(PlatformEvent::REQUESTED_ASSET_LOADED);
    }
    // The unchecked cast holds because the factories here build nothing but TestPopup, and a null
    // pointer stays null through it. A popup that is fading out still counts as shown.
    TestPopup* shown() const { return static_cast<TestPopup*>(popups.popup()); }
    const ClassDescriptor* shownClass() const { return shown() != nullptr ? &shown()->popupClass : nullptr; }
    /// The dim quad on the main layer, if any.
    const Quad* dim() const {
        // Looks at direct children only, so the quad inside a popup, which is a grandchild of the
        // layer, is not taken for the dim one.
        for (const auto& child : views.main->children()) {
            if (const auto* quad = dynamic_cast<const Quad*>(child.get()); quad && quad->color() == 0x000000) return quad;
        }
        return nullptr;
    }

    // The order of these members matters: the container is built from the events and the frames,
    // and the layers from the stage. Destruction runs in reverse, so the watcher goes before the
    // dispatcher it listens on.
    EventDispatcher events;
    FrameClock frames;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(960, 540);
    WiringContainer container{events, frames};
    TestLayers views{*stage};
    NativeApp app;
    ConsoleRecorder console;
    std::optional<MobileEnvironmentUtil> environment;
    FakeAssets assets;
    MobilePopupManager popups;
    // Puts its popups on the popup layer, while the queue above uses the main layer by default.
    MobilePopupManager endGamePopups{ViewLayer::POPUP_LAYER};
    Owner watcher;
    std::vector<std::string> heard;
    std::vector<PopupResult> results;
};

TEST_F(PopupManagerTest, ARequestWithItsAssetsHeldIsShownCentredDimmedAndAnnouncedWithinTheCall) {
    request(COUNTDOWN);
    ASSERT_EQ(shownClass(), &COUNTDOWN);
    EXPECT_EQ(shown()->parent(), &*views.main);
    // The middle of the screen: 960 / 2 = 480 and 540 / 2 = 270.
    EXPECT_FLOAT_EQ(shown()->x(), 480);
    EXPECT_FLOAT_EQ(shown()->y(), 270);
    ASSERT_NE(dim(), nullptr);
    EXPECT_FLOAT_EQ(dim()->alpha(), 0.5f);
    EXPECT_EQ(heard, std::vector<std::string>{"shown tests::CountdownPopup"});

    PopupResult result;
    result.playAgain = true;
    shown()->confirm(result);
    EXPECT_TRUE(heard.size() == 1) << "the outcome is told after the fade";
    advance(0.3);
    EXPECT_EQ(heard.back(), "confirmed");
    EXPECT_EQ(results.back().playAgain, std::optional<bool>(true));
    EXPECT_EQ(made[0]->tornDown, 1);
    EXPECT_EQ(made[0]->parent(), nullptr);
    // Assets are released under the name of the popup's class, not under their tokens.
    EXPECT_EQ(assets.released, std::vector<std::string>{"tests::CountdownPopup"});
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_EQ(dim(), nullptr) << "nothing waits: the dim layer has faded out with the popup";

    auto placed = std::make_shared<PopupOptions>();
    placed->x = 100;
    placed->y = 50;
    request(RESULT, {}, 0, placed);
    EXPECT_FLOAT_EQ(shown()->x(), 100);
    EXPECT_FLOAT_EQ(shown()->y(), 50);
    EXPECT_EQ(shown()->options, placed);
    shown()->decline();
    advance(0.3);
    EXPECT_EQ(heard.back(), "declined");
}

TEST_F(PopupManagerTest, AClassIsQueuedOnceUntilItHasGone) {
    request(COUNTDOWN, {"countdown-popup"});
    request(COUNTDOWN, {"countdown-popup"});  // loading
    arrive("countdown-popup");
    request(COUNTDOWN);  // shown
    request(RESULT);
    request(RESULT);  // waiting
    EXPECT_EQ(popups.queueLength(), 1u);
    EXPECT_EQ(made.size(), 1u);

    // A listener of the carrier may ask again: the popup is gone by then. During the fade it may not.
    events.listen(watcher, CONFIRMED, [this](const PopupResult&) {
        // The size check lets the listener ask just once, for the second popup's own confirmation
        // would otherwise start a third. Priority 5 takes the new request past RESULT, which waits
        // at 0.
        if (made.size() == 1) request(COUNTDOWN, {}, 5);
    });
    shown()->confirm();
    request(COUNTDOWN);
    advance(0.3);
    EXPECT_EQ(shownClass(), &COUNTDOWN);
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(popups.queueDebugInfo(), "_queue.length=1[tests::ResultPopup ]");

    // With the flag, one class may wait several times: one popup a level gained.
    PopupManager& end = endGamePopups;
    // The first of the three is shown within its call, which leaves two waiting.
    for (int level = 0; level < 3; ++level) end.add(&RESULT, {}, CONFIRMED, std::nullopt, 2, true, nullptr, true);
    EXPECT_EQ(end.queueLength(), 2u);
    for (int level = 0; level < 3; ++level) {
        ASSERT_NE(end.popup(), nullptr);
        static_cast<TestPopup*>(end.popup())->confirm();
        advance(0.3);
    }
    EXPECT_EQ(end.popup(), nullptr);
}

TEST_F(PopupManagerTest, AHigherRequestSendsAStorablePopupBackAndItIsBuiltAnewAfterwards) {
    request(COUNTDOWN);
    request(RESULT);  // equal priority: waits
    EXPECT_EQ(shownClass(), &COUNTDOWN);
    const Quad* dimBefore = dim();
    // Priority 10 beats 0, so the shown popup fades and returns to the queue. It goes ahead of
    // RESULT, though both have priority 0, because it had its turn first.
    request(PLACEHOLDER, {}, 10);
    EXPECT_EQ(popups.popup(), made[0].get()) << "still fading";
    advance(0.3);
    EXPECT_EQ(shownClass(), &PLACEHOLDER);
    EXPECT_EQ(dim(), dimBefore) << "the dim layer stayed";
    EXPECT_EQ(made[0]->tornDown, 1);
    EXPECT_EQ(popups.queueDebugInfo(), "_queue.length=2[tests::CountdownPopup tests::ResultPopup ]");

    // A higher one destroys a placeholder at once, without an outcome; the dim layer does not flicker.
    request(RESULT, {}, 20, nullptr, true);
    EXPECT_EQ(shownClass(), &RESULT);
    EXPECT_EQ(made[1]->parent(), nullptr);
    ASSERT_EQ(dim(), dimBefore);
    EXPECT_FLOAT_EQ(dim()->alpha(), 0.5f);

    shown()->confirm();
    advance(0.3);
    EXPECT_EQ(shownClass(), &COUNTDOWN);
    EXPECT_NE(shown(), made[0].get()) << "a new instance";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "confirmed"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "declined"), 0);
}

TEST_F(PopupManagerTest, AnImmediatePopupThatIsSentBackLetsTheHigherOneGoFirst) {
    // The second option turns the fade off, so being sent back takes no time and RESULT appears
    // without the clock moving.
    request(COUNTDOWN, {}, 0, options(std::nullopt, true));
    request(RESULT, {}, 10);
    EXPECT_EQ(shownClass(), &RESULT);
    EXPECT_EQ(popups.queueDebugInfo(), "_queue.length=1[tests::CountdownPopup ]");
}

TEST_F(PopupManagerTest, AHigherRequestDuringALoadOrAFadeIsTakenNext) {
    request(COUNTDOWN, {"countdown-popup"});
    request(RESULT, {"end-game-popup"}, 5);
    EXPECT_EQ(popups.popupClass(), &COUNTDOWN);
    EXPECT_TRUE(popups.isLoading());
    arrive("countdown-popup");
    EXPECT_EQ(popups.popupClass(), &RESULT) << "the loaded one went back to the head";
    EXPECT_EQ(popups.popup(), nullptr);
    arrive("end-game-popup");
    EXPECT_EQ(shownClass(), &RESULT);
    shown()->confirm();
    // Waiting now are LIVE_RESULT at 3, PLACEHOLDER at 1 and COUNTDOWN at 0, and they are taken in
    // that order whatever the order of asking.
    request(PLACEHOLDER, {}, 1);
    request(LIVE_RESULT, {}, 3);  // while the result fades: no pre-emption
    advance(0.3);
    EXPECT_EQ(shownClass(), &LIVE_RESULT);
    shown()->confirm();
    advance(0.3);
    EXPECT_EQ(shownClass(), &PLACEHOLDER);
    EXPECT_EQ(popups.queueDebugInfo(), "_queue.length=1[tests::CountdownPopup ]");
    EXPECT_TRUE(std::find(assets.released.begin(), assets.released.end(), "tests::CountdownPopup") == assets.released.end())
        << "its tokens stay held while it waits";
}

TEST_F(PopupManagerTest, RemovalsOnlyMoveTheQueueAndRaiseNothingOfThePopups) {
    request(COUNTDOWN, {"countdown-popup"});
    popups.removePopup(CONFIRMED);
    EXPECT_TRUE(popups.isLoading()) << "a loading request goes on";
    arrive("countdown-popup");
    EXPECT_EQ(shownClass(), &COUNTDOWN);
    EXPECT_TRUE(heard.back() == "shown tests::CountdownPopup");

    request(RESULT);
    const Quad* dimBefore = dim();
    // No carrier means no outcome is told, and a duration of 0 means no fade, so the next popup
    // can come within this call.
    popups.removePopup(std::nullopt, {}, 0);
    EXPECT_EQ(shownClass(), &RESULT) << "shown within the call";
    EXPECT_EQ(dim(), dimBefore);
    popups.removePopup(DECLINED, {}, 0);
    EXPECT_EQ(heard.back(), "declined") << "the carrier given to the removal";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "confirmed"), 0);
    // The popup left at once, but with nothing waiting the dim layer still takes its own fade.
    ASSERT_NE(dim(), nullptr);
    advance(0.3);
    EXPECT_EQ(dim(), nullptr);

    popups.removePopup(CONFIRMED);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "confirmed"), 0) << "nothing was shown";
}

TEST_F(PopupManagerTest, ClearingAndRemovingFromTheQueueDropWaitingRequestsOnly) {
    request(COUNTDOWN, {}, 1);
    request(RESULT, {}, 0);
    request(LIVE_RESULT, {}, 1);
    request(PLACEHOLDER, {}, 0);
    EXPECT_TRUE(popups.isInQueue(RESULT));
    EXPECT_FALSE(popups.isInQueue(COUNTDOWN)) << "the current one does not count";
    // Drops what lies below the given priority: RESULT and PLACEHOLDER at 0 go, LIVE_RESULT at 1
    // stays.
    popups.clearQueue(1);
    EXPECT_EQ(popups.queueDebugInfo(), "_queue.length=1[tests::LiveResultPopup ]");
    EXPECT_FALSE(popups.removePopupFromQueue(RESULT)) << "only its exact class";
    EXPECT_TRUE(popups.removePopupFromQueue(LIVE_RESULT));
    EXPECT_EQ(shownClass(), &COUNTDOWN);

    // The queue emptied while the popup faded: the dim layer goes with it.
    request(RESULT);
    shown()->confirm();
    // When the fade began, RESULT was still waiting and the dim layer had a reason to stay.
    // Clearing the queue now takes that reason away, so it must be looked at again when the popup
    // is gone.
    popups.clearQueue();
    advance(0.6);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_EQ(dim(), nullptr);
    EXPECT_TRUE(shownClass() == nullptr);
}

// Two requesters of one class each see and take away only the request they made, shown or waiting.
TEST_F(PopupManagerTest, ARequestIsKnownAndTakenAwayByTheOptionsItWasMadeWith) {
    const SharedPopupOptions mine = options(true);
    const SharedPopupOptions theirs = options(true);
    EXPECT_FALSE(popups.holdsRequest(nullptr));
    request(RESULT, {}, 0, theirs);
    EXPECT_FALSE(popups.holdsRequest(mine));
    EXPECT_FALSE(popups.removeRequest(mine)) << "another's popup of the same class stays";
    EXPECT_EQ(shownClass(), &RESULT);

    popups.removePopup(std::nullopt, {}, 0);
    // In the background nothing new is shown, which keeps the next request waiting although the
    // screen is free.
    app.foregroundChanged(false);
    request(COUNTDOWN, {}, 0, mine);
    EXPECT_TRUE(popups.holdsRequest(mine)) << "waiting counts";
    EXPECT_TRUE(popups.removeRequest(mine));
    EXPECT_FALSE(popups.holdsRequest(mine));
    app.foregroundChanged(true);
    EXPECT_EQ(popups.popup(), nullptr) << "nothing of it comes back";

    request(COUNTDOWN, {}, 0, mine);
    ASSERT_EQ(shownClass(), &COUNTDOWN);
    // Without a duration this removal is immediate, unlike removePopup, which fades by default.
    EXPECT_TRUE(popups.removeRequest(mine));
    EXPECT_EQ(popups.popup(), nullptr) << "at once, without a fade";
    EXPECT_EQ(heard, (std::vector<std::string>{"shown tests::ResultPopup", "shown tests::CountdownPopup"}))
        << "and without an outcome";
}

TEST_F(PopupManagerTest, ARequestTakenAwayWhileItLoadsNeverComesAndOneOnScreenMayFadeOut) {
    const SharedPopupOptions mine = options(true);
    request(COUNTDOWN, {"countdown-popup"}, 0, mine);
    request(RESULT);
    ASSERT_EQ(popups.popupClass(), &COUNTDOWN);
    EXPECT_TRUE(popups.removeRequest(mine));
    EXPECT_FALSE(popups.holdsRequest(mine));
    EXPECT_EQ(shownClass(), &RESULT) << "the queue moves on";
    // The request was dropped in mid-load, so its assets arriving late must neither build a popup
    // nor disturb the one shown.
    arrive("countdown-popup");
    EXPECT_EQ(shownClass(), &RESULT) << "its load ends in nothing";

    popups.removePopup(std::nullopt, {}, 0);
    request(COUNTDOWN, {}, 0, mine);
    ASSERT_EQ(shownClass(), &COUNTDOWN);
    EXPECT_TRUE(popups.removeRequest(mine, PopupManager::FADE_SECONDS));
    EXPECT_EQ(shownClass(), &COUNTDOWN) << "fading out";
    advance(PopupManager::FADE_SECONDS + 0.05);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"shown tests::ResultPopup", "shown tests::CountdownPopup"}))
        << "and without an outcome";
}

// The connection supervisor clears the screen at once and puts its notice up; a popup of the notice's class that
// is fading out then must not refuse the notice as a duplicate: the immediate removal ends the fade, with the
// outcome the popup was leaving with.
TEST_F(PopupManagerTest, AnImmediateRemovalEndsAFadeSoThatTheSameClassMayComeAgain) {
    request(COUNTDOWN);
    shown()->confirm();
    ASSERT_EQ(shownClass(), &COUNTDOWN) << "fading out";
    // The removal brings no carrier, yet the confirmation is told, because the popup was already
    // leaving with that outcome.
    popups.removePopup(std::nullopt, {}, 0);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_EQ(heard.back(), "confirmed") << "told at once, as the fade would have";
    request(COUNTDOWN, {}, 100);
    ASSERT_EQ(shownClass(), &COUNTDOWN);
    EXPECT_EQ(made.size(), 2U);
    // Runs well past the length of the old fade; if any of it were still alive, it would tell the
    // outcome a second time.
    advance(1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "confirmed"), 1) << "the outcome is told once";

    // A removal with a fade of its own, asked for during a fade, still only waits for it.
    shown()->decline();
    popups.removePopup();
    EXPECT_EQ(shownClass(), &COUNTDOWN);
    advance(0.3);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_EQ(heard.back(), "declined");
}

TEST_F(PopupManagerTest, PopupsWithoutBackgroundAreNotDimmed) {
    request(COUNTDOWN);
    // The background is refused explicitly here. COUNTDOWN above has no options at all and is
    // dimmed, so an unset choice means a dim layer.
    request(RESULT, {}, 0, options(false));
    shown()->confirm();
    advance(0.3);
    EXPECT_EQ(shownClass(), &RESULT);
    EXPECT_EQ(dim(), nullptr) << "faded out as the removal left a request without background at the head";

    popups.removePopup();
    advance(0.3);
    request(COUNTDOWN, {}, 0, options(std::nullopt, true));
    shown()->confirm();
    EXPECT_EQ(popups.popup(), nullptr) << "without a fade, whatever the duration";
    EXPECT_EQ(heard.back(), "confirmed");
}

TEST_F(PopupManagerTest, AFailedLoadDropsItsRequestAndTheQueueMovesOn) {
    // Has to exist before the failure is raised, so that the line logged then is caught.
    LogRecorder log;
    request(COUNTDOWN, {"countdown-popup"});
    request(RESULT);
    events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    EXPECT_EQ(shownClass(), &RESULT);
    EXPECT_EQ(assets.released, std::vector<std::string>{"tests::CountdownPopup"});
    EXPECT_TRUE(log.contains("Popup assets loading failed: tests::CountdownPopup"));
    request(COUNTDOWN);
    // RESULT is on screen, so an accepted request can only wait; finding it in the queue shows
    // that the failed one left no trace.
    EXPECT_TRUE(popups.isInQueue(COUNTDOWN)) << "no longer refused as a duplicate";
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "declined"), 0);

    // The dim layer kept for a popup whose load then fails goes, since nothing is left to dim for.
    popups.clearQueue();
    // This request is next in line when RESULT leaves, so the dim layer is kept through the load
    // for a popup that never comes.
    request(LIVE_RESULT, {"end-game-popup"});
    shown()->confirm();
    advance(0.3);
    EXPECT_TRUE(popups.isLoading());
    ASSERT_NE(dim(), nullptr);
    events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    EXPECT_EQ(popups.popupClass(), nullptr);
    advance(0.3);
    EXPECT_EQ(dim(), nullptr);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "declined"), 0);
}

TEST_F(PopupManagerTest, EachQueueTakesOnlyItsOwnLoad) {
    request(COUNTDOWN, {"countdown-popup"});
    endGamePopups.add(&RESULT, {"end-game-popup"}, CONFIRMED);
    int loads = 0;
    events.listen(watcher, PlatformEvent::POPUP_ASSETS_LOADED, [&] { ++loads; });
    // Both managers hear the same event, but only the one whose own tokens have arrived may act on
    // it.
    arrive("end-game-popup");
    EXPECT_EQ(popups.popup(), nullptr);
    ASSERT_NE(endGamePopups.popup(), nullptr);
    EXPECT_EQ(static_cast<TestPopup*>(endGamePopups.popup())->parent(), &*views.popup);
    arrive("countdown-popup");
    EXPECT_EQ(shownClass(), &COUNTDOWN);
    EXPECT_EQ(loads, 2);
}

TEST_F(PopupManagerTest, InTheBackgroundNothingIsShownOrDestroyedUntilTheGameReturns) {
    request(COUNTDOWN);
    request(RESULT);
    app.foregroundChanged(false);
    shown()->confirm();
    advance(0.3);
    EXPECT_EQ(heard.back(), "confirmed") << "the outcome is told in the background";
    EXPECT_EQ(made[0]->parent(), &*views.main) << "but the popup stays";
    EXPECT_EQ(popups.popup(), made[0].get());
    EXPECT_EQ(made.size(), 1u);
    // The first COUNTDOWN is still on the stage, but its outcome has been told, so its class may
    // be queued again behind RESULT.
    request(COUNTDOWN);  // not a duplicate of a finished request
    // The popup left on the stage is already finished, so this removal has no outcome to tell and
    // must not add DECLINED to the confirmation.
    popups.removePopup(DECLINED, {}, 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "declined"), 0);
    // Coming back takes down the finished popup first and then shows the next in the queue.
    app.foregroundChanged(true);
    EXPECT_EQ(made[0]->parent(), nullptr);
    EXPECT_EQ(shownClass(), &RESULT);
}

TEST_F(PopupManagerTest, AListenerOfTheShownPopupMayPreemptIt) {
    events.listen(watcher, PlatformEvent::POPUP_ADDED_TO_STAGE, [this](const PopupShown& shownPopup) {
        // Asks from inside the announcement, while the manager is still in the call that shows the
        // popup. The class check keeps RESULT's own announcement from asking again.
        if (shownPopup.popupClass == &COUNTDOWN) request(RESULT, {}, 5);
    });
    request(COUNTDOWN);
    // COUNTDOWN can be stored, so it fades out and goes back to the queue before RESULT takes its
    // place.
    advance(0.3);
    EXPECT_EQ(shownClass(), &RESULT);
    EXPECT_EQ(popups.queueDebugInfo(), "_queue.length=1[tests::CountdownPopup ]");
}

}  // namespace
}  // namespace rez::test

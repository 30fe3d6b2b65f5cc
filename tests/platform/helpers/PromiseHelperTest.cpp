/*
 * Tests a helper that waits for a list of success events, ends early on a failure event, and
 * reports its end by an event and then by a callback. The fixture writes both reports into one
 * trail, so the tests check order as well as content. Control starts with start(), which also runs
 * the optional calls, and these may raise the awaited events themselves. The later tests cover a
 * helper destroyed in the middle of its own end and an owner that is gone. Both limit the order in
 * which the helper may touch its own state.
 */
#include "platform/helpers/PromiseHelper.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using test::LogRecorder;

constexpr Event<> VIEWS_READY{"views are ready"};
constexpr Event<> ASSETS_LOADED{"assets_loaded"};
// Carries an int, to show that an event with a payload counts like one without.
constexpr Event<int> STATS_LOADED{"stats loaded"};
constexpr Event<> LOGIN_FAILED{"login failed"};
constexpr Event<> INIT_SUCCESS{"app initialization success"};
constexpr Event<> INIT_FAILED{"app initialization failed"};

class PromiseHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Takes the context to see how the event was sent. The tests expect the plain text, so an
        // outcome event that doesn't bubble fails them.
        dispatcher.listen(watcher, INIT_SUCCESS, [this](const NoPayload&, EventContext& context) {
            trail.push_back(context.bubbles() ? "success event" : "success event, not bubbling");
        });
        dispatcher.listen(watcher, INIT_FAILED, [this](const NoPayload&, EventContext& context) {
            trail.push_back(context.bubbles() ? "failure event" : "failure event, not bubbling");
        });
    }

    // Gives both ends an event and a callback that leave different marks. The calls stay empty
    // unless a test fills them in.
    PromiseHelper::Setup setup(std::vector<EventName> success, std::vector<EventName> fail = {}) {
        return PromiseHelper::Setup{
            .successCarriers = std::move(success),
            .failCarriers = std::move(fail),
            .onCompleteCarrier = INIT_SUCCESS,
            .onFailCarrier = INIT_FAILED,
            .onCompleteCallBack = [this] { trail.push_back("completed"); },
            .onFailCallBack = [this] { trail.push_back("failed"); },
            .debugInfo = "boot",
        };
    }

    using Trail = std::vector<std::string>;

    // Declared first, so it is there before the other members and is destroyed after them.
    LogRecorder log;
    EventDispatcher dispatcher;
    Owner watcher;
    // Separate from the watcher, so the tests can tell the helper's callbacks from the fixture's
    // own listeners.
    Owner owner;
    Trail trail;
};

TEST_F(PromiseHelperTest, CompletesOnceEveryListedEntryHasItsOwnArrival) {
    // Four entries, of which ASSETS_LOADED is two. After one ASSETS_LOADED, two VIEWS_READY and
    // one STATS_LOADED only three entries are met, and the second ASSETS_LOADED meets the fourth.
    PromiseHelper promise(dispatcher, owner, setup({VIEWS_READY, ASSETS_LOADED, ASSETS_LOADED, STATS_LOADED}));
    promise.start();
    dispatcher.dispatch(ASSETS_LOADED);
    dispatcher.dispatch(VIEWS_READY);
    dispatcher.dispatch(VIEWS_READY);  // listed once: the second arrival changes nothing
    dispatcher.dispatch(STATS_LOADED, 7);
    EXPECT_TRUE(trail.empty());
    EXPECT_FALSE(promise.isComplete());

    dispatcher.dispatch(ASSETS_LOADED);
    EXPECT_EQ(trail, (Trail{"success event", "completed"}));
    EXPECT_TRUE(promise.isComplete());

    // Neither a late success nor a late failure may add to the trail once the helper has ended.
    dispatcher.dispatch(ASSETS_LOADED);
    dispatcher.dispatch(LOGIN_FAILED);
    EXPECT_EQ(trail.size(), 2U);
    EXPECT_EQ(dispatcher.listenerCount(), 2U);  // the watcher's alone
}

TEST_F(PromiseHelperTest, FailsAtTheFirstFailureEventEvenWhenItIsAlsoASuccess) {
    // In the first pair ASSETS_LOADED is both a success and a failure, and failure wins. In the
    // second it is a failure only.
    const std::vector<std::pair<std::vector<EventName>, std::vector<EventName>>> lists = {
        {{ASSETS_LOADED, VIEWS_READY}, {LOGIN_FAILED, ASSETS_LOADED}},
        {{VIEWS_READY}, {ASSETS_LOADED}},
    };
    for (const auto& [success, fail] : lists) {
        trail.clear();
        PromiseHelper promise(dispatcher, owner, setup(success, fail));
        promise.start();
        dispatcher.dispatch(ASSETS_LOADED);
        EXPECT_EQ(trail, (Trail{"failure event", "failed"}));
        // A failed helper has ended but isn't complete, unlike a disposed one, which reports
        // complete.
        EXPECT_FALSE(promise.isComplete());
        dispatcher.dispatch(VIEWS_READY);
        dispatcher.dispatch(LOGIN_FAILED);
        EXPECT_EQ(trail.size(), 2U);
    }
}

TEST_F(PromiseHelperTest, WithNothingToAwaitCompletesWhileStartingAfterItsCalls) {
    PromiseHelper::Setup empty = setup({}, {LOGIN_FAILED});
    empty.calls = {[this] { trail.push_back("call 1"); }, [this] { trail.push_back("call 2"); }};
    PromiseHelper promise(dispatcher, owner, std::move(empty));
    // An empty success list alone doesn't complete the helper. That takes start().
    EXPECT_FALSE(promise.isComplete());
    promise.start();
    EXPECT_EQ(trail, (Trail{"call 1", "call 2", "success event", "completed"}));
    EXPECT_TRUE(promise.isComplete());
}

TEST_F(PromiseHelperTest, HearsWhatItsCallsRaiseAtOnceAndEndsOnlyOnce) {
    PromiseHelper::Setup raising = setup({ASSETS_LOADED});
    // The first call raises the awaited event while start() is still running, so the helper has to
    // listen before it runs its calls. The end is reported in the middle of the calls, and the
    // second call still follows.
    raising.calls = {[this] { dispatcher.dispatch(ASSETS_LOADED); }, [this] { trail.push_back("call 2"); }};
    PromiseHelper promise(dispatcher, owner, std::move(raising));
    promise.start();
    EXPECT_EQ(trail, (Trail{"success event", "completed", "call 2"}));

    // A failure during the calls of a promise with nothing to await is its one end.
    trail.clear();
    // With no success events the helper would complete once its calls are through. The failure
    // raised by the call comes first, so that completion must be skipped.
    PromiseHelper::Setup failing = setup({}, {LOGIN_FAILED});
    failing.calls = {[this] { dispatcher.dispatch(LOGIN_FAILED); }};
    PromiseHelper failed(dispatcher, owner, std::move(failing));
    failed.start();
    EXPECT_EQ(trail, (Trail{"failure event", "failed"}));
    EXPECT_FALSE(failed.isComplete());
}

TEST_F(PromiseHelperTest, DisposeEndsItWithoutAWord) {
    PromiseHelper promise(dispatcher, owner, setup({ASSETS_LOADED}, {LOGIN_FAILED}));
    promise.start();
    promise.dispose();
    // A second dispose is allowed and does nothing.
    promise.dispose();
    // Being complete here means only that nothing is awaited any more; no outcome was reported.
    EXPECT_TRUE(promise.isComplete());
    dispatcher.dispatch(ASSETS_LOADED);
    dispatcher.dispatch(LOGIN_FAILED);
    EXPECT_TRUE(trail.empty());
    // The helper no longer hears the events at all, or each arrival would have left a log line.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PromiseHelperTest, LogsEachArrivalWithItsLabel) {
    PromiseHelper promise(dispatcher, owner, setup({ASSETS_LOADED, VIEWS_READY}));
    promise.start();
    dispatcher.dispatch(ASSETS_LOADED);
    // One arrival out of two awaited gives one line, and start() itself logs nothing.
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_EQ(log.lines()[0].level, "INFO");
    EXPECT_EQ(log.lines()[0].logger, "PromiseHelper");
    // The log shows the event in capitals, although its text is "assets_loaded".
    EXPECT_EQ(log.lines()[0].message, "PromiseHelper.onEvent: ASSETS_LOADED, debugInfo boot");
}

TEST_F(PromiseHelperTest, MayBeDroppedInsideItsOwnEnd) {
    std::unique_ptr<PromiseHelper> promise;
    // Captures the pointer variable and not the object, so one lambda serves each helper that is
    // put into it.
    const auto drop = [&promise] { promise.reset(); };

    // In its completion callback, and in its failure callback.
    for (const bool failing : {false, true}) {
        trail.clear();
        // drop takes the place of the recording callback, so a good run leaves only the event in
        // the trail. The event is raised before the callback.
        PromiseHelper::Setup dropping = setup({ASSETS_LOADED}, {LOGIN_FAILED});
        (failing ? dropping.onFailCallBack : dropping.onCompleteCallBack) = drop;
        promise = std::make_unique<PromiseHelper>(dispatcher, owner, std::move(dropping));
        promise->start();
        dispatcher.dispatch(failing ? LOGIN_FAILED : ASSETS_LOADED);
        EXPECT_EQ(promise, nullptr);
        EXPECT_EQ(trail, (Trail{failing ? "failure event" : "success event"}));
    }

    // In a listener of its outcome event: its callback still runs.
    trail.clear();
    // An owner of its own, so this listener can be removed before the next part, where the drop
    // has to come from the callback alone.
    Owner listener;
    dispatcher.listen(listener, INIT_SUCCESS, drop);
    promise = std::make_unique<PromiseHelper>(dispatcher, owner, setup({ASSETS_LOADED}));
    promise->start();
    dispatcher.dispatch(ASSETS_LOADED);
    EXPECT_EQ(promise, nullptr);
    // "completed" is written after the helper was destroyed by the event's listener, so the
    // callback must have been secured before the event was raised.
    EXPECT_EQ(trail, (Trail{"success event", "completed"}));
    dispatcher.unlistenAll(listener);

    // In one of its calls, having ended: the later calls run all the same.
    trail.clear();
    PromiseHelper::Setup calls = setup({ASSETS_LOADED});
    calls.onCompleteCallBack = drop;
    // The first call completes the helper, whose callback destroys it while start() is still going
    // through the calls. "call 2" still runs, so the list being run can't be one that dies with
    // the helper.
    calls.calls = {[this] { dispatcher.dispatch(ASSETS_LOADED); }, [this] { trail.push_back("call 2"); }};
    promise = std::make_unique<PromiseHelper>(dispatcher, owner, std::move(calls));
    promise->start();
    EXPECT_EQ(promise, nullptr);
    EXPECT_EQ(trail, (Trail{"success event", "call 2"}));
}

TEST_F(PromiseHelperTest, CallsNothingOfAnOwnerThatHasGone) {
    auto gone = std::make_unique<Owner>();
    PromiseHelper::Setup owned = setup({ASSETS_LOADED});
    owned.calls = {[this] { trail.push_back("call"); }};
    PromiseHelper promise(dispatcher, *gone, std::move(owned));
    // The owner goes before start(), so neither the call nor the completion callback may run, as
    // they could refer to what went with it.
    gone.reset();
    promise.start();
    dispatcher.dispatch(ASSETS_LOADED);
    // The awaited event is still heard and the outcome event still raised: the helper's own
    // listening doesn't depend on the owner, only the functions it was given do.
    EXPECT_EQ(trail, (Trail{"success event"}));
    EXPECT_TRUE(promise.isComplete());
}

}  // namespace
}  // namespace rez

/*
 * Tests a helper that waits until a set of asset tokens is in the store and then raises one of two
 * given events. Each test sets up the fake store, starts a helper, and plays the loader by marking
 * tokens as arrived and dispatching the loader's events. The order matters: the store must change
 * before the event goes out, because the event names no token and the helper has to look in the
 * store itself.
 */
#include "platform/helpers/AssetsPromiseHelper.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez {
namespace {

constexpr Event<> DONE{"login screen assets loaded"};
constexpr Event<> FAILED{"login screen assets failed"};

using test::FakeAssets;

class AssetsPromiseHelperTest : public test::QuietLogTest {
protected:
    // The outcome listeners are in place before any helper starts, since a helper with nothing to
    // load raises its event inside start().
    void SetUp() override {
        QuietLogTest::SetUp();
        events.listen(watcher, DONE, [this] { outcomes.emplace_back("done"); });
        events.listen(watcher, FAILED, [this] { outcomes.emplace_back("failed"); });
    }

    std::unique_ptr<AssetsPromiseHelper> make(std::vector<std::string> tokens) {
        return std::make_unique<AssetsPromiseHelper>("LoginScreen", std::move(tokens), DONE, FAILED, assets, events, &_clock);
    }
    void queueRanEmpty() { events.dispatch(PlatformEvent::REQUESTED_ASSET_LOADED); }

    // The helpers are locals of the test bodies, so they are gone before these members, which they
    // were given, are destroyed.
    EventDispatcher events;
    FakeAssets assets;
    Owner watcher;
    std::vector<std::string> outcomes;
};

TEST_F(AssetsPromiseHelperTest, NothingToLoadCompletesDuringTheStartWithoutAskingForALoad) {
    assets.present = {"permanent-assets"};
    // Two ways to have nothing to load: no tokens at all, and a token that is already held.
    for (const std::vector<std::string>& tokens : {std::vector<std::string>{}, std::vector<std::string>{"permanent-assets"}}) {
        auto promise = make(tokens);
        promise->start();
        EXPECT_EQ(promise->tokensToLoadAmount(), 0U);
        promise->dispose();
        // The helper has ended by now. A second "done" in a round would show up in the outcomes
        // below.
        queueRanEmpty();
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"done", "done"}));
    EXPECT_TRUE(assets.requested.empty());
    EXPECT_FALSE(events.hasListener(PlatformEvent::REQUESTED_ASSET_LOADED.name));
}

TEST_F(AssetsPromiseHelperTest, ItCompletesOnceEveryTokenItWaitsForIsHeldAndNotBefore) {
    auto promise = make({"permanent-assets", "login-screen", "topbar-font"});
    // Set after the helper was made but before its start, so the held token is left out only if
    // the store is looked at no earlier than start().
    assets.present = {"permanent-assets"};
    promise->start();
    // One request with both missing tokens, in the order given.
    EXPECT_EQ(assets.requested, (std::vector<std::vector<std::string>>{{"login-screen", "topbar-font"}}));
    EXPECT_EQ(promise->tokensToLoadAmount(), 2U);
    assets.arrive("login-screen");
    queueRanEmpty();
    EXPECT_TRUE(outcomes.empty()) << "the font is still on its way";
    assets.arrive("topbar-font");
    queueRanEmpty();
    queueRanEmpty();
    EXPECT_EQ(outcomes, std::vector<std::string>{"done"}) << "once, however often the queue runs empty";
}

TEST_F(AssetsPromiseHelperTest, ItFailsAtTheFirstFailureOrWhenATokenCanNoLongerCome) {
    auto failed = make({"lobby-assets"});
    failed->start();
    events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    // The second failure finds the helper already ended, so the outcome stays single.
    events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});

    // Neither in the store nor loading any more: waiting on would never end.
    outcomes.clear();
    // The first helper is still alive here, but it has ended, so the new "failed" can come only
    // from this one.
    auto lost = make({"location-bg"});
    lost->start();
    assets.loading.clear();
    queueRanEmpty();
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
}

TEST_F(AssetsPromiseHelperTest, ADisposedPromiseRaisesNothingAndOneDroppedByItsOwnOutcomeIsNotTouched) {
    auto disposed = make({"coins-store"});
    disposed->start();
    disposed->dispose();
    assets.arrive("coins-store");
    queueRanEmpty();
    EXPECT_TRUE(outcomes.empty());

    std::unique_ptr<AssetsPromiseHelper> dropped = make({"end-game-popup"});
    // Runs while the helper is still inside its own dispatch and destroys it there. After raising
    // its outcome, the helper must not touch its members again.
    events.listen(watcher, DONE, [&] { dropped.reset(); });
    dropped->start();
    assets.arrive("end-game-popup");
    queueRanEmpty();
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(outcomes, std::vector<std::string>{"done"});
}

}  // namespace
}  // namespace rez

/*
 * Drives a real `ScreenSwitcher` from one screen to the next: a request asks for the screen's
 * files, the files arrive or fail, and the shown screen changes only once they are in.
 * `FakeAssets` keeps the requests open so that the test decides how loads end, and the manual
 * clock decides when a retry falls due. The tests then check the current screen, the lists of
 * requested and released files, and the counters in `Sounds` and `Host`.
 */
#include "app/controllers/ScreenSwitcher.hpp"

#include <gtest/gtest.h>

#include "app/controllers/StandInScreens.hpp"
#include "app/managers/ViewManager.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/enums/TokenEnum.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/support/SilentSounds.hpp"

namespace rez::test {
namespace {

/// Counts what the switcher asks of the sound player: it forgets every sound at each accepted request.
class Sounds final : public SilentSounds {
public:
    void clearAll() override { ++cleared; }
    int cleared = 0;
};

/// The controller's part that the switcher lives in.
class Host final : public Wireable {
public:
    ScreenSwitcher screens{*this, [this] { ++changes; }};
    int changes = 0;
};

class ScreenSwitcherTest : public QuietLogTest {
protected:
    // The order counts: components are registered, the container is started, and only then does
    // the switcher get its tables, its connection and its first screen. Showing the loading screen
    // makes no request, so `assets.requested` is still empty when a test begins.
    void SetUp() override {
        QuietLogTest::SetUp();
        container.add<WallClock>(clock);
        container.add(views);
        container.add<IAssetsManager>("AssetsManager", assets);
        container.add<ISoundManager>("SoundManager", sounds);
        container.add("ViewsProvider", catalogue);
        container.add("Host", host);
        container.start();
        host.screens.buildTables();
        host.screens.setConnected(true);
        host.screens.showLoadingScreen();
    }
    void loginRequested() {
        host.screens.request(AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED, AssetsEvent::LOGIN_SCREEN_ASSETS_FAILED);
    }
    void lobbyRequested() {
        host.screens.request(AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED, AssetsEvent::LOBBY_SCREEN_ASSETS_FAILED);
    }
    /// Every file asked for so far arrives.
    void allArrive() {
        // Works on a copy, so the loop does not depend on what `arrive` does to the set it came
        // from.
        const std::set<std::string> loading = assets.loading;
        for (const std::string& token : loading) assets.arrive(token);
        // Raised here once, after the last token, so that the switcher looks again when the whole
        // set is in.
        events.dispatch(PlatformEvent::REQUESTED_ASSET_LOADED);
    }
    // The set is emptied first, so the failed files cannot come in through a later `allArrive`
    // unless they are asked for again.
    void loadsFail() {
        assets.loading.clear();
        events.dispatch(PlatformEvent::REQUESTED_ASSET_FAILED);
    }
    // Screens are told apart by the address of their class descriptor; null means that no screen
    // is up.
    const ClassDescriptor* shown() const {
        return host.screens.current() != nullptr ? host.screens.current()->classDescriptor() : nullptr;
    }

    EventDispatcher events;
    FrameClock frames;
    ManualWallClock clock;
    WiringContainer container{events, frames};
    std::shared_ptr<Container> root = std::make_shared<Container>();
    // Takes `*root`, so `root` has to be declared, and thus built, before it.
    ViewManager views{*root};
    FakeAssets assets;
    Sounds sounds;
    StandInScreens catalogue;
    Host host;
};

TEST_F(ScreenSwitcherTest, AScreenComesOnceItsTokensAreInAndOnlyThenAreThePreviousOnesReleased) {
    ASSERT_EQ(shown(), &STAND_IN_LOADING);
    loginRequested();
    // `requested` has one entry per request, each a full token list, so 1 means a single request
    // and not a single file.
    ASSERT_EQ(assets.requested.size(), 1u);
    EXPECT_EQ(assets.requested[0].size(), TokenEnum::LOGIN_SCREEN.size());
    EXPECT_EQ(shown(), &STAND_IN_LOADING);
    EXPECT_TRUE(assets.released.empty());
    EXPECT_EQ(sounds.cleared, 1);

    allArrive();
    EXPECT_EQ(shown(), &STAND_IN_LOGIN);
    EXPECT_EQ(assets.released, std::vector<std::string>{"tests::Loading"});
    // Two screens have come up by now: the loading screen in `SetUp` and the login screen.
    EXPECT_EQ(host.changes, 2);

    // Asked for again while pending, or once shown, a screen is not asked for twice.
    lobbyRequested();
    // This call finds the lobby load still pending and is dropped, so the number of requests goes
    // from 1 to 2 and not to 3.
    lobbyRequested();
    EXPECT_EQ(assets.requested.size(), 2u);
    allArrive();
    EXPECT_EQ(shown(), &STAND_IN_LOBBY);
    // With every token held already, the screen comes during the request, and nothing stays pending.
    loginRequested();
    EXPECT_EQ(shown(), &STAND_IN_LOGIN);
    lobbyRequested();
    EXPECT_EQ(shown(), &STAND_IN_LOBBY);
    EXPECT_EQ(assets.requested.size(), 2u);
    // The accepted requests were login, lobby, login and lobby. The repeated lobby request cleared
    // nothing, hence 4 and not 5.
    EXPECT_EQ(sounds.cleared, 4);
}

TEST_F(ScreenSwitcherTest, ANewerRequestReplacesAnOlderOneThatWouldComeAfterIt) {
    loginRequested();
    // The login load is still open here. `allArrive` then brings in the files of both requests,
    // and the later request must win.
    lobbyRequested();
    allArrive();
    EXPECT_EQ(shown(), &STAND_IN_LOBBY);
    // The login screen's load was dropped: nothing switches back to it when its files are in.
    events.dispatch(AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED);
    EXPECT_EQ(shown(), &STAND_IN_LOBBY);
}

TEST_F(ScreenSwitcherTest, AFailedLoadIsAskedForAgainFiveSecondsLaterOnlyWhileTheLoadingScreenShows) {
    loginRequested();
    loadsFail();
    EXPECT_EQ(shown(), &STAND_IN_LOADING);
    // One millisecond short of the delay nothing has been asked yet, and the next one brings the
    // retry; together the two steps pin the exact moment.
    clock.advance(ScreenSwitcher::RETRY_DELAY_MS - 1);
    EXPECT_EQ(assets.requested.size(), 1u);
    clock.advance(1);
    ASSERT_EQ(assets.requested.size(), 2u);
    allArrive();
    EXPECT_EQ(shown(), &STAND_IN_LOGIN);

    // Away from the loading screen a failed load keeps the screen, and nothing asks again by itself.
    lobbyRequested();
    loadsFail();
    // Three whole delays pass, room enough for a retry. The three requests counted below are the
    // login load, its retry and the lobby load; another retry would make a fourth.
    clock.advance(ScreenSwitcher::RETRY_DELAY_MS * 3);
    EXPECT_EQ(shown(), &STAND_IN_LOGIN);
    EXPECT_EQ(assets.requested.size(), 3u);
}

TEST_F(ScreenSwitcherTest, FilesAddedToARequestFollowItsRolesAndAreAskedForAgainByTheRetry) {
    const std::vector<std::string> added{"egypt-bg", "egypt_music"};
    // True says that the request was taken and is still loading. The call at the end of the test
    // gives false because the game screen is already up.
    EXPECT_TRUE(host.screens.request(AssetsEvent::GAME_SCREEN_ASSETS_LOADED, AssetsEvent::GAME_SCREEN_ASSETS_FAILED, added))
        << "left loading";
    ASSERT_EQ(assets.requested.size(), 1u);
    ASSERT_EQ(assets.requested[0].size(), TokenEnum::GAME_SCREEN.size() + added.size());
    EXPECT_EQ(assets.requested[0].front(), TokenEnum::GAME_SCREEN.front());
    // The added files stand at the tail in the order given, after the screen's own tokens.
    EXPECT_EQ(std::vector<std::string>(assets.requested[0].end() - 2, assets.requested[0].end()), added);
    loadsFail();
    clock.advance(ScreenSwitcher::RETRY_DELAY_MS);
    ASSERT_EQ(assets.requested.size(), 2u);
    // The retry repeats the complete list, so the added names have to be kept until the load
    // succeeds.
    EXPECT_EQ(assets.requested[1], assets.requested[0]);
    allArrive();
    EXPECT_EQ(shown(), &STAND_IN_TABLE);
    EXPECT_FALSE(host.screens.request(AssetsEvent::GAME_SCREEN_ASSETS_LOADED, AssetsEvent::GAME_SCREEN_ASSETS_FAILED))
        << "ignored while shown";
}

TEST_F(ScreenSwitcherTest, AScreenTakesTouchesOnlyWhileConnectedAndTheGameScreenAlways) {
    loginRequested();
    allArrive();
    EXPECT_TRUE(host.screens.current()->touchable());
    host.screens.setConnected(false);
    EXPECT_FALSE(host.screens.current()->touchable());
    host.screens.setConnected(true);
    EXPECT_TRUE(host.screens.current()->touchable());

    // A practice game is played offline: its screen comes touchable and stays so.
    host.screens.setConnected(false);
    // Asked for while offline: the request must be accepted and its screen shown without a
    // connection.
    host.screens.request(AssetsEvent::GAME_SCREEN_ASSETS_LOADED, AssetsEvent::GAME_SCREEN_ASSETS_FAILED);
    allArrive();
    ASSERT_EQ(shown(), &STAND_IN_TABLE);
    EXPECT_TRUE(host.screens.current()->touchable());
    // Going online and off again repeats the drop that took the touches from the login screen
    // above; here it must change nothing.
    host.screens.setConnected(true);
    host.screens.setConnected(false);
    EXPECT_TRUE(host.screens.current()->touchable());
}

}  // namespace
}  // namespace rez::test

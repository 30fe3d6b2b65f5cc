/*
 * Checks which view class a role resolves to on a tablet-sized screen and on one of no known
 * class. Each test calls wire(), which builds the environment from a made-up screen, registers it
 * and the provider, and starts the container. The tests then compare the provider's answers with
 * the catalogue's classes by address and count the ready events.
 */
#include "app/providers/MobileViewsProvider.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

namespace rez::test {
namespace {

std::shared_ptr<DisplayObject> screen(const ViewParams&) { return std::make_shared<Container>(); }
const ViewClass PHONE_LOADING{"tests::PhoneLoadingScreen", nullptr, false, &screen};
const ViewClass TABLET_LOADING{"tests::TabletLoadingScreen", nullptr, false, &screen};
const ViewClass PHONE_GAME{"tests::PhoneGameScreen", nullptr, false, &screen};
// Each row is a role, its phone class and its tablet class. GameScreen names one class in both
// columns, so a tablet gets PHONE_GAME too, and LoginScreen has no row, so its accessor answers
// nullptr.
const ViewCatalogueEntry CATALOGUE[] = {
    {ViewRole::LoadingScreen, &PHONE_LOADING, &TABLET_LOADING},
    {ViewRole::GameScreen, &PHONE_GAME, &PHONE_GAME},
};

class MobileViewsProviderTest : public QuietLogTest {
protected:
    /// A provider wired on a screen of this size: 1280 x 720 at 160 dpi is a tablet, at 400 dpi a phone,
    /// 854 x 480 at 96 dpi fits no density bucket.
    void wire(int width, int height, double dpi) {
        RuntimeFacts facts;
        facts.width = width;
        facts.height = height;
        facts.dpi = dpi;
        environment.emplace(facts, console);
        container.add("Environment", *environment);
        container.add("ViewsProvider", provider);
        // The listener has to be in place before start(), during which the event is sent; added
        // later, it would leave ready at 0.
        events.listen(watcher, PlatformEvent::VIEWS_ARE_READY, [this] { ++ready; });
        EXPECT_EQ(provider.LoadingScreen(), nullptr) << "nothing before the catalogue is filled";
        container.start();
    }

    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    ConsoleRecorder console;
    std::optional<MobileEnvironmentUtil> environment;
    MobileViewsProvider provider{CATALOGUE};
    Owner watcher;
    int ready = 0;
};

TEST_F(MobileViewsProviderTest, ATabletTakesItsOwnColumn) {
    wire(1280, 720, 160);
    ASSERT_EQ(environment->envType(), "tablet");
    EXPECT_EQ(provider.LoadingScreen(), &TABLET_LOADING);
    EXPECT_EQ(provider.GameScreen(), &PHONE_GAME);
    EXPECT_EQ(provider.LoginScreen(), nullptr) << "a role without a class";
    EXPECT_EQ(ready, 1);
}

TEST_F(MobileViewsProviderTest, AScreenOfNoKnownClassIsLaidOutAsAPhone) {
    wire(854, 480, 96);
    ASSERT_EQ(environment->envType(), "web");
    EXPECT_EQ(provider.LoadingScreen(), &PHONE_LOADING);
    EXPECT_EQ(ready, 1);
}

}  // namespace
}  // namespace rez::test

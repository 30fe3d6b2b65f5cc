/*
 * Drives the loading screen's bar through its mediator by dispatching the platform's loading
 * events and running the rig's clock. Progress is the sum of a time part, worth a quarter and
 * filled over five seconds, and a download part worth three quarters. The tests read it twice: as
 * the mediator's number, which is right at once, and as the drawn share of the bar, which eases
 * there and needs a moment to settle.
 */
#include "app/mediators/LoadingScreenMediator.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "app/models/intro/IntroGpuAssetsModel.hpp"
#include "app/views/common/preloader/IntroPreloader.hpp"
#include "app/views/phone/PhoneLoadingScreenView.hpp"
#include "app/views/tablet/TabletLoadingScreenView.hpp"
#include "app/views/web/LoadingScreenRig.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez {
namespace {

/// The loading screen and its mediator on the 1920 x 1080 rig.
class LoadingScreenMediatorTest : public test::LoadingScreenRig {
protected:
    void SetUp() override {
        LoadingScreenRig::SetUp();
        screen = std::dynamic_pointer_cast<LoadingScreenView>(PhoneLoadingScreenView::CLASS.make());
        stage->addChild(screen);
    }
    void loading(double ratio) { events.dispatch(PlatformEvent::LOADING_ASSETS, LoadingProgress{ratio}); }
    void loaded() { events.dispatch(PlatformEvent::ASSETS_LOADED); }
    /// The share of the bar the fill shows once it has come to rest.
    double shown() {
        advance(0.5);
        return screen->preloader()->filledWidth() / factory->textures().textures().preloaderFull->width();
    }

    std::shared_ptr<LoadingScreenView> screen;
};

TEST_F(LoadingScreenMediatorTest, ACurrentCopyOfTheAssetsFillsTheBarAtOnce) {
    EXPECT_EQ(shown(), 0);
    loaded();
    EXPECT_DOUBLE_EQ(mediator.progress(), 1);
    EXPECT_NEAR(shown(), 1, 1e-6);
}

TEST_F(LoadingScreenMediatorTest, TimeFillsAQuarterOverFiveSecondsAndTheDownloadsTheRest) {
    pass(2);
    loading(0.25);
    // 0.25 x 2 / 5 + 0.75 x 0.25; the time part moves in steps of 0.2 s.
    EXPECT_NEAR(mediator.progress(), 0.2875, 0.011);
    EXPECT_NEAR(shown(), mediator.progress(), 1e-4);

    pass(8);
    // Ten seconds have passed by now; an uncapped time part would be 0.5 and the sum 0.6875
    // instead of 0.4375.
    EXPECT_DOUBLE_EQ(mediator.progress(), 0.25 + 0.75 * 0.25) << "the time part stops when full";
    loading(0.5);
    EXPECT_DOUBLE_EQ(mediator.progress(), 0.25 + 0.75 * 0.5);
    // A ratio of 3 would add 2.25 to the full quarter, so the sum is capped at 1.
    loading(3);
    EXPECT_DOUBLE_EQ(mediator.progress(), 1) << "never beyond full";
}

TEST_F(LoadingScreenMediatorTest, WithNothingDownloadedTheBarWaitsAtAQuarter) {
    pass(5.2);
    EXPECT_DOUBLE_EQ(mediator.progress(), 0.25);
    pass(10);
    EXPECT_NEAR(shown(), 0.25, 1e-4);
}

TEST_F(LoadingScreenMediatorTest, DownloadsDoneEarlyLeaveTheBarFullWhateverTheTime) {
    pass(1);
    // After one second this makes 0.05 + 0.75 = 0.8; the event that follows lifts it to 1.
    loading(1);
    loaded();
    EXPECT_DOUBLE_EQ(mediator.progress(), 1);
    pass(6);
    EXPECT_NEAR(shown(), 1, 1e-6);
}

TEST_F(LoadingScreenMediatorTest, AScreenThatHasGoneIsNoLongerDriven) {
    // Taken before the removal, because the screen gives null afterwards and the fill is still to
    // be read.
    const auto bar = screen->preloader();
    stage->removeChild(screen.get());
    EXPECT_EQ(screen->preloader(), nullptr);
    loading(0.5);
    pass(6);
    EXPECT_DOUBLE_EQ(mediator.progress(), 0.25) << "the time part runs on, the downloads are no longer heard";
    screen->updatePreloader(1);
    EXPECT_EQ(bar->filledWidth(), 0);
}

TEST_F(LoadingScreenMediatorTest, TheBarSitsOnTheNativeSplashsRowAndTheTabletScreenIsMediatedToo) {
    const auto bar = screen->preloader();
    EXPECT_EQ(bar->y(), 864);
    EXPECT_NEAR(bar->x(), (1920 - bar->frame()->width()) / 2, 3) << "where the native splash drew the frame";
    stage->removeChild(screen.get());

    auto tablet = std::dynamic_pointer_cast<LoadingScreenView>(TabletLoadingScreenView::CLASS.make());
    stage->addChild(tablet);
    loading(0.5);
    // The bar eases towards its new value, so right after the event nothing is drawn yet.
    EXPECT_NEAR(tablet->preloader()->filledWidth(), 0, 1e-6);
    advance(0.5);
    EXPECT_GT(tablet->preloader()->filledWidth(), 0);
}

}  // namespace
}  // namespace rez

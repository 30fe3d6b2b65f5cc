/*
 * Checks that the native start splash lies on the stage's overlay once, at full stage size, from
 * show() until remove(), and that it has to be made first.
 */
#include "app/models/intro/IntroNativeSplash.hpp"

#include <gtest/gtest.h>

#include "app/models/intro/IntroAssetsModel.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

class IntroNativeSplashTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        IntroAssetsModel::getInstance().init(320, 240, 2048, 1536, AppFolders(AppFolders::programFolder(), storage.path()));
    }
    void TearDown() override {
        // Drained here because the stage and splash are members, which still exist until TearDown
        // has returned.
        ReleasePool::drain();
        QuietLogTest::TearDown();
    }

    test::TempFolder storage;
    Stage stage{320, 240};
    // Declared after the stage, whose overlay it is built on; members are constructed in the order
    // of declaration.
    IntroNativeSplash splash{stage.overlay()};
};

TEST_F(IntroNativeSplashTest, TheSplashCoversTheStageOnceWhileShown) {
    splash.show();
    EXPECT_EQ(stage.overlay().numChildren(), 0u) << "nothing to show before it is made";
    // The earlier show() is not remembered: making the splash does not put it up.
    splash.make(SplashLook{320, 240, "Loading...", false, 1});
    EXPECT_FALSE(splash.shown());
    splash.show();
    splash.show();
    ASSERT_EQ(stage.overlay().numChildren(), 1u);
    EXPECT_EQ(stage.overlay().childAt(0)->width(), 320);
    EXPECT_EQ(stage.overlay().childAt(0)->height(), 240);
    splash.remove();
    splash.remove();
    EXPECT_EQ(stage.overlay().numChildren(), 0u);
}

}  // namespace
}  // namespace rez

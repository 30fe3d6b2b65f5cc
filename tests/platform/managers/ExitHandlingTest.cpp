/*
 * Sends the application's exit event, directly or through the confirmed quit question, and checks
 * that the game server is disconnected and an open session closed exactly once.
 */
#include <gtest/gtest.h>

#include "engine/app/NativeApp.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/ApiServiceFixture.hpp"

namespace rez {
namespace {

class ExitHandlingTest : public test::ApiServiceFixture {};

TEST_F(ExitHandlingTest, TheExitEndsTheGameServerAndTheSessionOnce) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    app.events().dispatch(AppEvent::EXITING);
    // The repeated notice must add nothing: one disconnect and one close are still all that is
    // found below.
    app.events().dispatch(AppEvent::EXITING);
    EXPECT_TRUE(activity.exited());
    EXPECT_EQ(gameApi.disconnects, (std::vector<std::string>{"ActivityManager.onExitApp"}));
    EXPECT_FALSE(api.sessionID());
    ASSERT_EQ(backEnd.received("cls").size(), 1U) << "the close has left before the exit handling returns";
    EXPECT_EQ(backEnd.received("cls")[0]["s"], "s1");
}

TEST_F(ExitHandlingTest, AnExitBeforeAnyLoginSendsNoClose) {
    settle();
    app.events().dispatch(AppEvent::EXITING);
    // A close sent by mistake would arrive here, before its absence is checked. The disconnect
    // comes even without a login.
    settle();
    EXPECT_EQ(gameApi.disconnects.size(), 1U);
    EXPECT_TRUE(backEnd.received("cls").empty());
}

TEST_F(ExitHandlingTest, TheQuitQuestionsConfirmationLeavesTheApplication) {
    events.dispatch(PlatformEvent::PROCESS_APPLICATION_EXIT);
    EXPECT_TRUE(app.exiting());
    EXPECT_TRUE(activity.exited()) << "the native exit notice runs the exit handling";
}

}  // namespace
}  // namespace rez

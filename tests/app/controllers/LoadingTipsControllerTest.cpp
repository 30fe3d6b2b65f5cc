/*
 * Checks where the loading bar's tips come from: a server event brings a list, the controller
 * keeps it in the settings store, and each draw picks one of the kept tips at random. The store's
 * name and folder are static and outlive a test, so the fixture sets them before the controller
 * starts and clears them afterwards.
 */
#include "app/controllers/LoadingTipsController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// The controller on a container of its own, with the settings store in a fresh folder.
class LoadingTipsControllerTest : public test::QuietLogTest {
protected:
    LoadingTipsControllerTest() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = _settings.path();
        container.add(random);
        container.add("LoadingTipsController", controller);
        container.start();
    }
    ~LoadingTipsControllerTest() override {
        // Runs before the members are destroyed, so the store lets go of the folder before the
        // folder object goes.
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }

    void serverSends(const json& d) {
        events.dispatch(PlatformEvent::ON_UPDATE_LOADING_TIPS, ServerEventData{std::make_shared<const json>(d)});
    }
    /// How often each tip comes in many draws.
    std::map<std::string, int> draws(int count = 600) {
        std::map<std::string, int> seen;
        for (int i = 0; i < count; ++i) ++seen[controller.getTip()];
        return seen;
    }

    test::TempFolder _settings;
    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    // Started from a fixed number, so that the counts below come out the same on each run.
    Random random{11};
    LoadingTipsController controller;
};

TEST_F(LoadingTipsControllerTest, UntilTipsHaveComeTheBarSaysTheGameIsInstalling) {
    EXPECT_EQ(controller.getTip(), "Installing game...");
    serverSends({{"tips", json::array()}});
    EXPECT_EQ(controller.getTip(), "Installing game...") << "an empty list";
}

TEST_F(LoadingTipsControllerTest, EveryStoredTipComesWithAnEvenChanceAndNoOther) {
    // Written straight to the store after the controller has started, so the tips must be read at
    // the draw and not just once at the start.
    SharedObjectUtil::write("LoadingTips", json{"Kings and aces are neighbours", "A joker matches any card", "Five plays"});
    const std::map<std::string, int> seen = draws();
    ASSERT_EQ(seen.size(), 3u);
    // 600 draws over three tips give 200 each on average, with a standard deviation of about 11.5,
    // so a margin of 50 leaves room for chance and still catches a lopsided draw.
    for (const auto& [tip, times] : seen) EXPECT_NEAR(times, 200, 50) << tip;
}

TEST_F(LoadingTipsControllerTest, ANewListReplacesTheOldOneAndOutlivesTheRun) {
    serverSends({{"tips", {"First", "Second"}}});
    // The numbers are there to show that entries which are not texts are turned into texts instead
    // of being dropped.
    serverSends({{"tips", {"Third", 42, 1.5}}});
    EXPECT_EQ(SharedObjectUtil::read("LoadingTips"), (json{"Third", "42", "1.5"})) << "kept as texts, whole";
    const std::map<std::string, int> seen = draws(300);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen.contains("42"));
    EXPECT_FALSE(seen.contains("First"));

    // Three payloads without a usable list: another key, no object at all, and a text in place of
    // the list.
    serverSends({{"other", {"Nothing"}}});
    serverSends(json());
    serverSends({{"tips", "not a list"}});
    EXPECT_EQ(SharedObjectUtil::read("LoadingTips"), (json{"Third", "42", "1.5"})) << "a payload without a list changes nothing";
}

TEST_F(LoadingTipsControllerTest, WithoutAStoreTheTipsOfThisRunStillShow) {
    SharedObjectUtil::name.clear();  // a store without a name cannot be opened
    serverSends({{"tips", {"Only this one"}}});
    EXPECT_EQ(controller.getTip(), "Only this one");
}

}  // namespace
}  // namespace rez

/*
 * Starts the whole game once for each row of a table of bad server replies and device limits, runs
 * it on virtual time to the login screen or for a fixed span, then checks that a current view
 * still exists and draws it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/controllers/AppController.hpp"
#include "app/views/AppView.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "scenarios/GameRun.hpp"

namespace rez::test {
namespace {

struct Hardship {
    const char* name;
    std::function<void(DevServer&, Device&)> arrange;
    /// Whether the login screen is still reached; otherwise the game only has to live on.
    bool reachesLogin;
};

// What a device or a server can do to the start: the game lives through each, drawing and taking frames.
TEST(HardshipScenario, TheStartSurvivesABadServerABlockedStorageAndNoSound) {
    const Hardship hardships[] = {
        {"garbage from every call",
         [](DevServer& server, Device&) {
             server.backend().admin({{"garbage", "not_json"}, {"calls", 50}});
         },
         false},
        {"replies of the wrong shape",
         [](DevServer& server, Device&) {
             server.backend().admin({{"garbage", "wrong_shape"}, {"calls", 50}});
         },
         false},
        {"empty replies",
         [](DevServer& server, Device&) {
             server.backend().admin({{"garbage", "empty"}, {"calls", 50}});
         },
         false},
        {"a storage folder that cannot be written", [](DevServer&, Device& device) { device.storageBlocked = true; }, true},
        {"no sound output", [](DevServer&, Device& device) { device.audio = false; }, true},
    };
    for (const Hardship& hardship : hardships) {
        SCOPED_TRACE(hardship.name);
        // Fresh for each row, so one hardship can't leak into the next; declared before the game,
        // which refers to both until its destructor ends.
        DevServer server;
        Device device;
        // Must come before the game is built: its constructor reads the blocked storage and audio
        // flags.
        hardship.arrange(server, device);
        GameRun game(server, device);
        game.start();
        if (hardship.reachesLogin) {
            EXPECT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest"); }));
        } else {
            // About 1200 frames of 1/60 s.
            game.run(20);
        }
        const auto screen = game.root().container().get<AppController>("AppController").currentView().lock();
        EXPECT_NE(screen, nullptr);
        // Rows with the same expectation share a file name, so the last one's picture remains.
        game.picture(std::string("hardship-") + (hardship.reachesLogin ? "login" : "server"));
    }
}

}  // namespace
}  // namespace rez::test

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Stage.hpp"
#include "programs/DevServerProcess.hpp"
#include "standins/LocalSocialNetwork.hpp"
#include "standins/StandInSheet.hpp"
#include "support/ChildProgram.hpp"
#include "support/Faces.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

/// Logs in with the social stand-in on this device, as a player did on an earlier run: the login is kept in the
/// storage folder, signed with the deployment's secret.
void keepSocialLogin(const std::filesystem::path& storage, const std::string& secret) {
    registerFaces();
    SystemWallClock clock;
    Random random;
    auto stage = std::make_shared<Stage>(1280, 720);
    {
        LocalSocialNetwork network(clock, random, *stage, 1280, 720, storage / "social.store", secret);
        network.init("100000000000001");
        network.authenticate("public_profile,user_friends,email");
        ASSERT_NE(network.sheet(), nullptr);
        const std::shared_ptr<DisplayObject> button = network.sheet()->button(LocalSocialNetwork::LOG_IN);
        ASSERT_NE(button, nullptr);
        const Rect area = button->bounds(stage.get());
        const Point middle{area.x + area.width / 2, area.y + area.height / 2};
        stage->processTouch(1, TouchPhase::Began, middle, 0.1);
        stage->processTouch(1, TouchPhase::Ended, middle, 0.2);
        ASSERT_TRUE(network.isAuthenticated());
    }
    stage->removeChildren(true);
    ReleasePool::drain();
}

std::string settingOf(const std::string& key) {
    std::ifstream file(sourceFolder() + "/config/development.json");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::smatch found;
    std::regex_search(text, found, std::regex("\"" + key + "\":\\s*\"([^\"]*)\""));
    return found[1];
}

// The two programs as they ship, on a real socket and without a display: the development server starts on a free
// port, and the game, started for a player whose social login is kept, downloads its assets and logs in.
TEST(RealProgramsTest, TheGameLogsInToTheDevelopmentServer) {
    TempFolder folder;
    const std::string settings = sourceFolder() + "/config/development.json";
    ChildProgram server({REZ_DEVSERVER_PROGRAM, "--port=0", "--game-port=0", "--data=" + (folder / "books").string(),
                         "--settings=" + settings, "--design=" + sourceFolder() + "/data/devserver"},
                        {});
    const auto listening = server.waitFor(std::regex(R"(127\.0\.0\.1:(\d+)/api)"), 60);
    ASSERT_TRUE(listening) << "the server announced no port";
    std::smatch port;
    ASSERT_TRUE(std::regex_search(*listening, port, std::regex(R"(127\.0\.0\.1:(\d+))")));
    const std::string address = "http://127.0.0.1:" + port[1].str();

    std::filesystem::create_directories(folder / "storage");
    keepSocialLogin(folder / "storage", settingOf("socialTokenSecret"));

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // The GL driver unloads itself at exit and leaves what it kept unnamed: only the in-process tests count leaks.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ChildProgram game({REZ_GAME_PROGRAM, "--settings=" + settings, "--apiUrl=" + address + "/api", "--assetsPath=" + address,
                       "--storage=" + (folder / "storage").string(), "--size=1280x720"},
                      {.readErrors = true});
    // Logged in once the player's statistics follow the login.
    const auto loggedIn = game.waitFor(std::regex("event=user stats success"), 180);
    EXPECT_TRUE(loggedIn) << game.seen();
    EXPECT_EQ(game.seen().find("[ERROR]"), std::string::npos) << game.seen();
    EXPECT_EQ(game.stop(), 0) << "an orderly exit on SIGTERM";
    EXPECT_EQ(server.stop(), 0);
}

// Without a GPU there is nothing to draw with: the game says so in one line and ends with a non-zero status. A screen
// that reports itself upright is turned to landscape first.
TEST(RealProgramsTest, WithoutAGpuTheGameSaysSoAndExits) {
    TempFolder folder;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ChildProgram game({REZ_GAME_PROGRAM, "--settings=" + sourceFolder() + "/config/development.json",
                       "--storage=" + (folder / "storage").string(), "--size=720x1280"},
                      {.readErrors = true});
    EXPECT_TRUE(game.waitFor(std::regex("\\tstageWidth < stageHeight$"), 60)) << game.seen();
    EXPECT_TRUE(game.waitFor(std::regex("\\tstageWidth 1280  stageHeight 720  $"), 60)) << game.seen();
    EXPECT_TRUE(game.waitFor(std::regex("^rezavovov: cannot open a window with OpenGL ES 2.0$"), 60)) << game.seen();
    EXPECT_EQ(game.exitStatus(), 1);
}

}  // namespace
}  // namespace rez::test

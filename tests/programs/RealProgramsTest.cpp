#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Stage.hpp"
#include "standins/LocalSocialNetwork.hpp"
#include "standins/StandInSheet.hpp"
#include "support/Faces.hpp"
#include "support/TempFolder.hpp"

extern char** environ;

namespace rez::test {
namespace {

std::string sourceFolder() {
    const char* source = std::getenv("REZ_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

/// A real program, started with its output read line by line.
class Program {
public:
    Program(std::vector<std::string> arguments, bool readErrors) {
        int output[2];
        if (::pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], readErrors ? STDERR_FILENO : STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        _running = posix_spawn(&_child, arguments[0].c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        _output = output[0];
    }
    ~Program() {
        if (_running) stop();
        if (_output >= 0) ::close(_output);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Reads lines until one matches, the output ends or `seconds` pass; the matching line, or none.
    std::optional<std::string> waitFor(const std::regex& pattern, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::string line;
        while (std::chrono::steady_clock::now() < end) {
            pollfd ready{_output, POLLIN, 0};
            if (::poll(&ready, 1, 200) <= 0) continue;
            char letter = 0;
            if (::read(_output, &letter, 1) != 1) return std::nullopt;
            if (letter != '\n') {
                line += letter;
                continue;
            }
            _seen += line + "\n";
            if (std::regex_search(line, pattern)) return line;
            line.clear();
        }
        return std::nullopt;
    }
    const std::string& seen() const { return _seen; }
    /// Waits for the program to end by itself: its exit status, -1 when a signal ended it.
    int exitStatus() {
        _running = false;
        char buffer[4096];
        while (::read(_output, buffer, sizeof buffer) > 0) {
        }
        int status = -1;
        ::waitpid(_child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// Sends SIGTERM and gives the exit status; -1 when it ended by a signal.
    int stop() {
        _running = false;
        ::kill(_child, SIGTERM);
        // It may write while it leaves: read on until it closes, so that it never waits on a full pipe.
        char buffer[4096];
        while (::read(_output, buffer, sizeof buffer) > 0) {
        }
        int status = -1;
        ::waitpid(_child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _child = 0;
    int _output = -1;
    bool _running = false;
    std::string _seen;
};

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
    Program server({REZ_DEVSERVER_PROGRAM, "--port=0", "--data=" + (folder / "books").string(), "--settings=" + settings,
                    "--design=" + sourceFolder() + "/data/devserver"},
                   false);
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
    Program game({REZ_GAME_PROGRAM, "--settings=" + settings, "--apiUrl=" + address + "/api", "--assetsPath=" + address,
                  "--storage=" + (folder / "storage").string(), "--size=1280x720"},
                 true);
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
    Program game({REZ_GAME_PROGRAM, "--settings=" + sourceFolder() + "/config/development.json",
                  "--storage=" + (folder / "storage").string(), "--size=720x1280"},
                 true);
    EXPECT_TRUE(game.waitFor(std::regex("\\tstageWidth < stageHeight$"), 60)) << game.seen();
    EXPECT_TRUE(game.waitFor(std::regex("\\tstageWidth 1280  stageHeight 720  $"), 60)) << game.seen();
    EXPECT_TRUE(game.waitFor(std::regex("^rezavovov: cannot open a window with OpenGL ES 2.0$"), 60)) << game.seen();
    EXPECT_EQ(game.exitStatus(), 1);
}

}  // namespace
}  // namespace rez::test

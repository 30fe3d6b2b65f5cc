#include "IdleBench.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "ChildProcess.hpp"
#include "FirstStart.hpp"

namespace rez::bench {

namespace {

namespace fs = std::filesystem;

const std::regex STILL(R"(^table still$)");
/// Matches no line: waiting for it reads the log to its end for a while.
const std::regex NOTHING(R"((?!))");
constexpr double WAIT_SECONDS = 120;
/// The table is left to itself a moment before counting starts, then counted for this long.
constexpr double SETTLE_SECONDS = 2;
constexpr double MEASURED_SECONDS = 10;
constexpr int DISPLAY_BASE = 80;
constexpr int DISPLAYS = 9;

fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

bool onPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

/// The processor share of the game at a still table, or none when it never showed one.
std::optional<double> stillTableShare(const std::string& address, const fs::path& storage) {
    const std::string display = ":" + std::to_string(DISPLAY_BASE + ::getpid() % DISPLAYS);
    ChildProcess server({"/usr/bin/env", "Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // A desktop has a window manager; without one the window is not decorated, focused or mapped as it is there.
    ChildProcess manager({"/bin/sh", "-c", "exec twm -display " + display + " >/dev/null 2>&1"}, {}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ChildProcess game({(programFolder() / "rezavovov-idle-table").string(),
                       "--settings=" + fs::absolute("config/development.json").string(), "--apiUrl=" + address + "/api",
                       "--assetsPath=" + address, "--storage=" + storage.string(), "--width=1920", "--height=1080"},
                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"}, true);
    if (!game.waitFor(STILL, WAIT_SECONDS)) return std::nullopt;
    // Reading the log on meanwhile keeps the game from ever waiting on a full pipe.
    game.waitFor(NOTHING, SETTLE_SECONDS);
    const double before = game.cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    game.waitFor(NOTHING, MEASURED_SECONDS);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (game.cpuSeconds() - before) / wall * 100;
}

}  // namespace

bool runIdleBench() {
    if (!onPath("Xvfb") || !onPath("twm")) {
        std::fprintf(stderr, "idle: no virtual X display with a window manager (Xvfb, twm): the idle figure is not measured\n");
        return true;
    }
    char pattern[] = "/tmp/rez-idle-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    const fs::path folder = pattern;
    const fs::path storage = folder / "storage";
    bool measured = false;
    {
        std::string address;
        // A player past the tutorial: offline, the game offers him a practice game, whose table waits for him.
        auto server = startDevServer(folder, address, {"--no-tutorial"});
        if (!server) {
            std::fprintf(stderr, "idle: the development server did not start\n");
        } else if (!logGuestInApart(address, storage)) {
            std::fprintf(stderr, "idle: the first start did not log a guest in\n");
        } else {
            server->stop();
            server.reset();
            if (const auto share = stillTableShare(address, storage)) {
                std::printf("idle.cpu_percent %.2f\n", *share);
                std::fflush(stdout);
                measured = true;
            } else {
                std::fprintf(stderr, "idle: the game showed no still practice table\n");
            }
        }
    }
    std::error_code error;
    fs::remove_all(folder, error);
    return measured;
}

}  // namespace rez::bench

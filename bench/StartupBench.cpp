#include "StartupBench.hpp"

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

/// The first screen that takes the touches of a player the device knows: a lobby.
const std::regex USABLE_SCREEN(R"(screen shown: .*Lobby)");
constexpr double WAIT_SECONDS = 120;
constexpr int MINIMISED_SECONDS = 5;

fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

bool onPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::vector<std::string> gameArguments(const std::string& address, const fs::path& storage) {
    return {(programFolder() / "rezavovov").string(), "--settings=" + fs::absolute("config/development.json").string(),
            "--apiUrl=" + address + "/api",           "--assetsPath=" + address,
            "--storage=" + storage.string(),          "--size=1920x1080"};
}

/// The minimised game under a virtual X display: CPU seconds over a few seconds of wall time, as a share.
std::optional<double> minimisedCpuShare(const std::string& address, const fs::path& storage) {
    if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("twm")) return std::nullopt;
    const std::string display = ":" + std::to_string(90 + ::getpid() % 9);
    ChildProcess server({"/usr/bin/env", "Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, {}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Minimising is the window manager's: without one a window cannot be iconified.
    ChildProcess manager({"/bin/sh", "-c", "exec twm -display " + display + " >/dev/null 2>&1"}, {}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ChildProcess game(gameArguments(address, storage), {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null"},
                      true);
    if (!game.waitFor(USABLE_SCREEN, WAIT_SECONDS)) return std::nullopt;
    const std::string minimise =
        "DISPLAY=" + display + " timeout 10 xdotool search --name 'Rezavovov Tindel' windowminimize >/dev/null 2>&1";
    if (std::system(minimise.c_str()) != 0) return std::nullopt;
    // Let the game hear it has gone to the background, then count.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double before = game.cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(MINIMISED_SECONDS));
    return (game.cpuSeconds() - before) / MINIMISED_SECONDS * 100;
}

}  // namespace

bool runStartupBench() {
    char pattern[] = "/tmp/rez-startup-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    const fs::path folder = pattern;
    std::string address;
    // A player the device knows and who is past the tutorial: a warm start ends in the lobby.
    const auto server = startDevServer(folder, address, {"--no-tutorial"});
    if (!server) {
        std::fprintf(stderr, "startup: the development server did not start\n");
        return false;
    }
    const fs::path storage = folder / "storage";
    // The first start fills the device and logs a guest in; the next one is measured.
    if (!logGuestInApart(address, storage)) {
        std::fprintf(stderr, "startup: the first start did not log a guest in\n");
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    {
        ChildProcess game(gameArguments(address, storage), {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"}, true);
        if (!game.waitFor(USABLE_SCREEN, WAIT_SECONDS)) {
            std::fprintf(stderr, "startup: the game showed no lobby\n");
            return false;
        }
        const auto shown = std::chrono::steady_clock::now();
        std::printf("startup.warm_ms %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(shown - start).count()));
        std::fflush(stdout);
    }
    if (const auto share = minimisedCpuShare(address, storage)) {
        std::printf("startup.minimised_cpu_pct %.2f\n", *share);
    } else {
        std::fprintf(
            stderr,
            "startup: no virtual X display with a window manager (Xvfb, twm, xdotool): the minimised figure is not measured\n");
    }
    std::error_code error;
    fs::remove_all(folder, error);
    return true;
}

}  // namespace rez::bench

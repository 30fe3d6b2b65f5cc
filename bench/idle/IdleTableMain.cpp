// The game as it ships, in a real window, taken to a practice table that waits for the player; for the idle figure
// of the bench, which counts this process's processor time once it says "table still" on standard error.
//
//     rezavovov-idle-table --settings=FILE --apiUrl=URL --assetsPath=URL --storage=DIR [--width=W] [--height=H]
//
// The game's log goes to standard error too. SIGTERM and SIGINT end it in order, with status 0.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <string>

#include "AppSettings.hpp"
#include "RezavovovMobile.hpp"
#include "StillTableDriver.hpp"
#include "engine/app/ProcessMemory.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void onStopSignal(int) { g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    rez::keepLargeBlocksReturnable();
    CLI::App cli{"Shows a practice table that waits for the player"};
    rez::LaunchOptions options;
    std::string apiUrl, assetsPath, settings;
    int width = 1920;
    int height = 1080;
    cli.add_option("--settings", settings, "settings file")->required();
    cli.add_option("--apiUrl", apiUrl, "back-end address")->required();
    cli.add_option("--assetsPath", assetsPath, "asset host address")->required();
    cli.add_option("--storage", options.storage, "the player's own folder")->required();
    cli.add_option("--width", width, "screen width in pixels")->check(CLI::Range(320, 7680));
    cli.add_option("--height", height, "screen height in pixels")->check(CLI::Range(240, 4320));
    CLI11_PARSE(cli, argc, argv);
    options.parameters.apiUrl = apiUrl;
    options.parameters.assetsPath = assetsPath;
    options.width = width;
    options.height = height;

    if (auto problem = rez::AppSettings::load(settings)) {
        std::fprintf(stderr, "idle table: %s\n", problem->c_str());
        return 2;
    }
    const rez::AppDescriptorUtil descriptor(rez::AppFolders::programFolder() / rez::AppDescriptorUtil::FILE_NAME);
    if (std::string problem; !rez::AppSettings::registerFonts(rez::AppFolders::programFolder() / "faces", problem)) {
        std::fprintf(stderr, "idle table: %s\n", problem.c_str());
        return 1;
    }
    options.stopRequested = &g_stopRequested;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    rez::RezavovovMobile game(std::move(options));
    // Its word goes with the log, which the bench reads to its end, so that the game never waits on a full pipe.
    rez::bench::StillTableDriver driver(game, stderr);
    game.drive(driver);
    return game.run();
}

// A driver of the real game, for tests that run several games at once: the game as it ships, played by
// `MatchDriver` on the wall clock against a server at a real address.
//
// Reports, one a line on standard output: "lobby UID LOCATION", "pressed play", "playing against UID",
// "plan of N steps" or "no plan", "server CMD PARAMS" for each command of the game server, "coins N" whenever the
// wallet changes, "over golden N opponent M", then "back in lobby" or, when the table offers no way out, "no way back". Commands,
// one a line on standard input: "play" (press PLAY once the lobby is there), "store" (open the coin store from the
// lobby's top bar; "store open" follows) and "quit". The game's log goes to standard error.
// SIGTERM and SIGINT end it in order, with status 0.
#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <string>

#include "AppSettings.hpp"
#include "RezavovovMobile.hpp"
#include "driver/MatchDriver.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void onStopSignal(int) { g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays the game through a live match, as told on standard input"};
    rez::LaunchOptions options;
    std::string apiUrl, assetsPath, settings;
    double pace = 0.4;
    cli.add_option("--settings", settings, "settings file")->required();
    cli.add_option("--apiUrl", apiUrl, "back-end address")->required();
    cli.add_option("--assetsPath", assetsPath, "asset host address")->required();
    cli.add_option("--storage", options.storage, "the player's own folder")->required();
    cli.add_option("--pace", pace, "seconds between touches on the table")->check(CLI::Range(0.05, 5.0));
    CLI11_PARSE(cli, argc, argv);
    options.parameters.apiUrl = apiUrl;
    options.parameters.assetsPath = assetsPath;

    if (auto problem = rez::AppSettings::load(settings)) {
        std::fprintf(stderr, "driver: %s\n", problem->c_str());
        return 2;
    }
    const rez::AppDescriptorUtil descriptor(rez::AppFolders::programFolder() / rez::AppDescriptorUtil::FILE_NAME);
    if (std::string problem; !rez::AppSettings::registerFonts(rez::AppFolders::programFolder() / "faces", problem)) {
        std::fprintf(stderr, "driver: %s\n", problem.c_str());
        return 1;
    }

    ::fcntl(STDIN_FILENO, F_SETFL, ::fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    options.stopRequested = &g_stopRequested;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    rez::RezavovovMobile game(std::move(options));
    rez::test::MatchDriver driver(game, {.pace = pace, .commands = STDIN_FILENO, .reports = stdout});
    game.drive(driver);
    return game.run();
}

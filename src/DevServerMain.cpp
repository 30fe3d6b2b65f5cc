// The development server's entry: reads the options and the game design, opens the books and serves the back end and
// the game server on loopback.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "devserver/ApiBackend.hpp"
#include "devserver/Books.hpp"
#include "devserver/BotOpponent.hpp"
#include "devserver/BotStyle.hpp"
#include "devserver/GameDesign.hpp"
#include "devserver/GameServer.hpp"
#include "devserver/HttpFrontDoor.hpp"
#include "devserver/ServerSettings.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/storage/AppFolders.hpp"

namespace {

// Used when the option is absent. Passing 0 instead asks for a free port, which is why the port
// printed later is the bound one.
constexpr int DEFAULT_PORT = 8750;
constexpr int DEFAULT_GAME_PORT = 8751;
constexpr const char* BOOKS_FILE = "books.sqlite";

// An empty XDG_DATA_HOME counts as unset. With it at /srv/data the result is
// /srv/data/rezavovov-devserver; otherwise the folder hangs under HOME, or under the working
// directory when HOME is unset too.
std::filesystem::path defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return std::filesystem::path(data) / "rezavovov-devserver";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local/share/rezavovov-devserver";
}

}  // namespace

// Exits with 0 after an orderly stop, 1 when a port cannot be bound, and 2 for a malformed
// --force-update or an exception caught below. The main thread serves HTTP, a second thread serves
// the game, and a third waits for stop signals.
int main(int argc, char** argv) {
    CLI::App cli{"Development back end of Rezavovov Tindel, on loopback"};
    int port = DEFAULT_PORT;
    int gamePort = DEFAULT_GAME_PORT;
    std::string data = defaultDataFolder().string();
    std::string settingsFile = REZ_DEFAULT_SETTINGS;
    std::string designFolder = REZ_DEFAULT_DESIGN;
    // The build puts the asset set beside the programs.
    std::string assetsFolder = (rez::AppFolders::programFolder() / "assets").string();
    std::string forceUpdate;
    bool noTutorial = false;
    bool noWelcomeBonus = false;
    cli.add_option("--port", port, "port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    cli.add_option("--game-port", gamePort, "game-server TCP port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    cli.add_option("--data", data, "folder of the server's books");
    cli.add_option("--settings", settingsFile,
                   "settings file with \"signingConstant\", \"trackingKey\" and \"socialTokenSecret\"");
    cli.add_option("--design", designFolder, "folder of the game design files");
    cli.add_option("--assets", assetsFolder, "folder of the built asset set that \"gas\" lists and the asset host serves");
    cli.add_option("--force-update", forceUpdate,
                   "MIN_VERSION,STORE_URL: \"gas\" asks every client below that version to update from that address");
    cli.add_flag("--no-tutorial", noTutorial, "new players go straight to the lobby, as if the tutorial were switched off");
    cli.add_flag("--no-welcome-bonus", noWelcomeBonus, "new players are not offered the welcome bonus in their first lobby");
    // On --help or a bad value, such as port 70000, this macro returns from main, so nothing has
    // been opened or created by then.
    CLI11_PARSE(cli, argc, argv);

    // Stop signals are taken by one waiting thread, so that the server stops in order and exits with 0.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The mask must be set before a thread starts, because new threads inherit it. A thread with
    // these signals unblocked could take SIGINT by its default action, which ends the process at
    // once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const rez::devserver::ServerSettings settings = rez::devserver::ServerSettings::load(settingsFile);
        rez::devserver::GameDesign design = rez::devserver::GameDesign::load(designFolder);
        // Both switches must be applied here, since the design is moved into the back end below.
        if (noTutorial) design.setTutorialEnabled(false);
        if (noWelcomeBonus) design.setWelcomeBonusOffered(false);
        // The books hold the live sessions' secrets: only their owner may read them.
        std::filesystem::create_directories(data);
        // The mode is replaced even on a folder that already existed, so pointing --data at a
        // shared folder takes away the others' access to it. It comes before the books are opened
        // inside.
        std::filesystem::permissions(data, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
        rez::devserver::Books books((std::filesystem::path(data) / BOOKS_FILE).string());
        rez::SystemWallClock clock;
        rez::devserver::ApiBackend backend(clock, std::move(design), settings, books);
        backend.assets().serveFrom(assetsFolder);
        if (!forceUpdate.empty()) {
            // The split is at the first comma, so the address may hold commas itself:
            // "2.0.0,STORE" gives min_version "2.0.0" and update_url "STORE".
            const std::size_t comma = forceUpdate.find(',');
            std::string reason;
            bool handled = false;
            const nlohmann::json update = {{"min_version", forceUpdate.substr(0, comma)},
                                           {"update_url", comma == std::string::npos ? "" : forceUpdate.substr(comma + 1)}};
            // Without a comma the test stops at its first half and apply is not called. This runs
            // before the port is bound, so the setting is in place for the first client.
            if (comma == std::string::npos || !backend.assets().apply({{"force_update", update}}, handled, reason)) {
                std::fprintf(stderr, "rezavovov-devserver: --force-update is MIN_VERSION,STORE_URL\n");
                return 2;
            }
        }
        rez::devserver::HttpFrontDoor frontDoor(backend);
        // Binding is separate from serving, so a taken port is reported while no serving thread
        // exists that would have to be stopped.
        const int boundPort = frontDoor.bind(port);
        if (boundPort < 0) {
            std::fprintf(stderr, "rezavovov-devserver: cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
        const rez::devserver::BotStyle botStyle =
            rez::devserver::BotStyle::load(std::filesystem::path(designFolder) / "bot_style.json");
        rez::devserver::GameServer gameServer(backend);
        gameServer.setBotFactory(rez::devserver::botOpponents(backend.assets(), botStyle, std::random_device{}()));
        const int boundGamePort = gameServer.listen(gamePort);
        if (boundGamePort < 0) {
            std::fprintf(stderr, "rezavovov-devserver: cannot listen on 127.0.0.1:%d for the game server\n", gamePort);
            return 1;
        }
        std::printf("listening on http://127.0.0.1:%d/api\n", boundPort);
        std::printf("game server on tcp 127.0.0.1:%d\n", boundGamePort);
        // The serving below blocks and stdout is buffered when it is a pipe, so without the flush
        // a program waiting for these lines would not see them. Both ports are already bound when
        // they appear.
        std::fflush(stdout);
        // The thread uses gameServer by reference, so it has to be joined before this block ends.
        std::thread gameServing([&] { gameServer.serve(); });
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            frontDoor.stop();
        });
        frontDoor.serve();
        // The game server is told to stop before the join, which would otherwise wait on a thread
        // still serving.
        gameServer.stop();
        gameServing.join();
        // serve() also ends on its own if the socket fails: wake the waiting thread so that it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rezavovov-devserver: %s\n", error.what());
        return 2;
    }
    return 0;
}

/*
 * Prepares what a measurement needs: a running server and a device folder on which a guest has
 * already logged in. startDevServer() comes first, because the address it fills in is what
 * logGuestInApart() hands to the game. The login runs a whole BenchGame in a forked child and
 * passes back just success or failure, while its files stay in the storage folder.
 */
#include "FirstStart.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string_view>
#include <vector>

#include "BenchGame.hpp"
#include "app/views/AppView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez::bench {

namespace {

namespace fs = std::filesystem;

// Real seconds, unlike WAIT_SECONDS, which runUntil() counts in virtual time.
constexpr double SERVER_START_SECONDS = 60;
constexpr double WAIT_SECONDS = 60;
constexpr std::string_view GUEST = "Play As a Guest";

bool logGuestIn(const std::string& address, const fs::path& storage) {
    BenchGame game(address, storage, true);
    if (!game.ready()) return false;
    game.start();
    const Owner owner;
    bool loggedIn = false;
    // Listening starts before the tap, so that the event cannot be missed.
    game.root().events().listen(owner, PlatformEvent::USER_STATS_SUCCESS, [&loggedIn] { loggedIn = true; });
    if (!game.runUntil([&] { return game.find(GUEST) != nullptr; }, WAIT_SECONDS)) return false;
    game.tap(GUEST);
    if (!game.runUntil([&] { return loggedIn; }, WAIT_SECONDS)) return false;
    // The condition never holds, so this simply runs one virtual second, about 60 frames. The
    // second such run gives the game time to react to leaving the foreground.
    game.runUntil([] { return false; }, 1);
    game.app().foregroundChanged(false);
    game.runUntil([] { return false; }, 1);
    return true;
}

}  // namespace

std::unique_ptr<ChildProcess> startDevServer(const fs::path& folder, std::string& address,
                                             const std::vector<std::string>& switches) {
    // Port 0 lets the system choose a free port; the real one is read from the line the server
    // prints.
    std::vector<std::string> arguments{
        (AppFolders::programFolder() / "rezavovov-devserver").string(), "--port=0", "--data=" + (folder / "books").string(),
        "--settings=" + fs::absolute("config/development.json").string(), "--design=" + fs::absolute("data/devserver").string()};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    auto server = std::make_unique<ChildProcess>(std::move(arguments), std::vector<std::string>{}, false);
    std::smatch port;
    const auto listening = server->waitFor(std::regex(R"(127\.0\.0\.1:\d+)"), SERVER_START_SECONDS);
    // Returning none destroys the ChildProcess, which stops a server that did start.
    if (!listening || !std::regex_search(*listening, port, std::regex(R"(127\.0\.0\.1:(\d+))"))) return nullptr;
    address = "http://127.0.0.1:" + port[1].str();
    return server;
}

bool logGuestInApart(const std::string& address, const fs::path& storage) {
    // Output still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return false;
    // _exit skips the exit handlers and static destructors copied from the parent.
    if (child == 0) ::_exit(logGuestIn(address, storage) ? 0 : 1);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace rez::bench

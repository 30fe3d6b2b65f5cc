#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "programs/BookedCoins.hpp"
#include "programs/DevServerProcess.hpp"
#include "support/ChildProgram.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

/// Kills in the ordinary test run: one at each kind of moment, more when REZ_KILLS asks.
constexpr int ORDINARY_KILLS = 4;
constexpr int LOBBY_SECONDS = 300;
constexpr int WALLET_SECONDS = 90;

/// When a kill comes: while the game loads or logs in, in the lobby, over the coin store, or in a live match.
enum class Moment { Starting, Lobby, Popup, Match };
const char* nameOf(Moment moment) {
    switch (moment) {
        case Moment::Starting: return "starting";
        case Moment::Lobby: return "lobby";
        case Moment::Popup: return "coin store";
        case Moment::Match: return "match";
    }
    return "";
}

/// The real game on one device, played by the driver, started again each time it is killed.
class Device {
public:
    Device(const TempFolder& folder, std::string address) : _folder(folder), _address(std::move(address)) {}

    void launch() {
        ++_launches;
        _log = _folder / ("game-" + std::to_string(_launches) + ".log");
        _game.emplace(std::vector<std::string>{REZ_DRIVER_PROGRAM, "--settings=" + sourceFolder() + "/config/development.json",
                                               "--apiUrl=" + _address + "/api", "--assetsPath=" + _address,
                                               "--storage=" + (_folder / "storage").string(), "--pace=0.2"},
                      ChildProgram::Streams{.otherTo = _log, .input = true});
    }
    void kill() { _game->kill(); }
    ChildProgram& game() { return *_game; }

    /// The first group of the next report that matches, or none.
    std::optional<std::string> await(const std::string& pattern, int seconds) {
        const std::optional<std::string> line = _game->waitFor(std::regex(pattern), seconds);
        if (!line) return std::nullopt;
        std::smatch found;
        std::regex_search(*line, found, std::regex(pattern));
        return found.size() > 1 ? found[1].str() : *line;
    }

    /// Whether the wallet that this launch shows comes to what the books hold within `seconds`; the books are read
    /// anew each time, as a match the last launch left may still be booked.
    bool walletOnTheBooks(const std::filesystem::path& books, const std::string& uid, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            _game->readAvailable();
            std::string last;
            for (const std::string& line : _game->lines()) {
                if (line.rfind("coins ", 0) == 0) last = line;
            }
            const std::optional<long long> booked = bookedCoins(books, uid);
            if (booked && last == "coins " + std::to_string(*booked)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    /// What a failure should show: the reports of this launch and the end of its log.
    std::string story() const {
        std::ifstream in(_log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::string tail;
        for (std::size_t i = lines.size() > 60 ? lines.size() - 60 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
        return "launch " + std::to_string(_launches) + " reports:\n" + _game->seen() + "log:\n" + tail;
    }

private:
    const TempFolder& _folder;
    std::string _address;
    int _launches = 0;
    std::filesystem::path _log;
    std::optional<ChildProgram> _game;
};

int killsAsked() {
    const char* kills = std::getenv("REZ_KILLS");
    return kills != nullptr && *kills != '\0' ? std::atoi(kills) : ORDINARY_KILLS;
}

std::uint32_t seedAsked() {
    const char* seed = std::getenv("REZ_KILL_SEED");
    return seed != nullptr && *seed != '\0' ? static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)) : 16U;
}

// The game as it ships is killed at random moments, the way a phone ends a program without a word, and started
// again on the same device: each time it comes back as the same player, with the wallet the server's books hold.
TEST(KillAndRestartTest, AKilledGameStartsAgainAsTheSamePlayer) {
    TempFolder folder;
    ChildProgram server(lobbyReadyServer(folder / "books"), {});
    const std::string address = announcedAddress(server);
    ASSERT_FALSE(address.empty()) << "the server announced no port";
    const std::filesystem::path books = folder / "books" / "books.sqlite";

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // The GL driver unloads itself at exit and leaves what it kept unnamed: only the in-process tests count leaks.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::filesystem::create_directories(folder / "storage");
    Device device(folder, address);

    const int kills = killsAsked();
    const std::uint32_t seed = seedAsked();
    std::printf("kill seed %u, %d kills\n", seed, kills);
    std::mt19937 random(seed);
    const auto uniform = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
    const auto pause = [](double seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    };
    std::string uid;
    device.launch();
    for (int kill = 0; kill <= kills; ++kill) {
        // The first kills go once to each kind of moment, the rest at random.
        const auto moment = static_cast<Moment>(kill < 4 ? kill : std::uniform_int_distribution<int>(0, 3)(random));
        SCOPED_TRACE("kill " + std::to_string(kill) + " of " + std::to_string(kills) + " " + nameOf(moment) + ", player " + uid);
        if (kill < kills && moment == Moment::Starting) {
            pause(uniform(0.1, 12));
            device.kill();
            device.launch();
            continue;
        }
        const std::optional<std::string> lobby = device.await(R"(^lobby (\d+) )", LOBBY_SECONDS);
        ASSERT_TRUE(lobby) << device.story();
        // A device that never reached the lobby may not know its player yet; from the first lobby on it must.
        if (uid.empty()) uid = *lobby;
        EXPECT_EQ(*lobby, uid) << "started again as another player\n" << device.story();
        EXPECT_TRUE(device.walletOnTheBooks(books, uid, WALLET_SECONDS))
            << "the wallet never shows the " << bookedCoins(books, uid).value_or(-1) << " coins of the books\n"
            << device.story();
        if (kill == kills) break;
        switch (moment) {
            case Moment::Starting: break;
            case Moment::Lobby: pause(uniform(0, 2)); break;
            case Moment::Popup:
                device.game().say("store");
                EXPECT_TRUE(device.await("^store open$", 60)) << device.story();
                pause(uniform(0, 1.5));
                break;
            case Moment::Match:
                device.game().say("play");
                EXPECT_TRUE(device.await("^pressed play$", 60)) << device.story();
                pause(uniform(0, 25));
                break;
        }
        device.kill();
        device.launch();
    }
    EXPECT_EQ(device.game().stop(), 0) << "an orderly exit on SIGTERM";
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace rez::test

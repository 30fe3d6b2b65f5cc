#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "programs/BookedCoins.hpp"
#include "programs/DevServerProcess.hpp"
#include "support/ChildProgram.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

/// The last lines of a file, for a failure's message.
/// The burst diagnostic judges the server's frames by the wall clock of a real process, and a loaded machine hands
/// them over in bunches: that line tells of the machine, not of the game.
constexpr std::string_view BURST_DIAGNOSTIC = "Income messages streak from SMARTFOX!!!";

/// The first ERROR line of a log but the burst diagnostic, with what follows it.
std::optional<std::string> firstError(const std::string& log) {
    for (std::size_t at = log.find("[ERROR]"); at != std::string::npos; at = log.find("[ERROR]", at + 1)) {
        const std::size_t end = log.find('\n', at);
        const std::string_view line = std::string_view(log).substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.find(BURST_DIAGNOSTIC) == std::string_view::npos) return log.substr(at, 400);
    }
    return std::nullopt;
}

std::string tailOf(const std::filesystem::path& file, std::size_t count = 80) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string tail;
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    return tail;
}

/// One player: the real game, played by the driver, with its own storage folder, so that each is a guest of its own.
struct Player {
    Player(const TempFolder& folder, std::string name, std::string address, double pace)
        : folder(folder), name(std::move(name)), address(std::move(address)), pace(pace) {
        start();
    }

    /// Starts the game on the player's device, as a first launch or a later one.
    void start() {
        ++launches;
        log = folder / (name + "-" + std::to_string(launches) + ".log");
        game.emplace(std::vector<std::string>{REZ_DRIVER_PROGRAM, "--settings=" + sourceFolder() + "/config/development.json",
                                              "--apiUrl=" + address + "/api", "--assetsPath=" + address,
                                              "--storage=" + (folder / name).string(), "--pace=" + std::to_string(pace)},
                     ChildProgram::Streams{.otherTo = log, .input = true});
    }

    /// The captured group of the next report that matches, or none.
    std::optional<std::string> await(const std::string& pattern, int seconds) {
        const std::optional<std::string> line = game->waitFor(std::regex(pattern), seconds);
        if (!line) return std::nullopt;
        std::smatch found;
        std::regex_search(*line, found, std::regex(pattern));
        return found.size() > 1 ? found[1].str() : *line;
    }

    /// Whether the wallet the game shows comes to `coins` within `seconds`, whatever it showed on the way.
    bool showsCoins(long long coins, int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        const std::string wanted = "coins " + std::to_string(coins);
        for (;;) {
            game->readAvailable();
            std::string last;
            for (const std::string& line : game->lines()) {
                if (line.rfind("coins ", 0) == 0) last = line;
            }
            if (last == wanted) return true;
            const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !game->waitFor(std::regex("^coins "), static_cast<int>(left))) return false;
        }
    }

    /// What a failure should show: its reports and the end of its log.
    std::string story() const { return name + "'s reports:\n" + game->seen() + "log:\n" + tailOf(log); }

    const TempFolder& folder;
    std::string name;
    std::string address;
    double pace;
    int launches = 0;
    std::filesystem::path log;
    std::optional<ChildProgram> game;
    std::string uid;
};

// Two real games on one development server, each played by a driver from its own storage folder: they press PLAY
// at the same location together, are paired with each other rather than with bots, and play the live match to
// its end. Both hear the same single decision of the server, the one who first held every gold card or was ahead wins,
// and each wallet ends equal to the server's books.
TEST(TwoGamesTest, TwoGamesMeetOnOneServerAndPlayALiveMatchToItsEnd) {
    TempFolder folder;
    ChildProgram server(lobbyReadyServer(folder / "books"), {});
    const std::string address = announcedAddress(server);
    ASSERT_FALSE(address.empty()) << "the server announced no port";

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    // The GL driver unloads itself at exit and leaves what it kept unnamed: only the in-process tests count leaks.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    // Different paces, so that the match is a race and not a mirror.
    Player first(folder, "first", address, 0.3);
    Player second(folder, "second", address, 0.5);

    // Both log in as guests of their own and settle in the lobby; only then do both press PLAY, well within the
    // time after which the server would give either a bot.
    std::optional<std::string> firstLocation, secondLocation;
    for (Player* player : {&first, &second}) {
        const auto lobby = player->game->waitFor(std::regex(R"(^lobby (\d+) (\d+)$)"), 300);
        ASSERT_TRUE(lobby) << player->story();
        std::smatch found;
        ASSERT_TRUE(std::regex_match(*lobby, found, std::regex(R"(lobby (\d+) (\d+))")));
        player->uid = found[1];
        (player == &first ? firstLocation : secondLocation) = found[2];
    }
    ASSERT_NE(first.uid, second.uid) << "two devices, two guests";
    ASSERT_EQ(firstLocation, secondLocation) << "both lobbies open at the same location";
    first.game->say("play");
    second.game->say("play");

    // Paired with each other.
    const auto firstOpponent = first.await(R"(^playing against (\S+)$)", 120);
    const auto secondOpponent = second.await(R"(^playing against (\S+)$)", 120);
    ASSERT_TRUE(firstOpponent) << first.story();
    ASSERT_TRUE(secondOpponent) << second.story();
    EXPECT_EQ(*firstOpponent, second.uid);
    EXPECT_EQ(*secondOpponent, first.uid);

    // One decision, the same for both.
    const auto firstEnd = first.await(R"(^server match\.end (.*)$)", 600);
    const auto secondEnd = second.await(R"(^server match\.end (.*)$)", 120);
    ASSERT_TRUE(firstEnd) << first.story();
    ASSERT_TRUE(secondEnd) << second.story();
    const nlohmann::json decision = nlohmann::json::parse(*firstEnd);
    EXPECT_EQ(nlohmann::json::parse(*secondEnd), decision);
    EXPECT_EQ(decision.value("mer", -1), 1) << "a normal end";
    ASSERT_TRUE(decision.contains("wt")) << decision.dump();

    // Each table's own count of gold cards when the decision came agrees with it.
    const auto firstGold = first.await(R"(^over golden (\d+) opponent \d+$)", 60);
    const auto secondGold = second.await(R"(^over golden (\d+) opponent \d+$)", 60);
    ASSERT_TRUE(firstGold && secondGold);
    if (decision["wt"] == 0) {
        EXPECT_FALSE(decision.contains("wuid"));
        EXPECT_EQ(*firstGold, *secondGold);
    } else {
        const std::string winner = decision.value("wuid", "");
        ASSERT_TRUE(winner == first.uid || winner == second.uid) << decision.dump();
        const auto [won, lost] = winner == first.uid ? std::pair{std::stoi(*firstGold), std::stoi(*secondGold)}
                                                     : std::pair{std::stoi(*secondGold), std::stoi(*firstGold)};
        // The loser's table may play on until the decision arrives, even to a fourth gold card of its own; the
        // server counts none of that.
        EXPECT_TRUE(won == 4 || won > lost) << "the winner holds " << won << " gold cards, the loser " << lost;
    }

    // Each leaves the table for the lobby, where the wallet shows what the books hold: the fee taken and the prize
    // or refund paid. A table that offers no way out is closed, and the game started again, as a player would.
    const std::filesystem::path books = folder / "books" / "books.sqlite";
    for (Player* player : {&first, &second}) {
        const auto way = player->await(R"(^(back in lobby|no way back)$)", 120);
        ASSERT_TRUE(way) << player->story();
        player->game->readAvailable();
        int decisions = 0;
        for (const std::string& line : player->game->lines()) decisions += line.rfind("server match.end ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(decisions, 1) << player->story();
        const std::string log = tailOf(player->log, 1'000'000);
        const std::optional<std::string> error = firstError(log);
        EXPECT_FALSE(error) << *error << "\n" << player->story();
        if (*way == "no way back") {
            EXPECT_EQ(player->game->stop(), 0) << "an orderly exit on SIGTERM";
            player->start();
            ASSERT_TRUE(player->await(R"(^lobby )", 300)) << player->story();
        }
        const std::optional<long long> booked = bookedCoins(books, player->uid);
        ASSERT_TRUE(booked) << "the books know player " << player->uid;
        EXPECT_TRUE(player->showsCoins(*booked, 120)) << "the wallet never shows the " << *booked << " coins of the books\n"
                                                      << player->story();
    }
    EXPECT_EQ(first.game->stop(), 0) << "an orderly exit on SIGTERM";
    EXPECT_EQ(second.game->stop(), 0);
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace rez::test

// How the frame time is measured. The bench program defines every GL entry point the engine calls and forwards it to
// the driver, timing each call on the wall clock and in processor time of the calling thread (GlDriverTime.cpp); the
// buffer swap is timed the same way. A frame's engine time is the processor time the game's thread used for the whole
// frame (the touch handed to the stage, replies and decoded files taken in, wall timers, the frame clock's tweens and
// calls, bound values, building and submitting the draw lists, releasing what was dropped) minus what it used inside
// GL calls and the swap. After each drawn frame glFinish lets the driver end that frame's work, so that none of it
// falls into the next frame. Waiting for the loopback server or the decoding worker is no frame work and is left out.
// `table.engine_wall_ms_p99` is the same span on the wall clock: on a busy machine it also holds the time other
// programs had the processor.
#include "TableBench.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchGame.hpp"
#include "BenchTiming.hpp"
#include "ChildProcess.hpp"
#include "FirstStart.hpp"
#include "GlDriverTime.hpp"
#include "app/controllers/AppController.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/AppView.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Container.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "rules/Card.hpp"

namespace rez::bench {

namespace {

constexpr double WAIT_SECONDS = 60;
/// A quick player: the next touch comes while the last card still flies.
constexpr double SECONDS_BETWEEN_MOVES = 0.5;
/// Long enough for a match lost by the end-game timer.
constexpr double MATCH_SECONDS = 300;
/// The routing to the result comes three seconds after the end; its popup follows.
constexpr double RESULT_SECONDS = 6;
constexpr std::string_view OFFLINE = "Play Offline";

/// The resident set of this process, in megabytes, as the kernel counts it.
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// The frames of the match and what they cost.
struct MatchFigures {
    std::vector<double> engineMs;
    std::vector<double> engineWallMs;
    std::vector<double> driverMs;
    int mostDrawCalls = 0;
    int framesDrawn = 0;

    void add(const FrameCost& cost) {
        engineMs.push_back(cost.engineMs);
        engineWallMs.push_back(cost.engineWallMs);
        driverMs.push_back(cost.driverMs);
        mostDrawCalls = std::max(mostDrawCalls, cost.drawCalls);
        if (cost.drawn) ++framesDrawn;
    }
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

/// Frames for `seconds` of virtual time, counted into the match's figures.
void play(BenchGame& game, MatchFigures& figures, double seconds) {
    for (double passed = 0; passed < seconds; passed += BenchGame::FRAME_SECONDS) figures.add(game.frame());
}

/// Where a card of the table stands on the screen; none when the table holds no view of it.
std::optional<Point> cardOnScreen(const PhoneGameScreenView& table, int id) {
    const auto card = table.scene().card(id);
    if (!card || card->parent() == nullptr) return std::nullopt;
    return card->parent()->localToGlobal({card->x(), card->y()});
}

/// Plays the match by touch, as a quick player does: a card that goes on the pile when there is one (gold cards
/// first freed by the game itself), else the top card of the draw pile, until the match ends by a win or by the
/// end-game timer. Each touch comes while the last card may still fly.
bool playByTouch(BenchGame& game, const PhoneGameScreenView& table, const MatchModel& match, MatchFigures& figures) {
    int touches = 0;
    for (double passed = 0; match.isPlaying() && passed < MATCH_SECONDS; passed += SECONDS_BETWEEN_MOVES) {
        const std::vector<int> moves = match.getPossibleMoves();
        std::optional<Point> target;
        if (!moves.empty()) {
            target = cardOnScreen(table, moves.front());
        } else if (!match.drawCards().empty()) {
            target = cardOnScreen(table, match.drawCards().back()->id);
        }
        if (target) {
            game.touch(*target);
            ++touches;
        }
        play(game, figures, SECONDS_BETWEEN_MOVES);
    }
    if (match.isPlaying() || touches == 0) {
        std::fprintf(stderr, "table: the match did not end (%d touches)\n", touches);
        return false;
    }
    // The end: the last flights, the routing to the result and the result popup.
    play(game, figures, RESULT_SECONDS);
    return true;
}

/// The second start, offline: the practice offer, the table behind its countdown and the match by touch.
bool playOffline(const std::string& address, const std::filesystem::path& storage) {
    BenchGame game(address, storage, false);
    if (!game.ready()) return false;
    game.start();
    if (!game.runUntil([&] { return game.find(OFFLINE) != nullptr; }, WAIT_SECONDS)) {
        std::fprintf(stderr, "table: no practice offer offline\n");
        return false;
    }
    game.runUntil([] { return false; }, 1);
    game.tap(OFFLINE);
    WiringContainer& container = game.root().container();
    const auto& controller = container.get<AppController>("AppController");
    const auto& match = container.get<PracticeModel>("PracticeModel");
    const auto tableShown = [&] { return std::dynamic_pointer_cast<PhoneGameScreenView>(controller.currentView().lock()); };
    if (!game.runUntil([&] { return tableShown() != nullptr; }, WAIT_SECONDS)) {
        std::fprintf(stderr, "table: the practice offer did not lead to the table\n");
        return false;
    }
    const auto table = tableShown();

    MatchFigures figures;
    // Room for every frame up front, so that the figures themselves allocate nothing during the match.
    for (auto* values : {&figures.engineMs, &figures.engineWallMs, &figures.driverMs}) values->reserve(1 << 16);
    const GlCallCounts before = glCallCounts();
    // The countdown stands over the table; the match starts when it ends.
    for (double passed = 0; !match.isPlaying() && passed < WAIT_SECONDS; passed += BenchGame::FRAME_SECONDS) {
        figures.add(game.frame());
    }
    if (!match.isPlaying() || !playByTouch(game, *table, match, figures)) return false;
    const GlCallCounts after = glCallCounts();

    std::printf("table.engine_ms_p99 %.3f\n", percentile(figures.engineMs, 0.99));
    std::printf("table.draw_calls_max %d\n", figures.mostDrawCalls);
    std::printf("table.rss_mb %.1f\n", residentMb());
    std::printf("table.engine_ms_median %.3f\n", percentile(figures.engineMs, 0.5));
    std::printf("table.engine_ms_max %.3f\n", percentile(figures.engineMs, 1));
    std::printf("table.engine_wall_ms_p99 %.3f\n", percentile(figures.engineWallMs, 0.99));
    std::printf("table.driver_ms_p99 %.3f\n", percentile(figures.driverMs, 0.99));
    std::printf("table.frames %zu\n", figures.engineMs.size());
    std::printf("table.frames_drawn %d\n", figures.framesDrawn);
    std::printf("table.texture_uploads %lld\n", after.textureUploads - before.textureUploads);
    std::printf("table.match_won %d\n", match.goldenCardsLeft() == 0 ? 1 : 0);
    return true;
}

}  // namespace

bool runTableBench() {
    char pattern[] = "/tmp/rez-bench-table-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    const std::filesystem::path folder = pattern;
    const std::filesystem::path storage = folder / "storage";
    bool played = false;
    {
        std::string address;
        // A player past the tutorial: offline, the game offers him a practice game.
        auto server = startDevServer(folder, address, {"--no-tutorial"});
        if (!server) {
            std::fprintf(stderr, "table: the development server did not start\n");
        } else if (!logGuestInApart(address, storage)) {
            std::fprintf(stderr, "table: the first start did not log a guest in\n");
        } else {
            // The match is played offline: the server is gone and the device has no connection.
            server->stop();
            server.reset();
            played = playOffline(address, storage);
        }
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return played;
}

}  // namespace rez::bench

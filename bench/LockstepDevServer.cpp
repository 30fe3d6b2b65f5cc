/*
 * Runs the development server in a forked child and drives it in step with the bench over two
 * pipes, one for orders and one for answers. The child builds the server on a manual clock,
 * announces its port and plain spread, then obeys one order at a time and answers each with a
 * single byte. The parent blocks on that byte, so the server's clock and the next bot's plan are
 * settled before the bench goes on. Closing the order pipe ends the child's loop, and the
 * destructor then waits for it to exit.
 */
#include "LockstepDevServer.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "devserver/ApiBackend.hpp"
#include "devserver/Books.hpp"
#include "devserver/BotOpponent.hpp"
#include "devserver/BotScripts.hpp"
#include "devserver/GameDesign.hpp"
#include "devserver/GameServer.hpp"
#include "devserver/HttpFrontDoor.hpp"
#include "devserver/ServerSettings.hpp"
#include "engine/storage/AppFolders.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::bench {

namespace {

namespace fs = std::filesystem;

// With TICK the order's value is a number of milliseconds; with PLAN it is a code made by
// `planCode`. DONE is the answer to either.
constexpr char TICK = 't';
constexpr char PLAN = 'p';
constexpr char DONE = 'k';
/// The bots play the same way on every run.
constexpr std::uint64_t BOT_SEED = 50'050;
/// Quick bots without slips, so that a match takes seconds.
constexpr std::int64_t THINK_MS = 300;
constexpr std::int64_t STREAK_THINK_MS = 200;
constexpr std::int64_t READY_MS = 500;
constexpr std::int64_t ANSWER_MS = 700;
/// A bot that resigns takes its time over its few steps, so that the player sees a match.
constexpr std::int64_t RESIGNING_THINK_MS = 1'000;
constexpr int RESIGN_AFTER_STEPS = 2;

// A pipe may take fewer bytes than offered: if 4 of 10 go through, the loop goes on with the
// remaining 6. When the reader has gone, false comes back only if the process ignores SIGPIPE;
// otherwise the signal ends it first.
bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A count of 0 means that the other side has closed the pipe, so false covers both an orderly end
// and a message cut off midway.
bool readAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t count = ::read(fd, bytes, size);
        if (count <= 0) return false;
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

// The length goes first, as 8 bytes, because a pipe keeps no message borders: "abc" travels as 11
// bytes.
bool writeText(int fd, const std::string& text) {
    const std::uint64_t size = text.size();
    return writeAll(fd, &size, sizeof size) && writeAll(fd, text.data(), text.size());
}

bool readText(int fd, std::string& text) {
    std::uint64_t size = 0;
    if (!readAll(fd, &size, sizeof size)) return false;
    text.resize(size);
    return readAll(fd, text.data(), size);
}

// Sent as the raw bytes of the struct, which works because both ends are the same program, split
// by fork, and so agree on its layout.
struct Order {
    char kind = TICK;
    std::int64_t value = 0;
};

// Packs both choices into the one number an order carries: GetsStuck (2) with a rematch value of 1
// gives 2 * 16 + 1 = 33. Rematch values must stay below 16.
std::int64_t planCode(LockstepDevServer::BotPlan plan) {
    return static_cast<std::int64_t>(plan.end) * 16 + static_cast<std::int64_t>(plan.rematch);
}

// Undoes `planCode`: 33 / 16 = 2 and 33 % 16 = 1.
LockstepDevServer::BotPlan planOf(std::int64_t code) {
    return {static_cast<LockstepDevServer::BotEnd>(code / 16), static_cast<devserver::BotStyle::Rematch>(code % 16)};
}

/// The style of a bot that ends its match as `plan` says, on the plain spread where it plays a script.
devserver::BotStyle styleFor(devserver::BotStyle style, LockstepDevServer::BotPlan plan, const rules::Spread& plain) {
    style.worsePlayChance = 0;
    style.longPauseChance = 0;
    style.ready = {READY_MS, READY_MS};
    style.think = {THINK_MS, THINK_MS};
    style.streakThink = {STREAK_THINK_MS, STREAK_THINK_MS};
    style.answer = {ANSWER_MS, ANSWER_MS};
    style.rematch = plan.rematch;
    // Cleared for every plan, then set again only for a bot that resigns, so that a scripted bot
    // plays its moves to the end.
    style.resignAfterSteps.reset();
    switch (plan.end) {
        case LockstepDevServer::BotEnd::Resigns:
            style.moves = {-1, -1, -1};
            style.think = {RESIGNING_THINK_MS, RESIGNING_THINK_MS};
            style.resignAfterSteps = RESIGN_AFTER_STEPS;
            break;
        case LockstepDevServer::BotEnd::Wins: style.moves = devserver::scriptOf(rules::solve(plain).steps); break;
        case LockstepDevServer::BotEnd::GetsStuck:
            style.moves = devserver::scriptOf(*devserver::drawThenPlayToStuck(plain));
            break;
    }
    return style;
}

/// The server's side, in the child: built, announced to the bench, then driven by its orders until the bench
/// closes the pipe.
int serve(int orders, int answers, WallClock::Milliseconds epochMs) {
    const fs::path design = fs::absolute("data/devserver");
    ManualWallClock clock(epochMs);
    devserver::Books books(":memory:");
    // The bench's players go straight to the lobby and find PLAY there: no tutorial games, and no welcome offer over
    // the first lobby.
    devserver::GameDesign gameDesign = devserver::GameDesign::load(design);
    gameDesign.setWelcomeBonusOffered(false);
    devserver::ApiBackend backend(clock, std::move(gameDesign),
                                  devserver::ServerSettings::load(fs::absolute("config/development.json")), books);
    backend.setTutorialEnabled(false);
    backend.assets().serveFrom(AppFolders::programFolder() / "assets");
    devserver::HttpFrontDoor frontDoor(backend);
    const int port = frontDoor.bind(0);
    if (port <= 0) return 1;
    // The address can be given only now, since the port is known only after binding.
    backend.serveAt("http://127.0.0.1:" + std::to_string(port));
    // Kept as loaded, so that each plan starts from it and nothing carries over from the plan
    // before.
    const devserver::BotStyle designed = devserver::BotStyle::load(design / "bot_style.json");
    devserver::BotStyle style = designed;
    devserver::GameServer gameServer(backend);
    gameServer.setBotFactory(devserver::botOpponents(backend.assets(), style, BOT_SEED));
    if (gameServer.listen(0) <= 0) return 1;
    // Leaving before the announcement closes the answer pipe, which the waiting constructor sees
    // as a failed start.
    const std::optional<devserver::PlainSpread> plain = devserver::findPlainSpread(backend);
    if (!plain) return 1;
    const rules::Spread plainSpread = *rules::readSpread(plain->document).spread;
    // Port, layout id, document: the constructor reads them in this order, and the port as the
    // same 32-bit type.
    const std::int32_t announced = port;
    if (!writeAll(answers, &announced, sizeof announced) || !writeText(answers, plain->layoutId) ||
        !writeText(answers, plain->document))
        return 1;

    // Both servers run on threads of their own, which leaves this one free to wait for orders.
    std::thread serving([&] { frontDoor.serve(); });
    std::thread gameServing([&] { gameServer.serve(); });
    Order next;
    while (readAll(orders, &next, sizeof next)) {
        if (next.kind == TICK) {
            // The turn comes before the clock moves, so the server acts at the instant the game's
            // frame started from.
            gameServer.poll();
            std::lock_guard lock(backend.mutex());
            clock.advance(next.value);
        } else if (next.kind == PLAN) {
            const LockstepDevServer::BotPlan plan = planOf(next.value);
            // Bots are seated on the game server's thread, under the back end's lock.
            std::lock_guard lock(backend.mutex());
            style = styleFor(designed, plan, plainSpread);
            // A resigning bot follows no script, so any layout suits it; the other two need the
            // spread their moves were worked out on.
            if (plan.end != LockstepDevServer::BotEnd::Resigns) {
                bool handled = false;
                std::string reason;
                backend.gameServerSwitches().apply({{"game_server", {{"layout", plain->layoutId}}}}, handled, reason);
            }
        }
        // Answered only after the work, since the bench takes this byte as proof that the order
        // has taken effect.
        const char done = DONE;
        if (!writeAll(answers, &done, 1)) break;
    }
    // Each server is stopped before its thread is joined, and both joins come before the locals
    // that the threads refer to are destroyed.
    gameServer.stop();
    gameServing.join();
    frontDoor.stop();
    serving.join();
    return 0;
}

}  // namespace

LockstepDevServer::LockstepDevServer(WallClock::Milliseconds epochMs) {
    int orders[2];
    int answers[2];
    if (::pipe(orders) != 0) return;
    if (::pipe(answers) != 0) {
        ::close(orders[0]);
        ::close(orders[1]);
        return;
    }
    // Text still in the stdio buffers would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(orders[1]);
        ::close(answers[0]);
        int status = 1;
        try {
            status = serve(orders[0], answers[1], epochMs);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "soak server: %s\n", error.what());
        }
        // `_exit` skips the flushing and exit handlers that belong to the parent's copied state,
        // so the child's own output is flushed by hand.
        std::fflush(nullptr);
        ::_exit(status);
    }
    ::close(orders[0]);
    ::close(answers[1]);
    // Stored before the fork's result is checked, so that the destructor closes them even when no
    // child came about.
    _orders = orders[1];
    _answers = answers[0];
    if (child < 0) return;
    _child = child;
    std::int32_t port = 0;
    // Blocks until the child has announced itself or exited. The port is set last, so `started`
    // stays false after a partial announcement.
    if (readAll(_answers, &port, sizeof port) && readText(_answers, _plainLayoutId) && readText(_answers, _plainDocument))
        _port = port;
}

// The order pipe must close before the wait, or the child would go on reading and never exit. The
// answer pipe stays open until then, so that a last answer still has a reader.
LockstepDevServer::~LockstepDevServer() {
    // A closed pipe is the server's sign to stop.
    if (_orders >= 0) ::close(_orders);
    if (_child > 0) {
        int status = 0;
        ::waitpid(_child, &status, 0);
    }
    if (_answers >= 0) ::close(_answers);
}

bool LockstepDevServer::order(char kind, std::int64_t value) {
    if (!started()) return false;
    const Order next{kind, value};
    char done = 0;
    return writeAll(_orders, &next, sizeof next) && readAll(_answers, &done, 1) && done == DONE;
}

bool LockstepDevServer::advance(WallClock::Milliseconds milliseconds) { return order(TICK, milliseconds); }

bool LockstepDevServer::planNextBot(BotPlan plan) { return order(PLAN, planCode(plan)); }

}  // namespace rez::bench

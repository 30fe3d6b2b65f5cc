#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "devserver/BotStyle.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::bench {

/// The development server in a process of its own, so that what it keeps does not count as the game's, yet on a
/// virtual clock that moves only when the game's does: a live match has bots that think and deadlines that run
/// out, and a server on the machine's clock would fall behind frames that take no real time, or run ahead of
/// frames that take long. Each frame the server takes its turn at the present instant, then its clock moves on
/// with the game's. The process is forked before anything else starts, so that it carries no threads or files of
/// the game.
class LockstepDevServer {
public:
    /// How the bot that sits down next ends its match.
    enum class BotEnd { Resigns, Wins, GetsStuck };
    struct BotPlan {
        BotEnd end = BotEnd::Resigns;
        devserver::BotStyle::Rematch rematch = devserver::BotStyle::Rematch::Never;
    };

    /// Starts the server, its books in memory and its clock at `epochMs`. `started` tells whether it is up.
    explicit LockstepDevServer(WallClock::Milliseconds epochMs);
    ~LockstepDevServer();
    LockstepDevServer(const LockstepDevServer&) = delete;
    LockstepDevServer& operator=(const LockstepDevServer&) = delete;

    bool started() const { return _child > 0 && _port > 0; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    /// The plain spread that the bots' scripts are made for: its id and document.
    const std::string& plainLayoutId() const { return _plainLayoutId; }
    const std::string& plainDocument() const { return _plainDocument; }

    /// The server's turn at the present instant, then its clock moves on by `milliseconds`. False once the server
    /// has gone.
    bool advance(WallClock::Milliseconds milliseconds);
    /// The bot that sits down next plays as `plan` says; a bot that wins or gets stuck plays the plain spread,
    /// which the server deals for the next match.
    bool planNextBot(BotPlan plan);

private:
    bool order(char kind, std::int64_t value);

    pid_t _child = -1;
    int _orders = -1;
    int _answers = -1;
    int _port = 0;
    std::string _plainLayoutId;
    std::string _plainDocument;
};

}  // namespace rez::bench

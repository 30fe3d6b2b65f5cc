#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/core/Owner.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {
class DisplayObject;
class GameScreenView;
class LiveModelMulti;
class RezavovovMobile;
class WiringContainer;
struct GameApiMessage;
}  // namespace rez

namespace rez::test {

/// Plays the real game as a person would, between its frames: it logs in as a guest, waits in the lobby until
/// told to play, presses PLAY, plays the live match through to its end by touching the cards where they show,
/// and leaves the table for the lobby. It tells what it sees as lines on its report stream (see `DriverMain`)
/// and takes its orders as lines on its command stream.
class MatchDriver final : public FramePump, public Owner {
public:
    struct Options {
        /// The pause after each touch on the table, as a person takes time to look.
        double pace = 0.4;
        /// Where orders come from (a non-blocking read end) and where reports go.
        int commands = 0;
        std::FILE* reports = stdout;
    };

    MatchDriver(RezavovovMobile& game, Options options);

    void poll() override;
    /// Always at work: the loop comes round soon.
    bool busy() const override { return true; }

private:
    enum class Phase { LogIn, Lobby, AwaitPlay, Search, Play, Over, BackInLobby };

    void onGameMessage(const GameApiMessage& message);
    void readCommands();
    void reportCoins(WiringContainer& container);
    void step(WiringContainer& container);
    void play(WiringContainer& container, GameScreenView& table, LiveModelMulti& model);
    /// The next touch of the match: a winning order while the table follows it, else the first card that can be
    /// played, else a draw; none when the player is stuck.
    std::optional<int> nextCard(LiveModelMulti& model);
    void leaveTable(WiringContainer& container);
    /// Opens the coin store from the top bar, and tells when it shows.
    void openStore(WiringContainer& container);

    bool tap(const DisplayObject& object);
    void tapAt(Point point);
    void report(const std::string& line);
    double now() const;
    void enter(Phase phase);

    RezavovovMobile& _game;
    Options _options;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    Phase _phase = Phase::LogIn;
    double _phaseStart = 0;
    double _nextTouch = 0;
    bool _listening = false;
    std::string _commandBuffer;
    bool _playOrdered = false;
    bool _storeOrdered = false;
    bool _storeTapped = false;
    std::optional<int> _coins;
    bool _serverEnded = false;
    /// The winning order found at the start of play, and how far the table has followed it.
    std::vector<int> _plan;
    std::size_t _planned = 0;
    bool _planMade = false;
    int _leaveAttempts = 0;
};

}  // namespace rez::test

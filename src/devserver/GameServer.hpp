#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/GameDesign.hpp"
#include "devserver/SpreadTally.hpp"
#include "engine/core/Owner.hpp"
#include "engine/net/TcpListener.hpp"
#include "engine/net/TcpTraffic.hpp"
#include "engine/net/gameserver/GameServerFrames.hpp"

namespace rez::devserver {

class ApiBackend;
class TournamentBracket;

/// A player that the game server seats without a connection, such as a bot. It hears every frame a client in its
/// seat would be sent and answers with the frames a client sends, through the `ServerPlayerLink` it was given.
class ServerPlayer {
public:
    virtual ~ServerPlayer() = default;
    /// A frame of the server to this player, as it would go to a client ("room_joined", "user_entered", "ext" ...).
    virtual void receive(const nlohmann::json& frame) = 0;
    /// Runs on every pass of the server with its time, for play at a pace of its own.
    virtual void tick(std::int64_t nowMs) = 0;
};

/// How a player of the server's own speaks: frames as a client sends them, such as
/// {"t": "ext", "cmd": "match.offer", "params": {}}. They are handled after the call that sent them returns.
class ServerPlayerLink {
public:
    virtual ~ServerPlayerLink() = default;
    virtual void send(nlohmann::json frame) = 0;
};

/// What a bot's seat is made from.
struct BotSeatInfo {
    std::int64_t player = 0;
    std::string name;
    int locationId = 0;
    ServerPlayerLink& link;
};
/// Makes the player that sits in a bot's seat; without one a bot's seat is taken and nobody speaks from it.
using ServerPlayerFactory = std::function<std::unique_ptr<ServerPlayer>(const BotSeatInfo&)>;

/// The development server's game server: players that matching paired connect over TCP, log in with their token,
/// are seated two to a room, and play the match whose rules are in docs/game-server-protocol.md. The server replays
/// each player's steps on its own copy of the spread, decides the end by its own count, and books the fees and
/// prizes in the back end's books.
///
/// Its pass (`poll`) holds the back end's lock; `serve` runs passes on the calling thread until `stop`.
class GameServer : public Owner {
public:
    /// A frame begun and not ended after this long closes its connection.
    static constexpr std::int64_t FRAME_LIMIT_MS = 10'000;
    /// The least time from the first "match.ready" to the countdown, and from the countdown to the start.
    static constexpr std::int64_t READY_MIN_MS = 3'500;
    static constexpr std::int64_t COUNTDOWN_MS = 4'100;
    /// Gold cards that end a match.
    static constexpr int GOLD_TO_WIN = 4;

    explicit GameServer(ApiBackend& backend);
    ~GameServer() override;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// Listens on 127.0.0.1 at `port` (0: a free one) and tells the back end where; returns the port or -1.
    int listen(int port);
    /// Runs passes until `stop`, waking for what arrives and at least every few milliseconds for the clock.
    void serve();
    /// Ends `serve` and every connection. Safe from any thread.
    void stop();
    /// One pass: what arrived, the clock's deadlines, the test switches and the players of the server's own.
    void poll();

    void setBotFactory(ServerPlayerFactory factory) { _botFactory = std::move(factory); }
    /// What each open connection has carried as far as the passes have taken it, under the client's port: a
    /// caller on the clients' side can tell from it whether anything is still on its way. Safe from any thread.
    std::vector<TcpTraffic> traffic();

private:
    enum class Phase { Seating, Preparing, Countdown, Playing, Ended };
    struct Connection {
        GameServerFrames::Reader reader;
        std::optional<std::int64_t> frameBeganMs;
        int user = 0;
    };
    struct Link;
    struct User {
        int id = 0;
        std::int64_t player = 0;
        /// None for a player of the server's own, and while a player's seat is kept after a drop.
        std::optional<TcpPeerId> peer;
        bool human = false;
        /// What takes the seat up again after a drop, and since when the seat waits; the frames held meanwhile.
        std::string resumeKey;
        std::optional<std::int64_t> detachedMs;
        std::vector<nlohmann::json> held;
        std::unique_ptr<Link> link;
        std::unique_ptr<ServerPlayer> bot;
        int room = 0;
        /// The player of a tournament plays in its bracket, not in a room of the server's.
        bool inTournament = false;
    };
    struct Hall;
    struct Side {
        bool offered = false;
        bool ready = false;
        std::optional<SpreadTally> tally;
    };
    struct Room {
        int id = 0;
        std::uint64_t pairing = 0;
        int locationId = 0;
        std::vector<int> users;
        Phase phase = Phase::Seating;
        std::map<int, Side> sides;
        std::string matchId;
        int matches = 0;
        std::int64_t seatedMs = 0;
        std::int64_t readyMs = 0;
        std::optional<std::int64_t> countdownAtMs;
        std::optional<std::int64_t> startAtMs;
        bool feesCharged = false;
        /// A match of the room has begun: the pairing has done its work.
        bool started = false;
        bool neverEnds = false;
        bool freed = false;
    };

    void onAccepted(const TcpPeerAccepted& accepted);
    void onReceived(const TcpPeerReceived& received);
    void onEnded(const TcpPeerEnded& ended);
    void closeConnection(TcpPeerId peer, const std::string& why);

    void handle(int user, std::optional<TcpPeerId> peer, const nlohmann::json& frame);
    void login(TcpPeerId peer, const nlohmann::json& frame);
    /// A tournament login: admitted only for the player who joined that tournament through the back end.
    void tournamentLogin(TcpPeerId peer, std::int64_t player, const nlohmann::json& frame);
    void resume(TcpPeerId peer, const nlohmann::json& frame);
    /// The player goes: its match ends as a drop, its room hears it left.
    void drop(int user);
    void seat(User& user, std::uint64_t pairing);
    int seatBot(Room& room, std::int64_t player);
    void leave(int user);
    void command(User& user, const std::string& cmd, const nlohmann::json& params);

    void offer(Room& room, int user);
    void prepare(Room& room);
    void ready(Room& room, int user);
    void step(Room& room, int user, const nlohmann::json& params);
    /// Ends the match: `winner` 0 for a tie.
    void end(Room& room, int reason, int winner);
    void deadlines(Room& room, std::int64_t now);
    /// Moves coins of a live match in the books, as a batch of its own that the journal accounts for; once per key.
    void book(std::int64_t player, const std::string& key, const char* type, std::int64_t coins);
    /// What the room's location asks of `player` and pays him, at his level now.
    std::optional<GameDesign::Stake> stakeOf(const Room& room, std::int64_t player);
    void switches();
    void runBots(std::int64_t now);

    void send(int user, const nlohmann::json& frame);
    void sendPeer(TcpPeerId peer, const nlohmann::json& frame);
    void sendRoom(const Room& room, const nlohmann::json& frame, int except = 0);
    void ext(int user, const std::string& cmd, nlohmann::json params, const Room& room);
    nlohmann::json userJson(const User& user) const;
    nlohmann::json roomJson(const Room& room) const;
    int otherOf(const Room& room, int user) const;
    Room* roomOf(int user);
    std::int64_t now() const;

    ApiBackend& _backend;
    TcpListener _listener;
    std::atomic<bool> _stopping{false};
    std::map<TcpPeerId, Connection> _connections;
    std::map<int, User> _users;
    std::map<int, Room> _rooms;
    /// The running tournaments, by the user id of their player.
    std::map<int, std::unique_ptr<Hall>> _halls;
    /// Frames that players of the server's own sent, handled in order within the pass.
    std::deque<std::pair<int, nlohmann::json>> _botFrames;
    ServerPlayerFactory _botFactory;
    int _nextUser = 1;
    int _nextRoom = 1;
    std::uint64_t _nextMatch = 1;
    std::random_device _secrets;
};

}  // namespace rez::devserver

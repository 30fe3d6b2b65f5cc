#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/GameServer.hpp"
#include "devserver/SpreadTally.hpp"
#include "devserver/Tournaments.hpp"
#include "engine/core/Random.hpp"

namespace rez::devserver {

class ApiBackend;

/// Where the frames of a bracket to its player go: the player's connection, or what holds them while it is away.
class BracketOutlet {
public:
    virtual ~BracketOutlet() = default;
    virtual void toPlayer(const nlohmann::json& frame) = 0;
};

/// One tournament on the game server: the player and seven bots in a bracket of seven rooms, four quarter-finals,
/// two semi-finals and the final. The player is joined to all seven rooms, seated in one and a spectator of the
/// others. Its matches are played against a bot of the server's own, with the server's own count deciding as in
/// a one-against-one match; the bots' matches among themselves are played out by the server at a bot's pace, and
/// the player hears their start, their gold cards, their stuck players and their winners. The winner of a room is
/// seated in the next one, quarter-finals 0 and 1 feeding semi-final 4, 2 and 3 feeding 5, the semi-finals
/// feeding the final, the upper feeder in seat 0. The fee was taken once, when the player was seated; the prize is
/// paid only to a player who wins the final.
///
/// It knows no sockets: the game server hands it the player's commands and its passes.
class TournamentBracket {
public:
    static constexpr int ROOMS = 7;
    static constexpr int ENTRANTS = 8;
    /// From the seating to the first "match.ready": the map is up and the profiles are asked for meanwhile.
    static constexpr std::int64_t FIRST_READY_MS = 3'000;
    /// From a room's end to its winner's seat in the next room, so that the map shown after a won round sees him come.
    static constexpr std::int64_t NEXT_SEAT_MS = 2'500;
    /// From a won round to the next "match.ready" at the earliest: the game moves to the next round 3 s after the win.
    static constexpr std::int64_t NEXT_READY_AFTER_WIN_MS = 4'500;
    /// From the moment a later room holds both players to its "match.ready".
    static constexpr std::int64_t LATER_READY_MS = 1'500;
    /// From "match.ready" to "match.countdown": the arrival of the seats on the map (1 s in a quarter-final, 4 s
    /// later) and the layout's download.
    static constexpr std::int64_t FIRST_COUNTDOWN_MS = 3'500;
    static constexpr std::int64_t LATER_COUNTDOWN_MS = 6'000;
    /// How long bots take for each gold card in their own matches, the chance that a bot gets stuck before its
    /// next one, and how long two stuck bots wait for the end, as a game's end-game timer would.
    static constexpr std::int64_t BOT_GOLD_MIN_MS = 4'000;
    static constexpr std::int64_t BOT_GOLD_MAX_MS = 10'000;
    static constexpr double BOT_STUCK_CHANCE = 0.2;
    static constexpr std::int64_t BOTH_STUCK_END_MS = 10'000;

    /// What the game server gives a bracket: the tournament, the player's user, the ids of the seven rooms and of
    /// the bots' users, all new.
    struct Setup {
        Tournaments::Entry entry;
        int playerUser = 0;
        std::array<int, ROOMS> rooms{};
        std::array<int, ENTRANTS - 1> botUsers{};
        std::uint64_t seed = 0;
    };

    TournamentBracket(ApiBackend& backend, const ServerPlayerFactory& bots, BracketOutlet& outlet, Setup setup);
    TournamentBracket(const TournamentBracket&) = delete;
    TournamentBracket& operator=(const TournamentBracket&) = delete;
    ~TournamentBracket();

    /// Seats the eight, joins the player to the seven rooms and takes the fee.
    void start(std::int64_t now);
    /// A match command of the player.
    void command(const std::string& cmd, const nlohmann::json& params, std::int64_t now);
    /// The clock's deadlines, the bots' matches and the bot that plays the player.
    void tick(std::int64_t now);

    const std::string& id() const { return _entry.id; }

private:
    enum class Phase { Seating, Preparing, Countdown, Playing, Ended };
    struct Seat {
        /// Index among the entrants, -1 while the seat is free; the player is entrant 0.
        int entrant = -1;
        bool ready = false;
        std::optional<SpreadTally> tally;
        // A bot's own match: when it takes its gold cards, when it gets stuck, what it has.
        std::deque<std::int64_t> goldAt;
        std::optional<std::int64_t> stuckAt;
        int gold = 0;
        bool stuck = false;
    };
    struct BotLink;
    struct Room {
        int id = 0;
        int pos = 0;
        std::array<Seat, 2> seats;
        Phase phase = Phase::Seating;
        std::string layout;
        std::string matchId;
        std::optional<std::int64_t> fullMs;
        std::int64_t notBeforeMs = 0;
        std::optional<std::int64_t> readyAtMs;
        std::optional<std::int64_t> countdownAtMs;
        std::optional<std::int64_t> startAtMs;
        bool neverStarts = false;
        bool neverEnds = false;
        /// The bot that plays the player here, from the room's "match.ready" on.
        std::unique_ptr<BotLink> botLink;
        std::unique_ptr<ServerPlayer> bot;
    };
    struct Entrant {
        std::int64_t player = 0;
        int user = 0;
        std::string name;
    };
    struct Advance {
        std::int64_t atMs = 0;
        int entrant = 0;
        int pos = 0;
        int seat = 0;
    };

    bool hasPlayer(const Room& room) const { return seatOf(room, 0) >= 0; }
    static int seatOf(const Room& room, int entrant);
    /// The room in which the player plays now: the latest that seats him.
    Room* playersRoom();

    void deadlines(Room& room, std::int64_t now);
    void prepare(Room& room, std::int64_t now);
    void begin(Room& room);
    void planBotMatch(Room& room, std::int64_t now);
    void playBotMatch(Room& room, std::int64_t now);
    void fromBot(Room& room, const nlohmann::json& frame, std::int64_t now);
    void step(Room& room, int seat, const nlohmann::json& params);
    /// Ends the player's match by the server's own count; equal counts go to the bot.
    void endByCount(Room& room, int reason);
    void end(Room& room, int reason, int winnerSeat, bool tie);
    void seatAdvance(const Advance& advance, std::int64_t now);
    void book(const std::string& key, const char* type, std::int64_t coins, std::int64_t now);

    void toBot(Room& room, const nlohmann::json& frame);
    void ext(Room& room, const std::string& cmd, const nlohmann::json& params, bool toPlayer, bool toBot);
    nlohmann::json userJson(int entrant) const;
    nlohmann::json roomJson(const Room& room) const;

    ApiBackend& _backend;
    const ServerPlayerFactory& _bots;
    BracketOutlet& _outlet;
    Tournaments::Entry _entry;
    std::array<Entrant, ENTRANTS> _entrants;
    std::array<Room, ROOMS> _rooms;
    std::vector<Advance> _advances;
    /// Frames of the bots that play the player, by the room's position; handled in the pass after they were sent.
    std::deque<std::pair<int, nlohmann::json>> _botFrames;
    Random _random;
    std::uint64_t _nextMatch = 1;
};

}  // namespace rez::devserver

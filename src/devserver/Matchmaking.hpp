#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/ApiReply.hpp"
#include "devserver/Books.hpp"
#include "devserver/EventQueue.hpp"
#include "devserver/GameDesign.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

/// The back end's matching: players who ask for an opponent at a location wait there until another one comes, or
/// until they have waited long enough to be given a bot. Each pairing names the game-server host and gives each
/// human a token for its login there, good once.
class Matchmaking {
public:
    struct Seat {
        std::int64_t player = 0;
        /// The matching id this player was given; empty for a bot.
        std::string matchingId;
        bool bot = false;
        /// The matching was ended ("fnm") before the game server saw the player.
        bool finished = false;
    };
    struct Pairing {
        std::uint64_t id = 0;
        int locationId = 0;
        /// The spread of the pairing's first match.
        std::string layoutId;
        std::array<Seat, 2> seats;
    };

    Matchmaking(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock);

    /// "stm" {loc}: the player waits at the location under a new matching id (a repeat replaces the last one).
    ApiReply start(std::int64_t player, const nlohmann::json& data);
    /// "fnm" {mid}: the matching ends; ids that are unknown or already ended are accepted.
    ApiReply finish(std::int64_t player, const nlohmann::json& data);
    /// "grb": the user id of one of the bots.
    ApiReply randomBot();
    /// Pairs the players waiting at one location, then gives a bot to each who has waited longer than the design
    /// allows. Runs before every call, so that a pairing is told on the replies after the one that asked.
    void tick();

    /// The pairing that `token` was issued for, when it is that player's and not yet used; it is used up then.
    std::optional<std::uint64_t> redeem(std::int64_t player, const std::string& token);
    const Pairing* pairing(std::uint64_t id) const;
    /// Tells a player that its pairing fell through ("matching_finished"), so that its game lets it go.
    void fallThrough(std::uint64_t pairing, std::int64_t player);
    bool isBot(std::int64_t player) const;
    /// The bot's name, when the player is one.
    const GameDesign::Bot* bot(std::int64_t player) const;
    /// A spread of the pool, picked at random.
    std::string randomLayout();
    /// The bots' player ids, in the order of the design's list.
    const std::vector<std::int64_t>& botPlayers();

private:
    struct Waiting {
        std::int64_t player = 0;
        int locationId = 0;
        std::string matchingId;
        std::int64_t sinceMs = 0;
    };
    struct Ticket {
        std::int64_t player = 0;
        std::uint64_t pairing = 0;
    };

    void pair(const Waiting& first, const Seat& second);
    void ensureBots();
    /// A bot for the player, another than the last one it met: a player who asks for a new opponent gets one.
    std::int64_t botFor(std::int64_t player);
    std::string randomText();

    Books& _books;
    const GameDesign& _design;
    EventQueue& _events;
    const WallClock& _clock;
    std::vector<Waiting> _waiting;
    std::map<std::uint64_t, Pairing> _pairings;
    std::map<std::string, Ticket> _tickets;
    /// The bots' player ids, in the order of the design's list.
    std::vector<std::int64_t> _bots;
    /// The bot each player was last given.
    std::map<std::int64_t, std::int64_t> _lastBots;
    std::uint64_t _nextPairing = 1;
    /// Tokens and matching ids come from the system's source, which their earlier values do not give away.
    std::random_device _secrets;
    /// Picks of layouts and bots need no secrecy.
    std::mt19937_64 _randomness{std::random_device{}()};
};

}  // namespace rez::devserver

#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "devserver/ApiReply.hpp"
#include "devserver/Books.hpp"
#include "devserver/GameDesign.hpp"

namespace rez::devserver {

class Matchmaking;

/// The back end's side of the tournaments: "jt" enters a player in a new tournament of eight at a tournament
/// location and names the game-server host; the game server admits to that tournament only the player who joined it.
class Tournaments {
public:
    /// The seven others of a tournament are bots.
    static constexpr std::size_t BOTS_PER_TOURNAMENT = 7;

    /// A tournament that a player joined and has not yet logged in to.
    struct Entry {
        std::string id;
        std::int64_t player = 0;
        int locationId = 0;
        /// What the location asked and paid when the player joined, at the player's level then.
        GameDesign::Stake stake;
    };

    Tournaments(Books& books, const GameDesign& design, Matchmaking& matchmaking);

    /// "jt" {loc}: d {tid, host}. Refused for a location that is no tournament or not open to the player yet, and
    /// for a wallet that cannot pay the fee; the fee itself is taken when the player is seated.
    ApiReply join(std::int64_t player, const nlohmann::json& data);
    /// The tournament `id` when `player` joined it and has not logged in to it yet; it is used up then.
    std::optional<Entry> admit(std::int64_t player, const std::string& id);

private:
    std::string randomId();

    Books& _books;
    const GameDesign& _design;
    Matchmaking& _matchmaking;
    std::map<std::string, Entry> _entries;
    /// Tournament ids come from the system's source: knowing one says nothing of the next.
    std::random_device _secrets;
};

}  // namespace rez::devserver

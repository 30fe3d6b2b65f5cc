/*
 * Turns a join request into an entry that can be used once: join checks the request against the
 * design and the player's books, then stores the entry under a random id, and admit later hands it
 * over and forgets it. No coins move here; the wallet is only compared with the fee.
 */
#include "devserver/Tournaments.hpp"

#include <fmt/format.h>

#include "devserver/Matchmaking.hpp"

namespace rez::devserver {

namespace {

constexpr int RANDOM_WORDS = 4;

}  // namespace

Tournaments::Tournaments(Books& books, const GameDesign& design, Matchmaking& matchmaking)
    : _books(books), _design(design), _matchmaking(matchmaking) {}

std::string Tournaments::randomId() {
    std::string text;
    // Each word is padded to eight hex digits, so an id always has 32 characters.
    for (int word = 0; word < RANDOM_WORDS; ++word) text += fmt::format("{:08x}", _secrets());
    return text;
}

ApiReply Tournaments::join(std::int64_t player, const nlohmann::json& data) {
    const nlohmann::json location = data.is_object() ? data.value("loc", nlohmann::json()) : nlohmann::json();
    if (!location.is_number_integer()) return ApiReply::error(400, "\"jt\" needs the location id \"loc\"");
    const int locationId = location.get<int>();
    const int level = _design.levelFor(_books.player(player).xp).level;
    const std::optional<GameDesign::Stake> stake = _design.tournamentStake(locationId, level);
    if (!stake) return ApiReply::error(400, "the location holds no tournaments");
    // A location without an opening level counts as open from level 1.
    if (_design.openingLevel(locationId).value_or(1) > level) return ApiReply::error(403, "the location is not open yet");
    if (_books.coins(player) < stake->fee) return ApiReply::error(403, "the wallet cannot pay the entrance fee");
    if (_matchmaking.botPlayers().size() < BOTS_PER_TOURNAMENT)
        return ApiReply::error(503, "the design names too few bots to fill a tournament");
    Entry entry{randomId(), player, locationId, *stake};
    // The id is copied first because the entry, with its own id, is moved into the map on the next
    // line.
    const std::string id = entry.id;
    _entries.emplace(id, std::move(entry));
    return ApiReply::ok({{"tid", id}, {"host", _design.matching().hostId}});
}

std::optional<Tournaments::Entry> Tournaments::admit(std::int64_t player, const std::string& id) {
    const auto found = _entries.find(id);
    // A wrong player gets nothing and leaves the entry in place, so the one who joined can still
    // be admitted.
    if (found == _entries.end() || found->second.player != player) return std::nullopt;
    Entry entry = std::move(found->second);
    _entries.erase(found);
    return entry;
}

}  // namespace rez::devserver

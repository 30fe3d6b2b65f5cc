/*
 * Brings players who ask for an opponent together in twos, or seats a bot opposite one who has
 * waited long enough. start() adds a wait; a later tick() takes waits out of the list, and pair()
 * stores the pairing, issues login tokens and queues the news for the human seats. redeem() turns
 * a token into a pairing id, which pairing() and fallThrough() look up. finish() can end a
 * matching while it still waits or once it is paired. Waits, pairings and tickets are held in
 * memory here, while the bots are also players in the books.
 */
#include "devserver/Matchmaking.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr int RANDOM_WORDS = 4;
constexpr const char* BOT_TOKEN_PREFIX = "bot:";

}  // namespace

Matchmaking::Matchmaking(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock)
    : _books(books), _design(design), _events(events), _clock(clock) {}

std::string Matchmaking::randomText() {
    std::string text;
    // Zero padding keeps each 32-bit word at eight digits, so the text has 32 characters whatever
    // the values: 0x1f becomes "0000001f".
    for (int word = 0; word < RANDOM_WORDS; ++word) text += fmt::format("{:08x}", _secrets());
    return text;
}

std::string Matchmaking::randomLayout() {
    const auto& pool = _design.spreadPool();
    // The pool's size is the divisor, so the design must offer at least one spread.
    return pool[static_cast<std::size_t>(_randomness() % pool.size())];
}

void Matchmaking::ensureBots() {
    if (!_bots.empty()) return;
    // Bots are players of the books, so that user records and wallets serve them as everyone else; their tokens
    // name them, so each run finds the same ones.
    for (std::size_t index = 0; index < _design.matching().bots.size(); ++index) {
        const std::string token = BOT_TOKEN_PREFIX + std::to_string(index);
        const std::optional<std::int64_t> known = _books.playerByToken(token);
        // Known or new, the ids are pushed in the order of the design's list, because bot() uses a
        // position in _bots as the index into that list. The first entry has the token "bot:0".
        _bots.push_back(known ? *known : _books.createPlayer(token, _design.startingCoins(), _clock.epochMs()));
    }
}

const std::vector<std::int64_t>& Matchmaking::botPlayers() {
    ensureBots();
    return _bots;
}

bool Matchmaking::isBot(std::int64_t player) const { return bot(player) != nullptr; }

// Finds bots only after ensureBots() has filled _bots; until then a bot's id gives null, just as a
// human's does.
const GameDesign::Bot* Matchmaking::bot(std::int64_t player) const {
    const auto found = std::find(_bots.begin(), _bots.end(), player);
    if (found == _bots.end()) return nullptr;
    return &_design.matching().bots[static_cast<std::size_t>(found - _bots.begin())];
}

ApiReply Matchmaking::start(std::int64_t player, const nlohmann::json& data) {
    // value() throws on anything but an object, hence the check first; a missing "loc" becomes
    // null and is refused below.
    const nlohmann::json location = data.is_object() ? data.value("loc", nlohmann::json()) : nlohmann::json();
    if (!location.is_number_integer()) return ApiReply::error(400, "\"stm\" needs the location id \"loc\"");
    const int locationId = location.get<int>();
    if (!_design.stake(locationId)) return ApiReply::error(400, "the location has no one-against-one matches");
    // A repeat after the game gave up waiting replaces the earlier wait.
    _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(), [player](const Waiting& w) { return w.player == player; }),
                   _waiting.end());
    // The pairing is made at the next call, so that the news rides on a later reply than this one, as the game expects.
    const Waiting waiting{player, locationId, randomText(), _clock.epochMs()};
    // With the earlier wait erased above, a player has at most one entry here, so tick() cannot
    // pair a player with itself.
    _waiting.push_back(waiting);
    return ApiReply::ok({{"mid", waiting.matchingId}});
}

void Matchmaking::tick() {
    // Players who wait at the same location are paired in the order they came.
    for (std::size_t first = 0; first < _waiting.size();) {
        const int location = _waiting[first].locationId;
        // The search begins behind `first`, since an earlier entry at this location would already
        // have been paired with it.
        const auto partner = std::find_if(_waiting.begin() + static_cast<std::ptrdiff_t>(first) + 1, _waiting.end(),
                                          [location](const Waiting& w) { return w.locationId == location; });
        if (partner == _waiting.end()) {
            ++first;
            continue;
        }
        // Copies, because the erasures below invalidate the iterator and shift the entries.
        const Waiting a = _waiting[first];
        const Waiting b = *partner;
        // The partner lies further back, so erasing it first leaves the index `first` correct.
        // With waits at locations 1, 2, 1 the outer two go and the 2 moves to index 0; `first`
        // therefore stays put to look at it next.
        _waiting.erase(partner);
        _waiting.erase(_waiting.begin() + static_cast<std::ptrdiff_t>(first));
        pair(a, Seat{b.player, b.matchingId, false, false});
    }
    const std::int64_t now = _clock.epochMs();
    // Collected as copies first, since the loop that hands out bots erases from _waiting.
    std::vector<Waiting> due;
    for (const Waiting& waiting : _waiting) {
        // The limit itself counts as due: with a wait begun at 1000 and a limit of 5000, a bot
        // comes from 6000 on.
        if (now - waiting.sinceMs >= _design.matching().botAfterMs) due.push_back(waiting);
    }
    if (due.empty()) return;
    ensureBots();
    for (const Waiting& waiting : due) {
        _waiting.erase(
            std::remove_if(_waiting.begin(), _waiting.end(), [&](const Waiting& w) { return w.player == waiting.player; }),
            _waiting.end());
        pair(waiting, Seat{botFor(waiting.player), {}, true, false});
    }
}

std::int64_t Matchmaking::botFor(std::int64_t player) {
    const auto last = _lastBots.find(player);
    std::vector<std::int64_t> others;
    for (const std::int64_t bot : _bots) {
        if (last == _lastBots.end() || bot != last->second) others.push_back(bot);
    }
    // With a single bot in the design, `others` is empty after the first meeting, and the same bot
    // is given again. With bots 7, 8, 9 and 8 met last, the pick is between 7 and 9.
    const std::vector<std::int64_t>& pool = others.empty() ? _bots : others;
    const std::int64_t bot = pool[static_cast<std::size_t>(_randomness() % pool.size())];
    _lastBots[player] = bot;
    return bot;
}

// `first` is a human's wait, while `second` may be a human or a bot. A bot seat gets neither
// ticket nor event, so its empty matching id is not sent out.
void Matchmaking::pair(const Waiting& first, const Seat& second) {
    Pairing pairing;
    pairing.id = _nextPairing++;
    pairing.locationId = first.locationId;
    pairing.layoutId = randomLayout();
    pairing.seats = {Seat{first.player, first.matchingId, false, false}, second};
    const auto& matching = _design.matching();
    for (std::size_t index = 0; index < pairing.seats.size(); ++index) {
        const Seat& seat = pairing.seats[index];
        if (seat.bot) continue;
        // With two seats, 1 - index is the opposite one: 0 gives 1 and 1 gives 0.
        const Seat& other = pairing.seats[1 - index];
        const std::string token = randomText();
        // The ticket binds the token to this player and pairing; redeem() checks the player before
        // it accepts the token.
        _tickets[token] = Ticket{seat.player, pairing.id};
        _events.push(seat.player,
                     {{"t", "matching_found"},
                      {"d",
                       {{"opp", std::to_string(other.player)},
                        {"mid", seat.matchingId},
                        {"host", {{"host_id", std::to_string(matching.hostId)}, {"zone", matching.zone}, {"token", token}}}}}});
    }
    _pairings.emplace(pairing.id, std::move(pairing));
}

ApiReply Matchmaking::finish(std::int64_t player, const nlohmann::json& data) {
    const nlohmann::json mid = data.is_object() ? data.value("mid", nlohmann::json()) : nlohmann::json();
    if (!mid.is_string()) return ApiReply::error(400, "\"fnm\" needs the matching id \"mid\"");
    const std::string id = mid.get<std::string>();
    _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(),
                                  [&](const Waiting& w) { return w.player == player && w.matchingId == id; }),
                   _waiting.end());
    for (auto& entry : _pairings) {
        // Copied under its own name because the lambda below has a parameter that hides this
        // `entry`.
        const std::uint64_t pairingId = entry.first;
        for (Seat& seat : entry.second.seats) {
            if (seat.bot || seat.player != player || seat.matchingId != id) continue;
            // The seat is only marked: the pairing stays stored, and the opponent's seat and
            // ticket are left as they are.
            seat.finished = true;
            // The player's token goes with the matching, so it can no longer take its seat.
            std::erase_if(_tickets,
                          [&](const auto& entry) { return entry.second.player == player && entry.second.pairing == pairingId; });
        }
    }
    return ApiReply::ok(nlohmann::json::object());
}

ApiReply Matchmaking::randomBot() {
    ensureBots();
    return ApiReply::ok(std::to_string(_bots[static_cast<std::size_t>(_randomness() % _bots.size())]));
}

std::optional<std::uint64_t> Matchmaking::redeem(std::int64_t player, const std::string& token) {
    const auto found = _tickets.find(token);
    // A token shown by the wrong player is refused but not used up, so its owner can still redeem
    // it.
    if (found == _tickets.end() || found->second.player != player) return std::nullopt;
    const std::uint64_t pairing = found->second.pairing;
    _tickets.erase(found);
    return pairing;
}

// The pointer stays valid while further pairings are added, because a map does not move its
// entries.
const Matchmaking::Pairing* Matchmaking::pairing(std::uint64_t id) const {
    const auto found = _pairings.find(id);
    return found != _pairings.end() ? &found->second : nullptr;
}

void Matchmaking::fallThrough(std::uint64_t pairingId, std::int64_t player) {
    const Pairing* found = pairing(pairingId);
    if (found == nullptr) return;
    for (const Seat& seat : found->seats) {
        // A player with no seat in this pairing is told nothing, and neither is a bot.
        if (seat.player == player && !seat.bot)
            _events.push(player, {{"t", "matching_finished"}, {"d", {{"mid", seat.matchingId}}}});
    }
}

}  // namespace rez::devserver

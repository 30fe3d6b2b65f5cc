/*
 * Runs a knockout of seven rooms for one player and bots, moved on by regular ticks. Each room
 * passes through seating, preparing, countdown, playing and ended; a winner is queued as an
 * advance and seated in the next room by a later tick. The room with the player hosts a live bot
 * and counts gold by replaying both sides' steps, while rooms of two bots follow times drawn in
 * advance. Bot frames are queued and handled at the end of a tick. The fee is booked at the start,
 * and the prize if the player wins the final.
 */
#include "devserver/TournamentBracket.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "devserver/ApiBackend.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::devserver {

namespace {

constexpr const char* LOG_SOURCE = "tournament";
constexpr const char* USER_PREFIX = "user-";
constexpr const char* MISSING_LAYOUT = "000000000000000000000000";
constexpr int GOLD_TO_WIN = 4;
constexpr int QUARTER_FINALS = 4;
constexpr int FINAL = 6;
constexpr int REASON_NORMAL = 1;
constexpr int REASON_RESIGNED = 2;

bool isQuarterFinal(int pos) { return pos < QUARTER_FINALS; }
/// Quarter-finals 0 and 1 feed 4, 2 and 3 feed 5, the semi-finals feed the final; the upper feeder takes seat 0.
int nextPos(int pos) { return isQuarterFinal(pos) ? QUARTER_FINALS + pos / 2 : FINAL; }
// Quarter-final 3 leads to room 5, seat 1, and semi-final 5 to seat 1 of the final. Neither
// function has a meaning for the final itself, which end() leaves before asking.
int nextSeat(int pos) { return isQuarterFinal(pos) ? pos % 2 : pos - QUARTER_FINALS; }

}  // namespace

// What a bot sends is only queued under its room's position. A bot may send while the bracket is
// still in the middle of a tick or of a frame to it, and the queue keeps that from changing a room
// halfway through.
struct TournamentBracket::BotLink final : ServerPlayerLink {
    BotLink(TournamentBracket& bracket, int pos) : bracket(bracket), pos(pos) {}
    void send(nlohmann::json frame) override { bracket._botFrames.emplace_back(pos, std::move(frame)); }
    TournamentBracket& bracket;
    int pos;
};

TournamentBracket::TournamentBracket(ApiBackend& backend, const ServerPlayerFactory& bots, BracketOutlet& outlet, Setup setup)
    : _backend(backend), _bots(bots), _outlet(outlet), _entry(std::move(setup.entry)), _random(setup.seed) {
    // Entrant 0 is the player throughout this class; comparisons with 0 elsewhere rest on it.
    _entrants[0] = {_entry.player, setup.playerUser, {}};
    std::vector<std::int64_t> others = _backend.matchmaking().botPlayers();
    // Shuffles the bots by swapping each place, from the last down, with a random one at or below
    // it. The loop after it takes the first ENTRANTS - 1, so the list must hold at least that
    // many.
    for (std::size_t i = others.size(); i > 1; --i)
        std::swap(others[i - 1], others[static_cast<std::size_t>(_random.between(0, static_cast<std::int64_t>(i) - 1))]);
    for (int i = 1; i < ENTRANTS; ++i) {
        const std::int64_t player = others[static_cast<std::size_t>(i - 1)];
        const GameDesign::Bot* design = _backend.matchmaking().bot(player);
        _entrants[static_cast<std::size_t>(i)] = {player, setup.botUsers[static_cast<std::size_t>(i - 1)],
                                                  design != nullptr ? design->name : std::string()};
    }
    for (int pos = 0; pos < ROOMS; ++pos) {
        Room& room = _rooms[static_cast<std::size_t>(pos)];
        room.id = setup.rooms[static_cast<std::size_t>(pos)];
        room.pos = pos;
        // A provisional choice for every room; the player's room may get another one when it is
        // prepared.
        room.layout = _backend.matchmaking().randomLayout();
    }
}

TournamentBracket::~TournamentBracket() = default;

int TournamentBracket::seatOf(const Room& room, int entrant) {
    for (int seat = 0; seat < 2; ++seat) {
        if (room.seats[static_cast<std::size_t>(seat)].entrant == entrant) return seat;
    }
    return -1;
}

// Searches from the final down because a winner also stays seated in the rooms he has left. After
// winning quarter-final 2 the player sits in rooms 2 and 5, and 5 is found. After a defeat this
// stays the ended room, whose phase makes commands without effect.
TournamentBracket::Room* TournamentBracket::playersRoom() {
    for (int pos = ROOMS - 1; pos >= 0; --pos) {
        if (hasPlayer(_rooms[static_cast<std::size_t>(pos)])) return &_rooms[static_cast<std::size_t>(pos)];
    }
    return nullptr;
}

// --- the start ---------------------------------------------------------------------------------------------------

void TournamentBracket::start(std::int64_t now) {
    // The player sits anywhere among the quarter-finals, the bots in the other seats.
    const auto playerSlot = static_cast<int>(_random.between(0, 2 * QUARTER_FINALS - 1));
    int bot = 1;
    for (int slot = 0; slot < 2 * QUARTER_FINALS; ++slot) {
        // Two slots make a room: slot 5 is room 2, seat 1. The bots can fill the slots in order,
        // as they are already shuffled.
        Seat& seat = _rooms[static_cast<std::size_t>(slot / 2)].seats[static_cast<std::size_t>(slot % 2)];
        seat.entrant = slot == playerSlot ? 0 : bot++;
    }
    // Only the quarter-finals are full from the start; the later rooms get this time when their
    // second winner sits down.
    for (int pos = 0; pos < QUARTER_FINALS; ++pos) _rooms[static_cast<std::size_t>(pos)].fullMs = now;
    book(_entry.id + ":fee", "entrance_fee", -_entry.stake.fee, now);
    EngineLog::info(LOG_SOURCE, "tournament {} of player {} at location {} begins", _entry.id, _entry.player, _entry.locationId);
    // The seats are in the rooms' variables before the player hears of the rooms: the game reads them on the join.
    for (const Room& room : _rooms) _outlet.toPlayer({{"t", "room_joined"}, {"room", roomJson(room)}});
}

// --- the player's commands ---------------------------------------------------------------------------------------

void TournamentBracket::command(const std::string& cmd, const nlohmann::json& params, std::int64_t now) {
    (void)now;
    Room* room = playersRoom();
    if (room == nullptr) return;
    const int seat = seatOf(*room, 0);
    if (cmd == "match.ready") {
        if (room->phase == Phase::Preparing || room->phase == Phase::Countdown)
            room->seats[static_cast<std::size_t>(seat)].ready = true;
    } else if (cmd == "match.step") {
        // Steps are already taken during the countdown, since the phase changes only on a tick.
        if (room->phase == Phase::Countdown || room->phase == Phase::Playing) step(*room, seat, params);
    } else if (cmd == "match.end") {
        // The game's own word on the winner is not taken: the server's counts decide.
        if (room->phase == Phase::Playing) endByCount(*room, REASON_NORMAL);
    } else if (cmd == "match.resign") {
        // A tournament match cannot be called off: a resignation gives it to the bot.
        if (room->phase == Phase::Playing || room->phase == Phase::Countdown) end(*room, REASON_RESIGNED, 1 - seat, false);
    } else if (cmd != "match.ping" && cmd != "match.offer") {
        EngineLog::warn(LOG_SOURCE, "unknown command \"{}\" is ignored", cmd);
    }
}

void TournamentBracket::step(Room& room, int seat, const nlohmann::json& params) {
    const bool fromPlayer = room.seats[static_cast<std::size_t>(seat)].entrant == 0;
    // The step is passed on to the other side before it is counted, so the opponent sees it even
    // if the tally refuses it.
    ext(room, "match.step", params, !fromPlayer, fromPlayer);
    const auto cardId = params.find("cardId");
    Seat& side = room.seats[static_cast<std::size_t>(seat)];
    // Params that are not an object have no "cardId" either and end here. Without a tally, because
    // no spread could be read, steps are relayed but never decide the match.
    if (cardId == params.end() || !cardId->is_number_integer() || !side.tally) return;
    const nlohmann::json streak = params.value("streakNum", nlohmann::json(0));
    // A missing streak reads as 0, which the tally takes for a draw when the card is -1.
    side.tally->step(cardId->get<int>(), streak.is_number_integer() ? streak.get<int>() : 0);
    // The second test ends matches on layouts with fewer gold cards than are needed to win: with
    // three in the spread, the third one decides.
    if (side.tally->gold() >= GOLD_TO_WIN || side.tally->complete()) endByCount(room, REASON_NORMAL);
}

void TournamentBracket::fromBot(Room& room, const nlohmann::json& frame, std::int64_t now) {
    (void)now;
    if (frame.value("t", "") != "ext") return;  // a bot that would leave after its match stays: the bracket holds it
    // Only rooms with the player have a live bot, so the bot's seat is the one the player does not
    // hold.
    const int seat = 1 - seatOf(room, 0);
    const std::string cmd = frame.value("cmd", "");
    const nlohmann::json params = frame.value("params", nlohmann::json::object());
    if (cmd == "match.ready") {
        if (room.phase == Phase::Preparing || room.phase == Phase::Countdown)
            room.seats[static_cast<std::size_t>(seat)].ready = true;
    } else if (cmd == "match.step") {
        if (room.phase == Phase::Countdown || room.phase == Phase::Playing)
            step(room, seat, params.is_object() ? params : nlohmann::json::object());
    } else if (cmd == "match.end") {
        if (room.phase == Phase::Playing) endByCount(room, REASON_NORMAL);
    } else if (cmd == "match.resign") {
        if (room.phase == Phase::Playing) end(room, REASON_RESIGNED, 1 - seat, false);
    }
}

// --- the clock ---------------------------------------------------------------------------------------------------

void TournamentBracket::tick(std::int64_t now) {
    // Due advances leave the list before any of them is seated. They are seated ahead of the
    // deadlines, so a room that fills now gets its ready time within the same tick.
    std::vector<Advance> due;
    std::erase_if(_advances, [&](const Advance& advance) {
        if (advance.atMs > now) return false;
        due.push_back(advance);
        return true;
    });
    for (const Advance& advance : due) seatAdvance(advance, now);
    for (Room& room : _rooms) deadlines(room, now);
    for (Room& room : _rooms) {
        if (room.bot) room.bot->tick(now);
    }
    while (!_botFrames.empty()) {
        // The frame is moved out and removed first, because handling it can make a bot answer and
        // append to this queue. The loop runs on until those answers are handled too.
        auto [pos, frame] = std::move(_botFrames.front());
        _botFrames.pop_front();
        fromBot(_rooms[static_cast<std::size_t>(pos)], frame, now);
    }
}

// Moves a room on by at most one phase per call. Rooms without the player go by the clock alone;
// the player's room also waits for both sides to be ready and then ends by steps or commands, not
// by time.
void TournamentBracket::deadlines(Room& room, std::int64_t now) {
    switch (room.phase) {
        case Phase::Seating:
            if (!room.fullMs) return;
            if (!room.readyAtMs) {
                const std::int64_t after = isQuarterFinal(room.pos) ? FIRST_READY_MS : LATER_READY_MS;
                // Fixed once, as the later of the two times: a room full at 10,000 with a wait of
                // 2,000 but not allowed before 15,000 is ready at 15,000. For the player the lower
                // bound is already set, since end() writes it before he is seated here.
                room.readyAtMs = std::max(*room.fullMs + after, room.notBeforeMs);
            }
            if (now >= *room.readyAtMs) prepare(room, now);
            return;
        case Phase::Preparing:
            if (room.countdownAtMs && now >= *room.countdownAtMs) {
                room.phase = Phase::Countdown;
                if (hasPlayer(room)) {
                    room.neverStarts = _backend.gameServerSwitches().take(GameServerSwitches::Fault::NeverStart);
                    ext(room, "match.countdown", nlohmann::json::object(), true, true);
                }
            }
            return;
        case Phase::Countdown: {
            if (!hasPlayer(room)) {
                // The bots' start time was planned in prepare(); the gold times are drawn from the
                // moment the match really begins.
                if (room.startAtMs && now >= *room.startAtMs) {
                    begin(room);
                    planBotMatch(room, now);
                }
                return;
            }
            // The player's game says it is ready only once its countdown has begun, so the start waits for it.
            const bool bothReady = room.seats[0].ready && room.seats[1].ready;
            // Both conditions are needed: an early "ready" does not shorten the countdown, and a
            // late one delays the start. The test switch leaves the room in this phase.
            if (!room.neverStarts && bothReady && now >= *room.countdownAtMs + GameServer::COUNTDOWN_MS) begin(room);
            return;
        }
        case Phase::Playing:
            if (!hasPlayer(room)) playBotMatch(room, now);
            return;
        case Phase::Ended: return;
    }
}

void TournamentBracket::prepare(Room& room, std::int64_t now) {
    room.phase = Phase::Preparing;
    // The running number keeps ids apart even when a room's id and the time are the same.
    room.matchId = fmt::format("{}-{}-{}", room.id, _nextMatch++, now);
    const std::int64_t countdownAfter = isQuarterFinal(room.pos) ? FIRST_COUNTDOWN_MS : LATER_COUNTDOWN_MS;
    room.countdownAtMs = now + countdownAfter;
    // A room of two bots needs only its times: no layout is read, no tally kept and no live bot
    // seated.
    if (!hasPlayer(room)) {
        room.startAtMs = *room.countdownAtMs + GameServer::COUNTDOWN_MS;
        return;
    }
    GameServerSwitches& switches = _backend.gameServerSwitches();
    if (std::optional<std::string> named = switches.takeLayout()) room.layout = std::move(*named);
    // Applied after the named layout, so with both set this one wins.
    if (switches.take(GameServerSwitches::Fault::BadLayout)) room.layout = MISSING_LAYOUT;
    room.neverEnds = switches.take(GameServerSwitches::Fault::NeverEnd);
    std::optional<rules::Spread> spread;
    if (const std::optional<std::string> document = _backend.assets().spreadDocument(room.layout)) {
        rules::SpreadReading reading = rules::readSpread(*document);
        if (reading) spread = std::move(reading.spread);
    }
    if (!spread) EngineLog::warn(LOG_SOURCE, "room {}: no spread \"{}\" to count on", room.id, room.layout);
    for (Seat& seat : room.seats) {
        // Readiness starts afresh, so that only an answer to this match's "match.ready" counts.
        // Each seat gets a tally of its own, as both sides play the same spread separately.
        seat.ready = false;
        seat.tally.reset();
        if (spread) seat.tally.emplace(*spread);
    }
    // The bot that plays the player sits down now, so that it plays as bots are told to play at this moment.
    const int botSeat = 1 - seatOf(room, 0);
    const Entrant& opponent = _entrants[static_cast<std::size_t>(room.seats[static_cast<std::size_t>(botSeat)].entrant)];
    // The link must exist before the bot, which is given a reference to it. If no bot factory is
    // set, the seat has no live bot and frames to it are dropped.
    room.botLink = std::make_unique<BotLink>(*this, room.pos);
    if (_bots) room.bot = _bots(BotSeatInfo{opponent.player, opponent.name, _entry.locationId, *room.botLink});
    toBot(room, {{"t", "room_joined"}, {"room", roomJson(room)}});
    // The layout is a variable of the room, which the game reads when "match.ready" comes.
    _outlet.toPlayer({{"t", "room_vars"}, {"room", roomJson(room)}});
    // Sent to the bot after its "room_joined", so it knows its room before it is asked to be
    // ready.
    ext(room, "match.ready", {{"id", room.matchId}}, true, true);
}

void TournamentBracket::begin(Room& room) {
    room.phase = Phase::Playing;
    ext(room, "match.start", nlohmann::json::object(), true, true);
}

// --- the bots' own matches ---------------------------------------------------------------------------------------

void TournamentBracket::planBotMatch(Room& room, std::int64_t now) {
    // Draws each seat's whole match ahead. The gaps add up: with 5 s, 7 s and then a stuck draw
    // after 6 s, gold falls at 5 s and 12 s and the bot is stuck at 18 s. A seat thus has either
    // enough gold times to win or a time at which it gets stuck.
    for (Seat& seat : room.seats) {
        std::int64_t at = now;
        for (int gold = 0; gold < GOLD_TO_WIN; ++gold) {
            at += _random.between(BOT_GOLD_MIN_MS, BOT_GOLD_MAX_MS);
            if (_random.unit() < BOT_STUCK_CHANCE) {
                seat.stuckAt = at;
                break;
            }
            seat.goldAt.push_back(at);
        }
    }
}

void TournamentBracket::playBotMatch(Room& room, std::int64_t now) {
    for (Seat& seat : room.seats) {
        const std::string uid = std::to_string(_entrants[static_cast<std::size_t>(seat.entrant)].player);
        // Catches up on all times that have passed since the last tick. The phase is tested each
        // round because the winning gold ends the match; if both seats could win in one tick, seat
        // 0 is served first and takes it.
        while (!seat.goldAt.empty() && seat.goldAt.front() <= now && room.phase == Phase::Playing) {
            seat.goldAt.pop_front();
            ++seat.gold;
            ext(room, "match.step", {{"uid", uid}, {"goldenCardsNum", seat.gold}}, true, false);
            if (seat.gold >= GOLD_TO_WIN) end(room, REASON_NORMAL, seatOf(room, seat.entrant), false);
        }
        if (room.phase != Phase::Playing) return;
        if (seat.stuckAt && *seat.stuckAt <= now && !seat.stuck) {
            seat.stuck = true;
            ext(room, "match.step", {{"uid", uid}, {"stuck", true}}, true, false);
        }
    }
    // While one bot can still go on, the match waits for it, since it has enough gold times left
    // to win. Only two stuck bots are settled by comparing counts, a while after the later one
    // stopped.
    if (!room.seats[0].stuck || !room.seats[1].stuck) return;
    if (now < std::max(*room.seats[0].stuckAt, *room.seats[1].stuckAt) + BOTH_STUCK_END_MS) return;
    const int gold0 = room.seats[0].gold, gold1 = room.seats[1].gold;
    // Equal counts would leave the bracket without a winner: the server names one.
    const int winner = gold0 == gold1 ? static_cast<int>(_random.between(0, 1)) : gold0 > gold1 ? 0 : 1;
    // An equal count is still reported as a tie, although the drawn seat advances.
    end(room, REASON_NORMAL, winner, gold0 == gold1);
}

// --- ends and advances -------------------------------------------------------------------------------------------

void TournamentBracket::endByCount(Room& room, int reason) {
    const int player = seatOf(room, 0);
    const auto goldOf = [&](int seat) {
        const Seat& side = room.seats[static_cast<std::size_t>(seat)];
        return side.tally ? side.tally->gold() : 0;
    };
    // With 3 against 2 the player wins; with 2 against 2 the bot's seat is passed as the winner
    // together with the tie mark. A side without a tally counts as 0.
    const int mine = goldOf(player), theirs = goldOf(1 - player);
    // The game shows equal counts as a lost match, so the bot goes on.
    end(room, reason, mine > theirs ? player : 1 - player, mine == theirs);
}

void TournamentBracket::end(Room& room, int reason, int winnerSeat, bool tie) {
    // The phase stays as it is, so nothing advances and a later step or command may ask for the
    // end again.
    if (room.neverEnds) {
        EngineLog::info(LOG_SOURCE, "room {}: the end is held back by a test switch", room.id);
        return;
    }
    // Closes the match to further steps and end commands, including bot frames still in the queue,
    // so one match yields one winner.
    room.phase = Phase::Ended;
    const int winner = room.seats[static_cast<std::size_t>(winnerSeat)].entrant;
    const std::string wuid = std::to_string(_entrants[static_cast<std::size_t>(winner)].player);
    ext(room, "match.end", {{"mer", reason}, {"wt", tie ? 0 : 1}, {"wuid", wuid}}, true, true);
    const std::int64_t now = _backend.clock().epochMs();
    // Nothing follows the final. A bot's victory there books nothing.
    if (room.pos == FINAL) {
        if (winner == 0) {
            book(_entry.id + ":prize", "tournament_prize", _entry.stake.payout(), now);
            EngineLog::info(LOG_SOURCE, "player {} wins tournament {}", _entry.player, _entry.id);
        }
        return;
    }
    // The winner is seated by a later tick, whether player or bot, so the bracket plays on to the
    // final after the player is out.
    _advances.push_back({now + NEXT_SEAT_MS, winner, nextPos(room.pos), nextSeat(room.pos)});
    // The game moves to the next round 3 s after the player's win; the next "match.ready" must come after that.
    if (winner == 0) _rooms[static_cast<std::size_t>(nextPos(room.pos))].notBeforeMs = now + NEXT_READY_AFTER_WIN_MS;
}

void TournamentBracket::seatAdvance(const Advance& advance, std::int64_t now) {
    Room& room = _rooms[static_cast<std::size_t>(advance.pos)];
    room.seats[static_cast<std::size_t>(advance.seat)].entrant = advance.entrant;
    // The first arrival leaves the room waiting; the second one sets the time from which its ready
    // delay runs.
    if (room.seats[0].entrant >= 0 && room.seats[1].entrant >= 0) room.fullMs = now;
    // The game takes the player's room from a join that seats him, and plays the arrivals on the map on an entry.
    if (advance.entrant == 0) _outlet.toPlayer({{"t", "room_joined"}, {"room", roomJson(room)}});
    _outlet.toPlayer({{"t", "user_entered"}, {"room", roomJson(room)}, {"user", userJson(advance.entrant)}});
}

void TournamentBracket::book(const std::string& key, const char* type, std::int64_t coins, std::int64_t now) {
    Books& books = _backend.books();
    const std::string batchKey = "tournament:" + key;
    // The key names the tournament and the purpose, such as fee or prize, so each is booked once
    // however often this is called. A negative amount, as for the fee, takes coins away.
    if (books.bookedReply(_entry.player, batchKey)) return;
    books.transaction([&] {
        const std::int64_t batch = books.bookBatch(_entry.player, batchKey, now, "{}");
        books.journal(batch, type, coins, 0, key);
        books.addCoins(_entry.player, coins);
    });
    // Pushed after the transaction, so a wallet read on this event already includes the change.
    _backend.pushEvent(_entry.player, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});
}

// --- frames ------------------------------------------------------------------------------------------------------

void TournamentBracket::toBot(Room& room, const nlohmann::json& frame) {
    if (room.bot) room.bot->receive(frame);
}

// The two flags choose who hears the command: news for both, a step for the opponent only. In a
// room of two bots there is no live bot, and the frame reaches just the watching player.
void TournamentBracket::ext(Room& room, const std::string& cmd, const nlohmann::json& params, bool toPlayer, bool bot) {
    const nlohmann::json frame = {{"t", "ext"}, {"cmd", cmd}, {"params", params}, {"room", room.id}};
    if (toPlayer) _outlet.toPlayer(frame);
    if (bot) toBot(room, frame);
}

nlohmann::json TournamentBracket::userJson(int entrant) const {
    const Entrant& who = _entrants[static_cast<std::size_t>(entrant)];
    const std::string uid = std::to_string(who.player);
    // "id" is the user number given at setup, while "uid" is the player id, the one that steps and
    // "wuid" refer to.
    return {{"id", who.user}, {"name", USER_PREFIX + uid}, {"vars", {{"uid", uid}}}};
}

nlohmann::json TournamentBracket::roomJson(const Room& room) const {
    nlohmann::json users = nlohmann::json::array();
    nlohmann::json vars = {{"pos", room.pos}, {"sid", room.layout}};
    for (int seat = 0; seat < 2; ++seat) {
        const int entrant = room.seats[static_cast<std::size_t>(seat)].entrant;
        // An empty seat still gets its variable, as an empty text, but is left out of the list of
        // users.
        vars[fmt::format("uid{}", seat)] =
            entrant >= 0 ? std::to_string(_entrants[static_cast<std::size_t>(entrant)].player) : std::string();
        if (entrant >= 0) users.push_back(userJson(entrant));
    }
    // The player watches every room he does not play in.
    return {{"id", room.id},
            {"name", fmt::format("tournament-{}", room.pos)},
            {"users", std::move(users)},
            {"spectators", hasPlayer(room) ? 0 : 1},
            {"vars", std::move(vars)}};
}

}  // namespace rez::devserver

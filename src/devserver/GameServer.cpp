/*
 * Runs the live game server: framed JSON over TCP, with logins, two-player rooms, tournaments and
 * bots. A login turns a connection into a user. The pairing its token names then seats that user
 * in a room, while a tournament login gets a bracket of its own. Commands and deadlines() move a
 * room from Seating through Preparing, Countdown and Playing to Ended, from where two new offers
 * lead back to Preparing. serve() repeats poll(), which does a whole pass under the backend's
 * mutex. Frames from bots are queued and handled at the end of the pass, through the same handle()
 * as those of the game.
 */
#include "devserver/GameServer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

#include "devserver/ApiBackend.hpp"
#include "devserver/TournamentBracket.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::devserver {

namespace {

constexpr const char* LOG_SOURCE = "gameserver";
// Used both to bind the listener and as the host announced to the backend, so only clients on the
// same machine can connect.
constexpr const char* LOOPBACK = "127.0.0.1";
// Read from the name in a login and written into the names of userJson(), so both directions
// change together.
constexpr const char* USER_PREFIX = "user-";
// How long serve() lets the listener wait in one pass. Deadlines are compared with the clock once
// per pass, so a larger value makes countdowns and timeouts coarser.
constexpr int PASS_MS = 5;
/// A whole frame of five bytes that are no JSON, for the test switch that sends one.
constexpr std::array<std::uint8_t, 9> NOT_JSON_FRAME{0x00, 0x00, 0x00, 0x05, 'h', 'e', 'l', 'l', 'o'};
/// A layout id that no spread has, for the test switch that names one.
constexpr const char* MISSING_LAYOUT = "000000000000000000000000";

// The codes of "match.end": the end reason and the win type.
constexpr int REASON_NORMAL = 1;
constexpr int REASON_RESIGNED = 2;
// Also the reason when a player logs out in the middle of a match, since leave() doesn't tell the
// two apart.
constexpr int REASON_DISCONNECTED = 3;
// A resignation during the countdown: no winner, and no fee has been booked yet.
constexpr int REASON_ABORTED = 4;

// The "code" of a "login_error" frame. The numbers travel to the game, so renumbering them changes
// the protocol.
enum LoginRefusal {
    ALREADY_LOGGED_IN = 1,
    REFUSED = 2,
    UNKNOWN_USER = 3,
    NOT_IN_TOURNAMENT = 4,
    UNKNOWN_ZONE = 5,
    BAD_TOKEN = 6
};

// The player id in a login name: "user-42" gives 42, while "user-", "user-4x" and a value that is
// no string give none.
std::optional<std::int64_t> playerOfUserName(const nlohmann::json& name) {
    if (!name.is_string()) return std::nullopt;
    const std::string text = name.get<std::string>();
    const std::string_view prefix = USER_PREFIX;
    // At most 18 digits are let through. Any such number fits 64 bits, so the stoll below can't
    // throw out of range.
    if (!text.starts_with(prefix) || text.size() == prefix.size() || text.size() > prefix.size() + 18) return std::nullopt;
    // Digits only, which also turns away a sign or a blank that stoll would accept. The unsigned
    // char matters because isdigit is undefined for negative values.
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    return std::stoll(text.substr(prefix.size()));
}

// Reads a text field without throwing: a missing key, a value of another type or a parent that is
// no object all come back as an empty string, which callers treat as absent.
std::string textOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The way a bot speaks to the server. Frames are only queued here and handled by runBots(), so a
// bot that answers from inside receive() or tick() can't change a room while the server is still
// working on it.
struct GameServer::Link final : ServerPlayerLink {
    Link(GameServer& server, int user) : server(server), user(user) {}
    void send(nlohmann::json frame) override { server._botFrames.emplace_back(user, std::move(frame)); }
    GameServer& server;
    int user;
};

/// A running tournament and the way its frames reach its player.
struct GameServer::Hall final : BracketOutlet {
    Hall(GameServer& server, int user) : server(server), user(user) {}
    // Goes through send() rather than straight to the connection, so frames for a player who is
    // briefly disconnected are held for the resume.
    void toPlayer(const nlohmann::json& frame) override { server.send(user, frame); }
    GameServer& server;
    int user;
    std::unique_ptr<TournamentBracket> bracket;
};

// Only subscribes to the listener's events; no port is opened before listen().
GameServer::GameServer(ApiBackend& backend) : _backend(backend) {
    _listener.events().listen(*this, TcpListenerEvent::ACCEPTED, [this](const TcpPeerAccepted& a) { onAccepted(a); });
    _listener.events().listen(*this, TcpListenerEvent::RECEIVED, [this](const TcpPeerReceived& r) { onReceived(r); });
    _listener.events().listen(*this, TcpListenerEvent::ENDED, [this](const TcpPeerEnded& e) { onEnded(e); });
}

// Stops the listener while users and rooms still exist, since its handlers work on them and
// members are destroyed only after this body.
GameServer::~GameServer() { _listener.stop(); }

std::int64_t GameServer::now() const { return _backend.clock().epochMs(); }

// Returns what the listener reports. Only a positive port counts as success, and that bound port,
// not the requested one, is announced to the backend.
int GameServer::listen(int port) {
    const int bound = _listener.listen(static_cast<std::uint16_t>(port), LOOPBACK);
    if (bound > 0) {
        std::lock_guard lock(_backend.mutex());
        _backend.gameServerAt(LOOPBACK, bound);
    }
    return bound;
}

// The wait happens outside the backend's mutex, so other threads can use the backend meanwhile;
// poll() takes the mutex for the work itself.
void GameServer::serve() {
    while (!_stopping) {
        _listener.waitForEvents(PASS_MS);
        poll();
    }
    _listener.stop();
}

// Only raises the flag. serve() notices it after the pass in progress and then stops the listener
// itself.
void GameServer::stop() { _stopping = true; }

std::vector<TcpTraffic> GameServer::traffic() {
    std::lock_guard lock(_backend.mutex());
    return _listener.traffic();
}

void GameServer::poll() {
    std::lock_guard lock(_backend.mutex());
    _listener.poll();
    // One reading of the clock serves all the timeout checks of this pass.
    const std::int64_t time = now();
    // Collected first and closed afterwards, because closeConnection() erases from the map being
    // walked. The expired seats below are handled in two steps for the same reason, as drop()
    // erases users.
    std::vector<TcpPeerId> stalled;
    for (const auto& [peer, connection] : _connections) {
        if (connection.frameBeganMs && time - *connection.frameBeganMs > FRAME_LIMIT_MS) stalled.push_back(peer);
    }
    for (const TcpPeerId peer : stalled) closeConnection(peer, "a frame was begun and not ended within 10 s");
    std::vector<int> gone;
    for (const auto& [id, user] : _users) {
        // A seat is given up only once more than `resumeMs` has passed since the connection ended;
        // until then the user stays in its room and the match goes on.
        if (user.detachedMs && time - *user.detachedMs > _backend.design().matching().resumeMs) gone.push_back(id);
    }
    for (const int id : gone) drop(id);
    switches();
    // Ids are gathered and each room is looked up again, so no iterator or reference has to
    // survive what handling another room does. The tournaments below follow the same pattern.
    std::vector<int> rooms;
    for (const auto& [id, room] : _rooms) rooms.push_back(id);
    for (const int id : rooms) {
        const auto found = _rooms.find(id);
        if (found != _rooms.end()) deadlines(found->second, time);
    }
    std::vector<int> halls;
    for (const auto& [user, hall] : _halls) halls.push_back(user);
    for (const int user : halls) {
        const auto found = _halls.find(user);
        if (found != _halls.end()) found->second->bracket->tick(time);
    }
    runBots(time);
}

// --- connections -------------------------------------------------------------------------------------------------

void GameServer::onAccepted(const TcpPeerAccepted& accepted) { _connections.emplace(accepted.peer, Connection{}); }

// A chunk may hold part of a frame or several frames. Frames completed before a fault are still
// handled; only then is the connection closed.
void GameServer::onReceived(const TcpPeerReceived& received) {
    const auto found = _connections.find(received.peer);
    if (found == _connections.end()) return;
    std::vector<nlohmann::json> frames;
    const bool sound = found->second.reader.feed(received.bytes, frames);
    for (const nlohmann::json& frame : frames) {
        // A frame may end the connection: what follows it belongs to nobody.
        const auto still = _connections.find(received.peer);
        if (still == _connections.end()) return;
        // The user is read anew for each frame: a login and a command may arrive in one chunk, and
        // the command must run as the user the login has just created.
        handle(still->second.user, received.peer, frame);
    }
    const auto still = _connections.find(received.peer);
    if (still == _connections.end()) return;
    if (!sound) {
        closeConnection(received.peer, still->second.reader.fault());
        return;
    }
    // The time limit counts from the chunk that left a frame open. Later bytes of that frame don't
    // restart it, so a sender that trickles them is still cut off by poll().
    if (!still->second.reader.insideFrame()) {
        still->second.frameBeganMs.reset();
    } else if (!still->second.frameBeganMs) {
        still->second.frameBeganMs = now();
    }
}

void GameServer::onEnded(const TcpPeerEnded& ended) {
    const auto found = _connections.find(ended.peer);
    // closeConnection() erases the record before it closes the peer, so an end reported for such a
    // peer finds nothing here and isn't handled twice.
    if (found == _connections.end()) return;
    const std::string inside = found->second.reader.faultAtEnd();
    if (!inside.empty()) EngineLog::warn(LOG_SOURCE, "connection {}: {}", ended.peer, inside);
    const int user = found->second.user;
    _connections.erase(found);
    // User 0 means that nobody has logged in on this connection.
    if (user == 0) return;
    // A connection that ends without a word may come back: the seat waits a moment, if the design allows it.
    if (_backend.design().matching().resumeMs > 0) {
        User& seated = _users.at(user);
        // With no peer and `detachedMs` set, send() collects frames in `held`, and poll() measures
        // the wait from this moment.
        seated.peer.reset();
        seated.detachedMs = now();
        return;
    }
    drop(user);
}

// Leaves before erasing, because leave() still reads the user's record to find the room and to
// tell the others who went.
void GameServer::drop(int user) {
    leave(user);
    _users.erase(user);
}

// For connections the server itself ends. Unlike a connection lost from outside, the seat isn't
// kept for a resume: the user is dropped at once.
void GameServer::closeConnection(TcpPeerId peer, const std::string& why) {
    const auto found = _connections.find(peer);
    if (found == _connections.end()) return;
    EngineLog::warn(LOG_SOURCE, "closing connection {}: {}", peer, why);
    const int user = found->second.user;
    _connections.erase(found);
    _listener.close(peer);
    if (user != 0) drop(user);
}

// --- frames ------------------------------------------------------------------------------------------------------

void GameServer::handle(int user, std::optional<TcpPeerId> peer, const nlohmann::json& frame) {
    const std::string type = textOf(frame, "t");
    if (type == "ext") {
        const auto found = _users.find(user);
        // Also catches user 0, the mark of a connection without a login.
        if (found == _users.end()) {
            EngineLog::warn(LOG_SOURCE, "an extension request before the login is ignored");
            return;
        }
        const nlohmann::json params = frame.value("params", nlohmann::json::object());
        // Parameters that are missing or no object become an empty object, so the command handlers
        // can look up keys without checking the type first.
        command(found->second, textOf(frame, "cmd"), params.is_object() ? params : nlohmann::json::object());
        return;
    }
    if (!peer) {
        // A player of the server's own speaks match commands, and leaves its room as a game logs out.
        if (type == "logout" && _users.contains(user)) drop(user);
        return;
    }
    if (type == "login") {
        login(*peer, frame);
    } else if (type == "logout") {
        // Logging out ends the user, not the connection: with `user` back at 0 the same connection
        // may log in again. The reply goes out even if nobody was logged in.
        if (user != 0) {
            leave(user);
            _users.erase(user);
            _connections.at(*peer).user = 0;
        }
        sendPeer(*peer, {{"t", "logout"}});
    } else if (type == "resume") {
        resume(*peer, frame);
    } else {
        EngineLog::warn(LOG_SOURCE, "connection {}: frame type \"{}\" is not expected here", *peer, type);
    }
}

// Admits a player to a live match. The checks run from cheap to specific and each refusal leaves
// the connection open for another try; on success the login reply goes out before seat() sends
// anything about the room.
void GameServer::login(TcpPeerId peer, const nlohmann::json& frame) {
    const auto refuse = [&](const std::string& message, int code) {
        EngineLog::info(LOG_SOURCE, "connection {}: login refused: {}", peer, message);
        sendPeer(peer, {{"t", "login_error"}, {"message", message}, {"code", code}});
    };
    Connection& connection = _connections.at(peer);
    if (connection.user != 0) return refuse("already logged in", ALREADY_LOGGED_IN);
    if (_backend.gameServerSwitches().take(GameServerSwitches::Fault::LoginError))
        return refuse("the server refused the login", REFUSED);
    // A missing name is read as null, which playerOfUserName() turns away like any malformed one.
    const std::optional<std::int64_t> player = playerOfUserName(frame.value("user", nlohmann::json()));
    if (!player) return refuse("unknown user", UNKNOWN_USER);
    const nlohmann::json params = frame.value("params", nlohmann::json::object());
    // Branches off before the zone and token checks, since a tournament login is admitted by the
    // tournament's id and repeats the zone check itself.
    if (textOf(params, "type") == "tournament") return tournamentLogin(peer, *player, frame);
    if (textOf(frame, "zone") != _backend.design().matching().zone) return refuse("unknown zone", UNKNOWN_ZONE);
    const std::optional<std::uint64_t> pairing = _backend.matchmaking().redeem(*player, textOf(params, "t"));
    if (!pairing) return refuse("the token is not valid", BAD_TOKEN);

    // A user id stands for one login and the player id for the account; a player who logs in again
    // gets a new user id.
    const int id = _nextUser++;
    User& user = _users[id];
    user.id = id;
    user.player = *player;
    user.peer = peer;
    user.human = true;
    const std::int64_t resumeMs = _backend.design().matching().resumeMs;
    // Without a resume time the key stays empty, and resume() never accepts an empty key. Each of
    // the four words is padded to at least eight hex digits. The reply gives whole seconds, so
    // 1500 ms are told as 1.
    if (resumeMs > 0) {
        for (int word = 0; word < 4; ++word) user.resumeKey += fmt::format("{:08x}", _secrets());
    }
    connection.user = id;
    sendPeer(peer,
             {{"t", "login"}, {"user", userJson(user)}, {"resume", {{"key", user.resumeKey}, {"seconds", resumeMs / 1000}}}});
    seat(user, *pairing);
}

// Binds a new connection to a seat whose old one was lost. On failure the peer is told and the
// connection closed, so the game has to connect again to log in.
void GameServer::resume(TcpPeerId peer, const nlohmann::json& frame) {
    const std::string key = textOf(frame, "key");
    const auto found = std::find_if(_users.begin(), _users.end(), [&](const auto& entry) {
        // Only a detached seat matches: a key can't take over a player who is still connected.
        return entry.second.detachedMs && !key.empty() && entry.second.resumeKey == key;
    });
    if (_connections.at(peer).user != 0 || found == _users.end()) {
        sendPeer(peer, {{"t", "resume_failed"}, {"message", "no seat waits under that key"}});
        closeConnection(peer, "a resume found no seat");
        return;
    }
    User& user = found->second;
    user.peer = peer;
    user.detachedMs.reset();
    _connections.at(peer).user = user.id;
    sendPeer(peer, {{"t", "resumed"}});
    // Held frames follow "resumed" in the order they were queued. The exchange empties the list,
    // so a second interruption doesn't replay them.
    for (const nlohmann::json& held : std::exchange(user.held, {})) sendPeer(peer, held);
}

void GameServer::tournamentLogin(TcpPeerId peer, std::int64_t player, const nlohmann::json& frame) {
    const auto refuse = [&](const std::string& message, int code) {
        EngineLog::info(LOG_SOURCE, "connection {}: tournament login refused: {}", peer, message);
        sendPeer(peer, {{"t", "login_error"}, {"message", message}, {"code", code}});
    };
    if (textOf(frame, "zone") != _backend.design().matching().zone) return refuse("unknown zone", UNKNOWN_ZONE);
    const nlohmann::json params = frame.value("params", nlohmann::json::object());
    // The login carries no secret: the tournament's id, which nobody can guess, must be one this very player
    // joined, and it admits him once.
    if (textOf(params, "uid") != std::to_string(player)) return refuse("the login names another player", NOT_IN_TOURNAMENT);
    // Asked only after the zone and uid checks, so that a login refused by those doesn't use up
    // the single admission.
    std::optional<Tournaments::Entry> entry = _backend.tournaments().admit(player, textOf(params, "tid"));
    if (!entry) return refuse("the player has not joined that tournament", NOT_IN_TOURNAMENT);

    const int id = _nextUser++;
    User& user = _users[id];
    user.id = id;
    user.player = player;
    user.peer = peer;
    user.human = true;
    // Sends this user's commands to the bracket in command(). The user's `room` stays unset, as
    // the bracket keeps its own rooms.
    user.inTournament = true;
    const std::int64_t resumeMs = _backend.design().matching().resumeMs;
    if (resumeMs > 0) {
        for (int word = 0; word < 4; ++word) user.resumeKey += fmt::format("{:08x}", _secrets());
    }
    _connections.at(peer).user = id;
    sendPeer(peer,
             {{"t", "login"}, {"user", userJson(user)}, {"resume", {{"key", user.resumeKey}, {"seconds", resumeMs / 1000}}}});
    // The player stays logged in but has no hall, so later extension commands are silently
    // ignored.
    if (_backend.gameServerSwitches().take(GameServerSwitches::Fault::JoinError)) {
        send(id, {{"t", "room_join_error"}, {"message", "the tournament's rooms could not be joined"}});
        return;
    }
    TournamentBracket::Setup setup;
    setup.entry = std::move(*entry);
    setup.playerUser = id;
    // Room and bot ids come from the counters that live matches use, so they don't collide with
    // those of live rooms and users.
    for (int& room : setup.rooms) room = _nextRoom++;
    for (int& bot : setup.botUsers) bot = _nextUser++;
    setup.seed = (static_cast<std::uint64_t>(_secrets()) << 32) | _secrets();
    auto hall = std::make_unique<Hall>(*this, id);
    hall->bracket = std::make_unique<TournamentBracket>(_backend, _botFactory, *hall, std::move(setup));
    // After the move `hall` is empty, but the object itself hasn't moved, so this reference stays
    // good. The hall is registered before start().
    Hall& running = *hall;
    _halls.emplace(id, std::move(hall));
    running.bracket->start(now());
}

// Puts a logged-in user into the room of its pairing. The first of the pair creates the room and
// the second finds it by the pairing id.
void GameServer::seat(User& user, std::uint64_t pairingId) {
    const Matchmaking::Pairing* pairing = _backend.matchmaking().pairing(pairingId);
    if (_backend.gameServerSwitches().take(GameServerSwitches::Fault::JoinError) || pairing == nullptr) {
        send(user.id, {{"t", "room_join_error"}, {"message", "the room could not be joined"}});
        return;
    }
    auto found = std::find_if(_rooms.begin(), _rooms.end(), [&](const auto& entry) { return entry.second.pairing == pairingId; });
    if (found == _rooms.end()) {
        const int id = _nextRoom++;
        Room room;
        room.id = id;
        room.pairing = pairingId;
        room.locationId = pairing->locationId;
        // The partner's waiting time in deadlines() counts from here.
        room.seatedMs = now();
        found = _rooms.emplace(id, std::move(room)).first;
    }
    Room& room = found->second;
    // A room that has left Seating takes nobody in, even if a place is free because someone left.
    if (room.users.size() >= 2 || room.phase != Phase::Seating) {
        send(user.id, {{"t", "room_join_error"}, {"message", "the room is full"}});
        return;
    }
    // A bot sits down before its opponent comes in, so that the player finds the room full.
    for (const Matchmaking::Seat& seat : pairing->seats) {
        // Compared by player id, because the pairing knows players while the room lists user ids.
        const bool seated =
            std::any_of(room.users.begin(), room.users.end(), [&](int id) { return _users.at(id).player == seat.player; });
        if (seat.bot && !seated) seatBot(room, seat.player);
    }
    room.users.push_back(user.id);
    room.sides[user.id] = Side{};
    user.room = room.id;
    // The newcomer gets the whole room; the others get only the arrival. If bot 8 was seated for
    // user 7, user 7 receives a room that already lists both.
    send(user.id, {{"t", "room_joined"}, {"room", roomJson(room)}});
    sendRoom(room, {{"t", "user_entered"}, {"room", roomJson(room)}, {"user", userJson(user)}}, user.id);
}

// Makes a user with a link instead of a peer and with `human` left unset, which is how send() and
// leave() tell a bot from a player.
int GameServer::seatBot(Room& room, std::int64_t player) {
    const int id = _nextUser++;
    User& bot = _users[id];
    bot.id = id;
    bot.player = player;
    bot.room = room.id;
    bot.link = std::make_unique<Link>(*this, id);
    const GameDesign::Bot* design = _backend.matchmaking().bot(player);
    // Without a factory the seat is still filled, but frames sent to it go nowhere.
    if (_botFactory)
        bot.bot = _botFactory(BotSeatInfo{player, design != nullptr ? design->name : "", room.locationId, *bot.link});
    room.users.push_back(id);
    room.sides[id] = Side{};
    send(id, {{"t", "room_joined"}, {"room", roomJson(room)}});
    return id;
}

// Takes a user out of its tournament or room. The user's own record is left for the caller to
// erase; bots that remain without a human are erased here along with the room.
void GameServer::leave(int userId) {
    const auto hall = _halls.find(userId);
    if (hall != _halls.end()) {
        // The bots play for nobody once the player has gone: the tournament ends with him.
        EngineLog::info(LOG_SOURCE, "the player of tournament {} has gone", hall->second->bracket->id());
        _halls.erase(hall);
        return;
    }
    Room* room = roomOf(userId);
    if (room == nullptr) return;
    // Before the start nothing was booked and nothing is decided: the one who stays hears only that the other left.
    if (room->phase == Phase::Playing) end(*room, REASON_DISCONNECTED, otherOf(*room, userId));
    // Built before the removal, as the "user_left" frame below describes someone the room no
    // longer lists. A running match was ended just above for the same reason: otherOf() and the
    // final frame need both players present.
    const nlohmann::json user = userJson(_users.at(userId));
    std::erase(room->users, userId);
    room->sides.erase(userId);
    _users.at(userId).room = 0;
    const bool humanLeft = std::any_of(room->users.begin(), room->users.end(), [this](int id) { return _users.at(id).human; });
    // Rooms don't outlive their last human. `room` points into the erased entry from here on,
    // hence the return.
    if (!humanLeft) {
        for (const int id : room->users) _users.erase(id);
        _rooms.erase(room->id);
        return;
    }
    // Whoever stays can play nobody here any more.
    room->phase = Phase::Ended;
    for (auto& [id, side] : room->sides) side.offered = false;
    sendRoom(*room, {{"t", "user_left"}, {"room", roomJson(*room)}, {"user", user}});
    // `started` stays set once any match of the room has begun, so leaving after a match doesn't
    // report the pairing as failed. `freed` limits the report to matchmaking to one per room.
    if (!room->started && !room->freed) {
        room->freed = true;
        for (const int id : room->users) _backend.matchmaking().fallThrough(room->pairing, _users.at(id).player);
    }
}

// --- the match ---------------------------------------------------------------------------------------------------

void GameServer::command(User& user, const std::string& cmd, const nlohmann::json& params) {
    if (user.inTournament) {
        const auto hall = _halls.find(user.id);
        if (hall != _halls.end()) hall->second->bracket->command(cmd, params, now());
        return;
    }
    Room* room = roomOf(user.id);
    // The handlers below ignore commands that don't fit the room's phase without an answer, so a
    // late or repeated command does no harm to the state.
    if (room == nullptr) {
        EngineLog::warn(LOG_SOURCE, "\"{}\" of a player in no room is ignored", cmd);
        return;
    }
    if (cmd == "match.offer") {
        offer(*room, user.id);
    } else if (cmd == "match.ready") {
        if (room->phase == Phase::Preparing) ready(*room, user.id);
    } else if (cmd == "match.step") {
        // Outside these two phases a step is neither relayed nor counted.
        if (room->phase == Phase::Countdown || room->phase == Phase::Playing) step(*room, user.id, params);
    } else if (cmd == "match.end") {
        if (room->phase == Phase::Playing) {
            // The game's own word on the winner is not taken: the server's counts decide.
            const int other = otherOf(*room, user.id);
            // A side without a tally counts as 0. With 12 against 9 the sender wins, whatever the
            // frame claims; with equal counts the winner is 0, a tie.
            const int mine = room->sides[user.id].tally ? room->sides[user.id].tally->gold() : 0;
            const int theirs = room->sides[other].tally ? room->sides[other].tally->gold() : 0;
            end(*room, REASON_NORMAL, mine == theirs ? 0 : mine > theirs ? user.id : other);
        }
    } else if (cmd == "match.resign") {
        if (room->phase == Phase::Playing) {
            end(*room, REASON_RESIGNED, otherOf(*room, user.id));
        } else if (room->phase == Phase::Countdown) {
            // The start hasn't come, so `feesCharged` is false and end() moves no coins.
            end(*room, REASON_ABORTED, 0);
        }
    } else if (cmd != "match.ping") {
        EngineLog::warn(LOG_SOURCE, "unknown command \"{}\" is ignored", cmd);
    }
}

// Serves the first match and every rematch. Before the first match an offer is only noted; after a
// match it is also passed on to the opponent, and a repeated one is ignored so that it isn't
// passed on twice.
void GameServer::offer(Room& room, int user) {
    if (room.users.size() < 2) return;
    if (room.phase == Phase::Seating) {
        room.sides[user].offered = true;
    } else if (room.phase == Phase::Ended && room.matches > 0) {
        if (room.sides[user].offered) return;
        room.sides[user].offered = true;
        ext(otherOf(room, user), "match.offer", nlohmann::json::object(), room);
    } else {
        return;
    }
    // The guard at the top ensures two seated users, so one player alone can't satisfy this.
    const bool both = std::all_of(room.sides.begin(), room.sides.end(), [](const auto& entry) { return entry.second.offered; });
    if (both) prepare(room);
}

// Sets up the next match of the room. The first uses the layout of the pairing and a rematch a
// random one; a layout named by a switch replaces either, and the missing-layout switch wins over
// all of them.
void GameServer::prepare(Room& room) {
    const Matchmaking::Pairing* pairing = _backend.matchmaking().pairing(room.pairing);
    std::string layout = room.matches == 0 && pairing != nullptr ? pairing->layoutId : _backend.matchmaking().randomLayout();
    if (std::optional<std::string> named = _backend.gameServerSwitches().takeLayout()) layout = std::move(*named);
    if (_backend.gameServerSwitches().take(GameServerSwitches::Fault::BadLayout)) layout = MISSING_LAYOUT;
    ++room.matches;
    // Room 3, match 7 at time 1000 gives "3-7-1000". Fees and prizes are booked under this id, so
    // a rematch must get a new one or its bookings would be taken for repeats.
    room.matchId = fmt::format("{}-{}-{}", room.id, _nextMatch++, now());
    std::optional<rules::Spread> spread;
    if (const std::optional<std::string> document = _backend.assets().spreadDocument(layout)) {
        rules::SpreadReading reading = rules::readSpread(*document);
        if (reading) spread = std::move(reading.spread);
    }
    // The match still runs without a readable spread: steps are relayed but not counted, so a
    // "match.end" from a player then yields a tie.
    if (!spread) EngineLog::warn(LOG_SOURCE, "room {}: no spread \"{}\" to count on", room.id, layout);
    for (auto& [id, side] : room.sides) {
        // A fresh side also clears the offer and ready marks and the old tally.
        side = Side{};
        if (spread) side.tally.emplace(*spread);
    }
    room.phase = Phase::Preparing;
    room.readyMs = now();
    room.countdownAtMs.reset();
    room.startAtMs.reset();
    room.feesCharged = false;
    room.neverEnds = _backend.gameServerSwitches().take(GameServerSwitches::Fault::NeverEnd);
    for (const int user : std::vector<int>(room.users)) ext(user, "match.ready", {{"lid", layout}, {"id", room.matchId}}, room);
}

void GameServer::ready(Room& room, int user) {
    room.sides[user].ready = true;
    const bool both = std::all_of(room.sides.begin(), room.sides.end(), [](const auto& entry) { return entry.second.ready; });
    // The countdown begins no sooner than READY_MIN_MS after the match was prepared, however fast
    // both answer. It is set once; a repeated "match.ready" doesn't move it.
    if (both && !room.countdownAtMs) room.countdownAtMs = std::max(now(), room.readyMs + READY_MIN_MS);
}

// Moves a room on by time alone, at most one phase per pass.
void GameServer::deadlines(Room& room, std::int64_t time) {
    if (room.phase == Phase::Seating && !room.freed) {
        const Matchmaking::Pairing* pairing = _backend.matchmaking().pairing(room.pairing);
        const bool partnerGaveUp = pairing != nullptr && std::any_of(pairing->seats.begin(), pairing->seats.end(),
                                                                     [](const Matchmaking::Seat& seat) { return seat.finished; });
        // A lone player is released when the partner's seat is marked finished or when the wait
        // has run out. `freed` keeps the next pass from reporting it again.
        if (room.users.size() < 2 && (partnerGaveUp || time - room.seatedMs > _backend.design().matching().partnerWaitMs)) {
            room.freed = true;
            for (const int id : room.users) _backend.matchmaking().fallThrough(room.pairing, _users.at(id).player);
        }
        return;
    }
    if (room.phase == Phase::Preparing && room.countdownAtMs && time >= *room.countdownAtMs) {
        room.phase = Phase::Countdown;
        // Counted from this pass, not from the planned moment, so a late pass doesn't shorten the
        // countdown. With the switch taken there is no start time, and the room stays in Countdown
        // until someone resigns or leaves.
        if (!_backend.gameServerSwitches().take(GameServerSwitches::Fault::NeverStart)) room.startAtMs = time + COUNTDOWN_MS;
        for (const int user : std::vector<int>(room.users)) ext(user, "match.countdown", nlohmann::json::object(), room);
        return;
    }
    if (room.phase == Phase::Countdown && room.startAtMs && time >= *room.startAtMs) {
        // Fees fall due at the start, not on joining. Each player is charged at their own level,
        // and the fee is booked as a negative amount: 100 becomes -100.
        for (const int user : room.users) {
            if (const std::optional<GameDesign::Stake> stake = stakeOf(room, _users.at(user).player))
                book(_users.at(user).player, room.matchId + ":fee", "entrance_fee", -stake->fee);
        }
        // Lets end() pay a prize; it is cleared there again, so one start pays at most one prize.
        room.feesCharged = true;
        room.started = true;
        room.phase = Phase::Playing;
        for (const int user : std::vector<int>(room.users)) ext(user, "match.start", nlohmann::json::object(), room);
    }
}

// Passes a player's move to the opponent and counts it for the server's own result. The relay
// comes first and needs no valid card id; only the counting does.
void GameServer::step(Room& room, int user, const nlohmann::json& params) {
    const int other = otherOf(room, user);
    if (other != 0) ext(other, "match.step", params, room);
    const auto cardId = params.find("cardId");
    if (cardId == params.end() || !cardId->is_number_integer()) return;
    Side& side = room.sides[user];
    if (!side.tally) return;
    const nlohmann::json streak = params.value("streakNum", nlohmann::json(0));
    side.tally->step(cardId->get<int>(), streak.is_number_integer() ? streak.get<int>() : 0);
    // Completing the spread ends the match but doesn't win it: the higher count does, so finishing
    // with 8 against 11 is a loss.
    if (side.tally->gold() >= GOLD_TO_WIN || side.tally->complete()) {
        const int theirs = room.sides[other].tally ? room.sides[other].tally->gold() : 0;
        end(room, REASON_NORMAL, side.tally->gold() == theirs ? 0 : side.tally->gold() > theirs ? user : other);
    }
}

// Settles a match and returns the room to Ended, from where a rematch can be offered. `winner` is
// a user id, or 0 for a tie or an abort; the frame names the player id instead.
void GameServer::end(Room& room, int reason, int winner) {
    if (room.neverEnds) {
        EngineLog::info(LOG_SOURCE, "room {}: the end is held back by a test switch", room.id);
        return;
    }
    nlohmann::json params = {{"mer", reason}, {"wt", winner != 0 ? 1 : 0}};
    if (winner != 0) params["wuid"] = std::to_string(_users.at(winner).player);
    if (room.feesCharged) {
        // A tie pays nobody: the game shows a tie as a match that earned experience only.
        if (winner != 0) {
            // The payout is the prize less the tip, which is rounded down: a prize of 95 with a
            // tip of 10 percent pays 95 - 9 = 86.
            if (const std::optional<GameDesign::Stake> stake = stakeOf(room, _users.at(winner).player))
                book(_users.at(winner).player, room.matchId + ":prize", "live_prize", stake->payout());
        }
        for (const int user : room.users) {
            if (_users.at(user).human)
                _backend.pushEvent(_users.at(user).player, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});
        }
    }
    room.phase = Phase::Ended;
    room.feesCharged = false;
    // Old offers are cleared, so a rematch takes a new one from both sides.
    for (auto& [id, side] : room.sides) side.offered = false;
    for (const int user : std::vector<int>(room.users)) ext(user, "match.end", params, room);
}

// Read from the player's experience at the time of the call, so fee and prize are each worked out
// when they are booked.
std::optional<GameDesign::Stake> GameServer::stakeOf(const Room& room, std::int64_t player) {
    // Each side pays and wins what its own game shows: the location as upgraded at that player's level.
    const int level = _backend.design().levelFor(_backend.books().player(player).xp).level;
    return _backend.design().stake(room.locationId, level);
}

// Books a coin change at most once per player and key. Both players' fees share a key such as
// "live:3-7-1000:fee", which is why the check also takes the player.
void GameServer::book(std::int64_t player, const std::string& key, const char* type, std::int64_t coins) {
    Books& books = _backend.books();
    const std::string batchKey = "live:" + key;
    if (books.bookedReply(player, batchKey)) return;
    // Batch, journal entry and balance change belong to one transaction, so a failure can't leave
    // the journal and the balance apart.
    books.transaction([&] {
        const std::int64_t batch = books.bookBatch(player, batchKey, now(), "{}");
        books.journal(batch, type, coins, 0, key);
        books.addCoins(player, coins);
    });
}

// --- switches and the server's own players -----------------------------------------------------------------------

void GameServer::switches() {
    // An order without a player concerns every connection, those not yet logged in included. Peers
    // are collected first because closing erases them from the map.
    for (const GameServerSwitches::DropOrder& order : _backend.gameServerSwitches().takeDrops()) {
        std::vector<TcpPeerId> peers;
        for (const auto& [peer, connection] : _connections) {
            if (!order.player || (connection.user != 0 && _users.at(connection.user).player == *order.player))
                peers.push_back(peer);
        }
        for (const TcpPeerId peer : peers) {
            if (order.how == GameServerSwitches::Drop::Garbage) {
                // A whole frame whose body is no JSON: the game is to close the connection itself.
                _listener.send(peer, NOT_JSON_FRAME);
                continue;
            }
            const std::string reason = GameServerSwitches::reasonOf(order.how);
            // Only kinds of drop with a reason announce themselves. Either way closeConnection()
            // gives up the seat, so these drops don't lead to a resume.
            if (!reason.empty()) sendPeer(peer, {{"t", "bye"}, {"reason", reason}});
            closeConnection(peer, reason.empty() ? "dropped by a test switch" : "dropped by a test switch: " + reason);
        }
    }
}

void GameServer::runBots(std::int64_t time) {
    std::vector<int> bots;
    for (const auto& [id, user] : _users) {
        if (user.bot) bots.push_back(id);
    }
    for (const int id : bots) {
        const auto found = _users.find(id);
        if (found != _users.end() && found->second.bot) found->second.bot->tick(time);
    }
    // Runs until the queue is empty, so replies that bots queue while these frames are handled are
    // still dealt with in this pass.
    while (!_botFrames.empty()) {
        // Moved out and popped before handling, as handle() can add to the queue.
        auto [user, frame] = std::move(_botFrames.front());
        _botFrames.pop_front();
        // The sender may have been erased since it queued the frame, for instance when the last
        // human left its room.
        if (_users.contains(user)) handle(user, std::nullopt, frame);
    }
}

// --- sending -----------------------------------------------------------------------------------------------------

void GameServer::sendPeer(TcpPeerId peer, const nlohmann::json& frame) {
    const std::optional<std::vector<std::uint8_t>> bytes = GameServerFrames::encode(frame);
    if (!bytes) {
        // The frame is lost, but the connection stays open.
        EngineLog::error(LOG_SOURCE, "a \"{}\" frame does not fit the wire", textOf(frame, "t"));
        return;
    }
    _listener.send(peer, *bytes);
}

// Delivers to whatever stands behind the user: a connection, the list held for a resume, or a bot,
// which receives the frame at once. An unknown user is skipped, so callers needn't check.
void GameServer::send(int userId, const nlohmann::json& frame) {
    const auto found = _users.find(userId);
    if (found == _users.end()) return;
    if (found->second.peer) {
        sendPeer(*found->second.peer, frame);
    } else if (found->second.detachedMs) {
        found->second.held.push_back(frame);
    } else if (found->second.bot) {
        found->second.bot->receive(frame);
    }
}

void GameServer::sendRoom(const Room& room, const nlohmann::json& frame, int except) {
    // Walks a copy of the list, so the loop doesn't depend on it staying unchanged while frames go
    // out.
    for (const int user : std::vector<int>(room.users)) {
        if (user != except) send(user, frame);
    }
}

void GameServer::ext(int user, const std::string& cmd, nlohmann::json params, const Room& room) {
    send(user, {{"t", "ext"}, {"cmd", cmd}, {"params", std::move(params)}, {"room", room.id}});
}

nlohmann::json GameServer::userJson(const User& user) const {
    const std::string uid = std::to_string(user.player);
    // Two ids travel together: "id" is that of this login, "uid" that of the account.
    return {{"id", user.id}, {"name", USER_PREFIX + uid}, {"vars", {{"uid", uid}}}};
}

nlohmann::json GameServer::roomJson(const Room& room) const {
    nlohmann::json users = nlohmann::json::array();
    for (const int id : room.users) users.push_back(userJson(_users.at(id)));
    return {{"id", room.id},
            {"name", fmt::format("room-{}", room.id)},
            {"users", std::move(users)},
            {"spectators", 0},
            {"vars", nlohmann::json::object()}};
}

// Gives 0 when the user is alone, which end() reads as no winner and step() as nobody to relay to.
int GameServer::otherOf(const Room& room, int user) const {
    for (const int id : room.users) {
        if (id != user) return id;
    }
    return 0;
}

// The pointer is good only until the room is erased, which leave() may do.
GameServer::Room* GameServer::roomOf(int user) {
    const auto found = _users.find(user);
    if (found == _users.end() || found->second.room == 0) return nullptr;
    const auto room = _rooms.find(found->second.room);
    return room != _rooms.end() ? &room->second : nullptr;
}

}  // namespace rez::devserver

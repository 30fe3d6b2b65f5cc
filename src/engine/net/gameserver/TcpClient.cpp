/*
 * Runs one game session over a TCP connection. The socket's events are first queued as reports;
 * `poll` takes them in order, moves the state, feeds bytes to the reader and acts on the frames.
 * Client events go into `_outbox`, and `deliver` runs them once the frame is dealt with. After
 * listeners ran, the weak pointer to `_life` tells whether the client still exists, and a changed
 * `_generation` that its connection was dropped. If the login gave a resume key and a positive
 * time, a connection that ends between frames is tried again through Retrying and Resuming.
 */
#include "engine/net/gameserver/TcpClient.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/EngineLog.hpp"

namespace rez::gameserver {

namespace {

constexpr const char* SOURCE = "GameServerClient";
constexpr const char* HIDDEN = "***";

std::string textOf(const nlohmann::json& frame, const char* key, std::string fallback = {}) {
    const auto found = frame.find(key);
    return found != frame.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// Read as 64 bits before narrowing, so 3000000000 gives `fallback` rather than a wrapped negative
// number. Texts and fractions give `fallback` too.
int intOf(const nlohmann::json& frame, const char* key, int fallback) {
    const auto found = frame.find(key);
    if (found == frame.end() || !found->is_number_integer()) return fallback;
    const auto value = found->get<std::int64_t>();
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : fallback;
}

// `none` is static so that the reference stays good when the key is missing. Otherwise it leads
// into `frame`, which must outlive its use.
const nlohmann::json& recordOf(const nlohmann::json& frame, const char* key) {
    static const nlohmann::json none = nlohmann::json::object();
    const auto found = frame.find(key);
    return found != frame.end() && found->is_object() ? *found : none;
}

User userOf(const nlohmann::json& record) {
    return User{intOf(record, "id", -1), textOf(record, "name"), Params::fromRecord(recordOf(record, "vars"))};
}

// An empty record gives id -1, no name, no users and no spectators. Entries of "users" that are no
// objects are skipped.
Room roomOf(const nlohmann::json& record) {
    Room room;
    room.id = intOf(record, "id", -1);
    room.name = textOf(record, "name");
    room.spectatorCount = intOf(record, "spectators", 0);
    room.variables = Params::fromRecord(recordOf(record, "vars"));
    const auto users = record.find("users");
    if (users != record.end() && users->is_array()) {
        for (const nlohmann::json& user : *users) {
            if (user.is_object()) room.users.push_back(userOf(user));
        }
    }
    return room;
}

/// A frame as the debug log shows it: passwords, tokens and resume keys are not written down.
nlohmann::json forTheLog(const nlohmann::json& frame) {
    nlohmann::json shown = frame;
    const std::string type = textOf(frame, "t");
    // The request and the server's answer are both of type "login": the password and params belong
    // to the one, the resume record to the other. An empty password stays visible as empty.
    if (type == "login") {
        if (shown.contains("password") && shown["password"] != "") shown["password"] = HIDDEN;
        if (shown.contains("params") && shown["params"].is_object() && shown["params"].contains("t")) {
            shown["params"]["t"] = HIDDEN;
        }
        if (shown.contains("resume") && shown["resume"].is_object() && shown["resume"].contains("key")) {
            shown["resume"]["key"] = HIDDEN;
        }
    } else if (type == "resume" && shown.contains("key")) {
        shown["key"] = HIDDEN;
    }
    return shown;
}

}  // namespace

// `wake` is called under the mutex, so clearing it under the same mutex cannot overlap a call. It
// must therefore not take this mutex itself. `signalled` stays set until a wait consumes it, so a
// signal that comes before the wait is not missed.
void TcpClientRegistry::signal() {
    std::lock_guard lock(mutex);
    signalled = true;
    arrived.notify_all();
    if (wake) wake();
}

TcpClient* TcpClientRegistry::find(std::uint64_t id) const {
    const auto found = std::find_if(clients.begin(), clients.end(), [id](const auto& entry) { return entry.first == id; });
    return found != clients.end() ? found->second : nullptr;
}

// `_registry` is declared before `_tcp` and so is ready when the lambda copies it; the parameter
// has been moved from by then. The socket's wake holds a share of the registry, not the client, so
// it stays callable whichever of the two goes first.
TcpClient::TcpClient(std::shared_ptr<TcpClientRegistry> registry, TcpSettings settings, bool debug)
    : _registry(std::move(registry)), _debug(debug), _tcp([&settings, registry = _registry] {
          settings.wake = [registry] { registry->signal(); };
          return std::move(settings);
      }()) {
    // Ids only count up, so an id noted before a client went cannot find a newer one. The list
    // holds a bare pointer, which the destructor takes out.
    _id = _registry->nextId++;
    _registry->clients.emplace_back(_id, this);
    // Kept until the socket's reports are done with, then handled one by one, outside the socket's own poll.
    _tcp.events().listen(*this, TcpEvent::CONNECTED, [this] { _reports.emplace_back(Arrived{}); });
    _tcp.events().listen(*this, TcpEvent::RECEIVED, [this](const TcpReceived& received) { _reports.emplace_back(received); });
    _tcp.events().listen(*this, TcpEvent::ENDED, [this](const TcpEnded& ended) { _reports.emplace_back(ended); });
}

TcpClient::~TcpClient() {
    std::erase_if(_registry->clients, [this](const auto& entry) { return entry.first == _id; });
}

std::string TcpClient::where() const { return _config.host + ":" + std::to_string(_config.tcpPort); }

void TcpClient::connect(const Config& config) {
    drop();
    _config = config;
    // The range keeps the cast to 16 bits exact: 65537 would turn into port 1. A refused address
    // leaves the state Idle, and its event waits for the next `poll`.
    if (config.host.empty() || config.tcpPort <= 0 || config.tcpPort > 65535) {
        raise(ClientEvent::CONNECTION, ConnectionResult{false, "no game-server address to connect to: " + where()});
        return;
    }
    _state = State::Connecting;
    _tcp.connect(config.host, static_cast<std::uint16_t>(config.tcpPort));
}

void TcpClient::disconnect() { drop(); }

// The new generation makes a `take` in progress return false, which ends its poll. Events still
// waiting are discarded as well, so callers raise theirs after this call. `_config` stays, so
// `where` can still name the server.
void TcpClient::drop() {
    ++_generation;
    _tcp.close();
    _reports.clear();
    _outbox.clear();
    _reader = GameServerFrames::Reader{};
    _state = State::Idle;
    _awaitingAnswer = false;
    _ownUserId = -1;
    _resumeKey.clear();
    _resumeSeconds = 0;
    _rooms.clear();
}

void TcpClient::sendLogin(const std::string& userName, const std::string& password, const std::string& zone,
                          const Params& params) {
    // Set only when the frame really went out; after a dropped one no answer would come and `busy`
    // would stay true.
    if (send({{"t", "login"}, {"user", userName}, {"password", password}, {"zone", zone}, {"params", params.toRecord()}})) {
        _awaitingAnswer = true;
    }
}

void TcpClient::sendLogout() {
    if (send({{"t", "logout"}})) _awaitingAnswer = true;
}

void TcpClient::sendExtension(const std::string& cmd, const Params& params) {
    send({{"t", "ext"}, {"cmd", cmd}, {"params", params.toRecord()}});
}

std::optional<Room> TcpClient::getRoomById(int id) const {
    const auto found = _rooms.find(id);
    if (found == _rooms.end()) return std::nullopt;
    return found->second;
}

bool TcpClient::send(const nlohmann::json& frame) {
    // The "resume" of a retry goes out on its own; nothing else until the session stands again.
    if (_state != State::Connected && !(_state == State::Resuming && textOf(frame, "t") == "resume")) {
        if (_debug) EngineLog::write(LogLevel::Debug, SOURCE, fmt::format("not connected, dropped: {}", forTheLog(frame).dump()));
        return false;
    }
    const auto bytes = GameServerFrames::encode(frame);
    if (!bytes) {
        EngineLog::error(SOURCE, "a \"{}\" frame too large to send to {} is dropped", textOf(frame, "t"), where());
        return false;
    }
    logFrame("out", frame);
    return _tcp.send(*bytes);
}

void TcpClient::logFrame(const char* direction, const nlohmann::json& frame) const {
    if (!_debug) return;
    EngineLog::write(LogLevel::Debug, SOURCE, fmt::format("{} {}: {}", direction, where(), forTheLog(frame).dump()));
}

// Extension requests do not count as awaiting an answer, so a connected client with nothing
// pending is not busy.
bool TcpClient::busy() const {
    const bool underWay = _state == State::Connecting || _state == State::Retrying || _state == State::Resuming;
    return underWay || _awaitingAnswer || !_outbox.empty() || !_reports.empty() || _reader.insideFrame() || _tcp.busy();
}

bool TcpClient::deliver(const Weak& alive) {
    while (!_outbox.empty()) {
        // Taken out of the queue before it runs: the listener may reach `drop`, which clears the
        // queue, or destroy the client, and either would destroy a function still in it while it
        // runs.
        const std::function<void()> next = std::move(_outbox.front());
        _outbox.pop_front();
        next();
        if (alive.expired()) return false;
    }
    return true;
}

void TcpClient::poll() {
    const Weak alive = _life;
    // What a call since the last poll had to report (a connect that could not start).
    if (!deliver(alive)) return;
    _tcp.poll();
    std::vector<Report> reports;
    // Swapped into a local list because a listener may reach `drop`, which clears `_reports`,
    // during the loop.
    reports.swap(_reports);
    // Read after the first `deliver`, so a connection that a listener started there counts as the
    // current one.
    const std::uint64_t generation = _generation;
    for (Report& report : reports) {
        if (!take(report, alive, generation)) return;
    }
}

bool TcpClient::take(Report& report, const Weak& alive, std::uint64_t generation) {
    if (std::holds_alternative<Arrived>(report)) {
        if (_state == State::Connecting) {
            _state = State::Connected;
            raise(ClientEvent::CONNECTION, ConnectionResult{true, {}});
        } else if (_state == State::Retrying) {
            // Must come before `send`, which lets "resume" through only in this state.
            _state = State::Resuming;
            if (send({{"t", "resume"}, {"key", _resumeKey}})) _awaitingAnswer = true;
        }
    } else if (const auto* received = std::get_if<TcpReceived>(&report)) {
        std::vector<nlohmann::json> frames;
        // Frames ahead of a fault are still handled: two good frames followed by a length of 1
        // raise their events first, then the fault is reported.
        const bool sound = _reader.feed(received->bytes, frames);
        for (const nlohmann::json& frame : frames) {
            logFrame("in", frame);
            // Asked for each frame, since ordinary frames may follow "resumed" in the same piece
            // of bytes.
            if (_state == State::Resuming) {
                onFrameWhileResuming(frame);
            } else {
                onFrame(frame);
            }
            if (!deliver(alive) || _generation != generation) return false;
        }
        if (!sound) fault(_reader.fault());
    } else {
        onEnded(std::get<TcpEnded>(report));
    }
    // `deliver` has to come first: once it returns false the client is gone and `_generation` may
    // not be read.
    return deliver(alive) && _generation == generation;
}

void TcpClient::onFrame(const nlohmann::json& frame) {
    const std::string type = textOf(frame, "t");
    if (type == "ext") {
        const auto room = frame.find("room");
        ExtensionResponse response{textOf(frame, "cmd"), Params::fromRecord(recordOf(frame, "params")), std::nullopt};
        if (room != frame.end() && room->is_number_integer()) response.sourceRoom = intOf(frame, "room", -1);
        raise(ClientEvent::EXTENSION_RESPONSE, std::move(response));
    } else if (type == "room_joined") {
        Room room = roomOf(recordOf(frame, "room"));
        _rooms[room.id] = room;
        raise(ClientEvent::ROOM_JOIN, RoomJoined{std::move(room)});
    } else if (type == "user_entered" || type == "user_left") {
        Room room = roomOf(recordOf(frame, "room"));
        User user = userOf(recordOf(frame, "user"));
        const bool entered = type == "user_entered";
        // Our own leaving forgets the room; anyone else's coming or going replaces the stored room
        // with the one just sent.
        if (!entered && user.id == _ownUserId) {
            _rooms.erase(room.id);
        } else {
            _rooms[room.id] = room;
        }
        raise(entered ? ClientEvent::USER_ENTER_ROOM : ClientEvent::USER_EXIT_ROOM, RoomUser{std::move(room), std::move(user)});
    } else if (type == "room_vars") {
        Room room = roomOf(recordOf(frame, "room"));
        // Updates a room already held but adds none, and raises no event.
        if (_rooms.contains(room.id)) _rooms[room.id] = std::move(room);
    } else if (type == "login") {
        _awaitingAnswer = false;
        User user = userOf(recordOf(frame, "user"));
        _ownUserId = user.id;
        const nlohmann::json& resume = recordOf(frame, "resume");
        _resumeKey = textOf(resume, "key");
        // Without a key there is no resuming, and negative seconds count as 0. The value serves as
        // a switch that `onEnded` reads; nothing here counts it down.
        _resumeSeconds = _resumeKey.empty() ? 0 : std::max(0, intOf(resume, "seconds", 0));
        raise(ClientEvent::LOGIN, LoggedIn{std::move(user)});
    } else if (type == "login_error") {
        _awaitingAnswer = false;
        raise(ClientEvent::LOGIN_ERROR, Failure{textOf(frame, "message"), intOf(frame, "code", 0)});
    } else if (type == "logout") {
        _awaitingAnswer = false;
        _ownUserId = -1;
        // With the resume data gone, a connection that ends after the logout is reported lost
        // instead of being retried.
        _resumeKey.clear();
        _resumeSeconds = 0;
        _rooms.clear();
        raise(ClientEvent::LOGOUT);
    } else if (type == "room_join_error") {
        raise(ClientEvent::ROOM_JOIN_ERROR, Failure{textOf(frame, "message"), 0});
    } else if (type == "object") {
        raise(ClientEvent::OBJECT_MESSAGE, ObjectMessage{recordOf(frame, "message")});
    } else if (type == "bye") {
        // The server is about to close: nothing it could still send counts, so the connection goes now.
        std::string reason = textOf(frame, "reason", "unknown");
        EngineLog::warn(SOURCE, "{} ends the connection: {}", where(), reason);
        // Comes before `lost`, whose event it would otherwise discard. It also forgets the resume
        // key, so a "bye" is not followed by a retry.
        drop();
        lost(reason.empty() ? "unknown" : std::move(reason));
    } else {
        EngineLog::warn(SOURCE, "a \"{}\" frame from {} is not expected here and is ignored", type, where());
    }
}

void TcpClient::onFrameWhileResuming(const nlohmann::json& frame) {
    const std::string type = textOf(frame, "t");
    if (type == "resumed") {
        // Rooms, user id and resume key are still those from before the break, so a later break
        // can be retried again.
        _state = State::Connected;
        _awaitingAnswer = false;
        EngineLog::info(SOURCE, "the session on {} is taken up again", where());
        raise(ClientEvent::CONNECTION_RESUME);
    } else if (type == "resume_failed") {
        EngineLog::warn(SOURCE, "the session on {} could not be taken up: {}", where(), textOf(frame, "message"));
        drop();
        lost("unknown");
    } else {
        EngineLog::warn(SOURCE, "a \"{}\" frame from {} before the session was taken up is ignored", type, where());
    }
}

void TcpClient::onEnded(const TcpEnded& ended) {
    const State state = _state;
    if (state == State::Idle) return;
    if (state == State::Connecting) {
        drop();
        raise(ClientEvent::CONNECTION, ConnectionResult{false, ended.message});
        return;
    }
    // Comes before the resume check: a connection cut in the middle of a frame is a fault, even
    // when the session could be resumed.
    if (_reader.insideFrame()) {
        fault(_reader.faultAtEnd());
        return;
    }
    // Only a Connected session is retried. An end while Retrying or Resuming falls through to the
    // loss below, so each break gets one attempt.
    if (state == State::Connected && _resumeSeconds > 0) {
        EngineLog::warn(SOURCE, "the connection to {} ended ({}); taking the session up again", where(), ended.message);
        retry();
        return;
    }
    EngineLog::warn(SOURCE, "the connection to {} ended: {}", where(), ended.message);
    drop();
    lost("unknown");
}

// Does without `drop` because the rooms, user id and resume key must survive. The reader starts
// afresh, since the new connection begins at a frame's first byte.
void TcpClient::retry() {
    _state = State::Retrying;
    _reader = GameServerFrames::Reader{};
    _awaitingAnswer = false;
    _tcp.connect(_config.host, static_cast<std::uint16_t>(_config.tcpPort));
    raise(ClientEvent::CONNECTION_RETRY);
}

// Takes the reason by value, as it may come from the reader that `drop` replaces. If a listener of
// the first event disconnects or connects anew, the waiting loss is discarded with the queue.
void TcpClient::fault(std::string reason) {
    EngineLog::error(SOURCE, "{} broke the protocol, the connection is closed: {}", where(), reason);
    drop();
    raise(ClientEvent::SOCKET_ERROR, Failure{reason, 0});
    lost("unknown");
}

void TcpClient::lost(std::string reason) { raise(ClientEvent::CONNECTION_LOST, ConnectionLost{std::move(reason)}); }

}  // namespace rez::gameserver

/*
 * Follows the connection of one match from the matching that names a host to the events the game
 * hears. A found match stores the connection data and looks the host up; the reply opens the
 * connection, its success sends the login, and the library's callbacks then become `PlatformEvent`
 * events. `_connectionData` survives a disconnect, so that a reconnect can look the host up again,
 * and goes when the current matching ends. `postConstruct` has to run first, because it makes the
 * client and registers the handlers; `preDestroy` ends both. While `_isActive` is off, events wait
 * in `_eventsQueue`.
 */
#include "platform/services/gameserverapi/SmartfoxService.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/enums/MatchMessagesEnum.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/IDebugConsole.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view REASON_UNKNOWN = "unknown";

// Lookups can be chained without checks in between: a null record, a record that is no object and
// a missing key all give null. The pointer leads into the record itself, so it is valid only while
// that record lives.
const nlohmann::json* field(const nlohmann::json* record, std::string_view key) {
    if (record == nullptr || !record->is_object()) return nullptr;
    const auto found = record->find(key);
    return found != record->end() ? &*found : nullptr;
}

std::string textOrEmpty(const nlohmann::json* value) {
    return value != nullptr && value->is_string() ? value->get<std::string>() : "";
}

SharedJson shared(nlohmann::json value) { return std::make_shared<const nlohmann::json>(std::move(value)); }

}  // namespace

SmartfoxService::SmartfoxService(SmartfoxServiceParamInfo params)
    : _events(params.dispatcher), _params(params), _log(Logging::getLogger<SmartfoxService>()) {}

SmartfoxService::~SmartfoxService() = default;

void SmartfoxService::postConstruct() {
    createClient();
    _events.listen(*this, PlatformEvent::SUITABLE_MATCHING_FOUND,
                   [this](const ServerEventData& found) { onMatchingFound(found); });
    _events.listen(*this, PlatformEvent::FINISH_MATCHING_SUCCESS, [this](const ServerReply& reply) {
        // The id is read from `d.mid` of the reply; without it the handler gets nothing and leaves
        // the connection data alone.
        const nlohmann::json* mid = field(field(reply.reply.get(), "d"), "mid");
        onMatchingFinished(mid != nullptr ? ObjectUtil::asText(mid) : std::nullopt);
    });
    _events.listen(*this, PlatformEvent::FINISH_MATCHING_FAILED, [this] { onMatchingFinished(std::nullopt); });
    _events.listen(*this, PlatformEvent::MATCHING_FINISHED,
                   [this](const MatchingFinished& finished) { onMatchingFinished(finished.mid); });
    _events.listen(*this, PlatformEvent::GAMESERVER_DISCONNECTED, [this] { onSmartfoxDisconnected(); });
    _events.listen(*this, PlatformEvent::APP_DEACTIVATE, [this] { onAppDeactivate(); });
    _events.listen(*this, PlatformEvent::APP_ACTIVATE, [this] { onAppActivate(); });
}

void SmartfoxService::preDestroy() {
    if (_smartfox) {
        // The handlers come off before the connection closes, so whatever the library reports
        // while closing no longer reaches this service and raises no event.
        detachHandlers();
        if (_smartfox->isConnected()) _smartfox->disconnect();
        retire(std::move(_smartfox));
    }
    _events.unlistenAll(*this);
    _events.unlistenAll(_hostLookup);
    _eventsQueue.clear();
}

// The library client.

void SmartfoxService::createClient() {
    if (_params.clients == nullptr) {
        _log->warn("no game-server client library: the game server cannot be reached");
        return;
    }
    _smartfox = _params.clients->create(_params.debug);
    attachHandlers();
}

void SmartfoxService::attachHandlers() {
    using namespace gameserver;
    // The registrations on the library share the owner `_clientHandlers`, apart from the service's
    // own ones on `_events`. `detachHandlers` can therefore cut off one client while the service
    // keeps listening to the rest of the game.
    EventDispatcher& library = _smartfox->events();
    library.listen(_clientHandlers, ClientEvent::CONNECTION, [this](const ConnectionResult& result) { onConnection(result); });
    library.listen(_clientHandlers, ClientEvent::CONNECTION_LOST, [this](const ConnectionLost& lost) { onConnectionLost(lost); });
    library.listen(_clientHandlers, ClientEvent::CONNECTION_RETRY,
                   [this] { _log->info("the game-server connection is being retried"); });
    library.listen(_clientHandlers, ClientEvent::CONNECTION_RESUME,
                   [this] { dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTION_RESUMED); });
    library.listen(_clientHandlers, ClientEvent::LOGIN, [this](const LoggedIn& login) { onLoginEvent(login); });
    library.listen(_clientHandlers, ClientEvent::LOGIN_ERROR, [this](const Failure& failure) { onLoginError(failure); });
    library.listen(_clientHandlers, ClientEvent::LOGOUT, [this] { onLogout(); });
    library.listen(_clientHandlers, ClientEvent::SOCKET_ERROR, [this](const Failure& failure) { onSocketError(failure); });
    library.listen(_clientHandlers, ClientEvent::ROOM_JOIN, [this](const RoomJoined& joined) { onRoomJoin(joined); });
    library.listen(_clientHandlers, ClientEvent::ROOM_JOIN_ERROR, [this](const Failure& failure) { onRoomJoinError(failure); });
    library.listen(_clientHandlers, ClientEvent::OBJECT_MESSAGE,
                   [this](const ObjectMessage& message) { onObjectMessage(message); });
    library.listen(_clientHandlers, ClientEvent::EXTENSION_RESPONSE,
                   [this](const ExtensionResponse& response) { onExtensionResponse(response); });
    library.listen(_clientHandlers, ClientEvent::USER_ENTER_ROOM, [this](const RoomUser& entered) { onUserEnterRoom(entered); });
    library.listen(_clientHandlers, ClientEvent::USER_EXIT_ROOM, [this](const RoomUser& left) { onUserExitRoom(left); });
}

void SmartfoxService::detachHandlers() {
    if (_smartfox) _smartfox->events().unlistenAll(_clientHandlers);
}

void SmartfoxService::retire(std::unique_ptr<gameserver::Client> client) {
    // The client may be reporting the very event that lets it go: it ends on the next timer turn instead.
    _retired.push_back(std::move(client));
    // The timer clears the whole list, so several clients let go within one turn end together.
    _params.clock.setTimeout(*this, 0, [this] { _retired.clear(); });
}

void SmartfoxService::dropClient() {
    if (!_smartfox) return;
    // A retired client lives on until the timer turn, and without its handlers it can no longer
    // report to this service in that time.
    detachHandlers();
    // The move leaves `_smartfox` null, so `isConnected` is false from here on and the next
    // `connect` makes a new client.
    retire(std::move(_smartfox));
}

// The contract.

void SmartfoxService::connect() {
    if (!_connectionData) {
        _log->warn("connect: no connection data");
        return;
    }
    // After a disconnect there is no client left, so a new one is made here with its handlers
    // attached. If there is no client library either, `createClient` has logged that and the call
    // ends.
    if (!_smartfox) createClient();
    if (!_smartfox) return;
    const SmartfoxConnectionData& data = *_connectionData;
    const SmartfoxPorts ports = data.ports.value_or(SmartfoxPorts{});
    gameserver::Config config;
    config.host = data.host.value_or("");
    config.tcpPort = ports.tcp;
    config.udpHost = config.host;
    config.httpPort = ports.http;
    config.httpsPort = ports.https;
    config.udpPort = ports.udp;
    config.zone = data.zone;
    config.useHttpTunnelFallback = true;
    _log->info("connect to {}:{} zone {}", config.host, config.tcpPort, config.zone);
    _smartfox->connect(config);
}

// Ends the connection together with its client. A call without a client, such as a second one in a
// row, does nothing and raises no event. The connection data stays, because a reconnect still
// needs the host id.
void SmartfoxService::disconnect(const std::string& reason) {
    if (!_smartfox) return;
    _log->info("disconnect: {}", reason);
    // The lookup pending now belongs to the connection that ends here. It is dropped at once, not when
    // "gameserver disconnected" is heard: in the background that event is heard only on the return, by when a
    // lookup started after this disconnect (a tournament joined meanwhile) may be under way.
    stopHostLookup();
    _loggedIn = false;
    if (_smartfox->isConnected()) _smartfox->disconnect();
    dropClient();
    _currentSFSUserId = -1;
    _currentSFSRoomId = -1;
    // Events of the ended connection that still wait in the background are dropped before the new
    // one is raised. In the other order the clear would also take "gameserver disconnected", and a
    // reconnect would not start its lookup.
    _eventsQueue.clear();
    dispatchEventIfActive(PlatformEvent::GAMESERVER_DISCONNECTED);
}

void SmartfoxService::reconnect(int hostId) {
    if (!_connectionData) {
        // The matching ended meanwhile: there is no host to move to.
        _log->warn("reconnect({}): no connection data", hostId);
        _reconnecting = false;
        return;
    }
    // Set before `disconnect` is called: `onSmartfoxDisconnected` starts the lookup only if it
    // finds this flag on, and in the foreground the event is dispatched from within that call.
    _reconnecting = true;
    if (hostId > 0) _connectionData->hostId = hostId;
    if (isConnected()) {
        // Its "gameserver disconnected" starts the lookup of the host.
        disconnect("reconnect to host " + std::to_string(_connectionData->hostId));
        return;
    }
    dropClient();
    connect();
}

void SmartfoxService::resign() {
    sendMessage(GameApiRequest{std::string(MatchMessagesEnum::MESSAGE_MATCH_RESIGN), std::nullopt});
}

void SmartfoxService::endMatch(const GameApiParams& params) {
    if (_params.network.isConnected()) {
        sendMessage(GameApiRequest{std::string(MatchMessagesEnum::MESSAGE_MATCH_END), params});
        return;
    }
    // With this reason `onConnectionLost` drops the client, if there is one, and raises
    // "connection lost" at once, without waiting for the library to notice that the device is
    // offline.
    onConnectionLost(gameserver::ConnectionLost{std::string(REASON_UNKNOWN)});
}

void SmartfoxService::matchOffer() {
    if (_reconnecting) {
        _log->info("matchOffer: held until the room on the new host fills");
        // The offer is only noted here. Connecting now could use the old address, since the stored
        // host and ports change only when the lookup answers.
        _offering = true;
        return;
    }
    if (isConnected()) {
        sendMessage(GameApiRequest{std::string(MatchMessagesEnum::MESSAGE_MATCH_OFFER), std::nullopt});
    } else {
        // The offer itself is not noted on this path: the game mode makes one whenever its room
        // reaches two users, and that covers it.
        connect();
    }
}

bool SmartfoxService::isConnected() const { return _smartfox && _smartfox->isConnected(); }

std::optional<GameServerRoom> SmartfoxService::getRoomById(int id) const {
    if (!_smartfox) return std::nullopt;
    const std::optional<gameserver::Room> room = _smartfox->getRoomById(id);
    if (!room) return std::nullopt;
    return roomOf(*room);
}

// The inactive queue.

void SmartfoxService::dispatchEventIfActive(const Event<NoPayload>& event) {
    if (_isActive) {
        _events.dispatch(event);
        return;
    }
    // `_isActive` starts as false, so events raised before the first `isActive(true)` wait here
    // too. The closure holds its own copy of the event and is handed the dispatcher at the replay.
    _eventsQueue.push_back({event.name, [event](EventDispatcher& events) { events.dispatch(event); }});
}

void SmartfoxService::isActive(bool active) {
    // The flag changes before the replay, so events that the replayed handlers cause are
    // dispatched directly and do not land in the queue again.
    _isActive = active;
    if (!active || _eventsQueue.empty()) return;
    // A handler may call back into this client, or let it go: the replay runs on its own copy.
    std::vector<QueuedEvent> queued = std::move(_eventsQueue);
    _eventsQueue.clear();
    // The loop below works on locals alone, the moved queue and this reference, so it does not
    // touch the service's members even if a handler lets the service go.
    EventDispatcher& events = _events;
    for (const QueuedEvent& event : queued) event.raise(events);
}

// Host lookup and the matching.

void SmartfoxService::onMatchingFound(const ServerEventData& found) {
    if (_connectionData) _log->warn("a new match replaces the connection data of host {}", _connectionData->hostId);
    const nlohmann::json* host = field(found.d.get(), "host");
    // The record starts fresh, so the host and the ports stay unset until the lookup answers and
    // nothing of an earlier match is carried over. A host id sent as "17" is read as 17, a missing
    // one as 0.
    SmartfoxConnectionData data;
    data.hostId = SmartfoxConnectionData::parseHostId(field(host, "host_id"));
    data.zone = textOrEmpty(field(host, "zone"));
    data.token = textOrEmpty(field(host, "token"));
    _connectionData = std::move(data);
    getGameserverHost(_connectionData->hostId);
}

void SmartfoxService::getGameserverHost(int hostId) {
    // An earlier pair of listeners ends first; otherwise one reply would be handled twice.
    stopHostLookup();
    _events.listen(_hostLookup, PlatformEvent::GAMESERVER_HOST_RECEIVED,
                   [this](const ServerReply& reply) { onHostReceived(reply); });
    _events.listen(_hostLookup, PlatformEvent::GAMESERVER_HOST_LOST, [this] { onHostLost(); });
    _log->info("looking up game-server host {}", hostId);
    // The request goes out after both listeners are in place, so a reply raised during the call
    // would still be heard.
    _params.api.getGameServer(hostId);
}

// Success and failure are listened for as a pair under one owner, so whichever arrives first ends
// both.
void SmartfoxService::stopHostLookup() { _events.unlistenAll(_hostLookup); }

void SmartfoxService::onHostLost() {
    _log->warn("the game-server host could not be looked up");
    stopHostLookup();
}

void SmartfoxService::onHostReceived(const ServerReply& reply) {
    stopHostLookup();
    if (!_connectionData) {
        _log->warn("a game-server host arrived after the matching ended");
        // The disconnect comes before the event below because it empties the queue: in the
        // background, a "connection lost" raised first would be wiped.
        disconnect("host received without connection data");
        dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTION_LOST, ConnectionLoss{std::string(REASON_UNKNOWN)});
        return;
    }
    const nlohmann::json* d = field(reply.reply.get(), "d");
    _connectionData->host = textOrEmpty(field(d, "h"));
    _connectionData->ports = SmartfoxConnectionData::parsePorts(field(d, "p"));
    // A connection already logged in only repeats the login hook, with null because there is no
    // new user record. An open one without a login gets the login request, and with no connection
    // at all one is opened to the address just stored.
    if (isConnected() && _loggedIn) {
        onLogin(nullptr);
        dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTED);
    } else if (isConnected()) {
        sendLoginRequest();
        dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTED);
    } else {
        connect();
    }
}

void SmartfoxService::onMatchingFinished(std::optional<std::string> mid) {
    if (!mid) {
        _log->warn("a matching ended without its id");
        return;
    }
    // Only the end of the current matching takes the data away. If matching 7 ends after matching
    // 8 has begun, the data belongs to 8 and stays. An unset current id never equals `mid`, which
    // has a value by now.
    if (mid == _params.match.matchingId()) {
        _log->info("matching {} finished: the connection data goes", *mid);
        _connectionData.reset();
    } else {
        _log->info("matching {} finished; the current one is {}", *mid, _params.match.matchingId().value_or("none"));
    }
}

void SmartfoxService::onSmartfoxDisconnected() {
    // The lookup of the connection that ended was dropped by `disconnect` itself.
    if (!_reconnecting) return;
    if (!_connectionData) {
        _log->warn("the reconnect stops: the matching ended meanwhile");
        _reconnecting = false;
        return;
    }
    getGameserverHost(_connectionData->hostId);
}

// The background limit.

void SmartfoxService::onAppDeactivate() { _lastDeactivateTime = _params.clock.msSinceStart(); }

void SmartfoxService::onAppActivate() {
    // A stay away is judged once, at the activation that ends it: the device may report the return again, and by
    // then a connection made since the return is not one that waited in the background.
    const WallClock::Milliseconds departure = std::exchange(_lastDeactivateTime, 0);
    if (!isConnected() || departure <= 0) return;
    // The limit itself is still allowed: gone at 10000 and back at 130000 is exactly 120000 and
    // keeps the connection, while back at 130001 drops it.
    if (_params.clock.msSinceStart() - departure > BACKGROUND_LIMIT_MS) {
        disconnect("the application was in the background for more than 2 minutes");
    }
}

// Login and sending.

void SmartfoxService::sendLoginRequest() {
    // The matching may end while the connection is being made; then there is neither zone nor
    // token to log in with, and nothing is sent.
    if (!_smartfox || !_connectionData) return;
    gameserver::Params params;
    params.putText("t", _connectionData->token);
    _smartfox->sendLogin(std::string(USER_PREFIX) + _params.match.userId().value_or(""), "", _connectionData->zone, params);
}

void SmartfoxService::sendExtension(const std::string& cmd, const gameserver::Params& params) {
    // This check also covers a missing client, because `isConnected` is false without one.
    if (!isConnected()) return;
    _smartfox->sendExtension(cmd, params);
}

gameserver::Params SmartfoxService::paramsOf(const GameApiRequest& message) {
    nlohmann::json record = nlohmann::json::object();
    if (message.params) {
        for (const auto& entry : *message.params) {
            nlohmann::json& slot = record[entry.first];
            // The visitor assigns the type actually held, so 5 stays a number, true a boolean and
            // "5" a text in the record that `fromRecord` reads. Without parameters the record is
            // an empty object, not null.
            std::visit([&slot](const auto& value) { slot = value; }, entry.second);
        }
    }
    return gameserver::Params::fromRecord(record);
}

// The variables go into a shared read-only record of their own, so an event waiting in the queue
// does not depend on the library's room object.
GameServerRoom SmartfoxService::roomOf(const gameserver::Room& room) {
    return GameServerRoom{room.id, shared(room.variables.toRecord())};
}

GameServerUser SmartfoxService::userOf(const gameserver::User& user) {
    return GameServerUser{user.id, shared(user.variables.toRecord())};
}

void SmartfoxService::printToConsole(std::string_view line) {
    if (_params.console != nullptr) _params.console->print(line);
}

// What the library reports.

void SmartfoxService::onConnection(const gameserver::ConnectionResult& result) { onConnected(result); }

void SmartfoxService::onConnected(const gameserver::ConnectionResult& result) {
    if (!result.success) {
        _log->debug("the game-server connection failed: {}", result.errorMessage);
        return;
    }
    // The move to another host counts as done once the connection stands, before the login is
    // answered. From here `matchOffer` no longer holds offers back.
    _reconnecting = false;
    sendLoginRequest();
    // "Connected" does not mean logged in: the answer to the login arrives separately, as the
    // library's LOGIN or LOGIN_ERROR.
    dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTED);
    _log->debug("connected to the game server; login sent");
}

void SmartfoxService::onConnectionLost(const gameserver::ConnectionLost& lost) {
    _log->warn("the game-server connection is lost: {}", lost.reason);
    // Only the reason "unknown" drops the client here; with another reason it is kept. The event
    // follows the disconnect, which would otherwise clear it from the queue.
    if (lost.reason == REASON_UNKNOWN) disconnect("connection lost");
    dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTION_LOST, ConnectionLoss{lost.reason});
}

void SmartfoxService::onLoginEvent(const gameserver::LoggedIn& login) { onLogin(&login); }

void SmartfoxService::onLogin(const gameserver::LoggedIn* login) {
    // Null comes from `onHostReceived` for a login made earlier, and the stored user id is kept.
    // `_loggedIn` is not set here; the game mode does that in its override.
    if (login != nullptr) _currentSFSUserId = login->user.id;
}

void SmartfoxService::onLoginError(const gameserver::Failure& failure) {
    _log->warn("the game-server login failed: {}", failure.errorMessage);
    // An open connection would keep the matching time-out waiting: the client lets it go.
    disconnect("login error");
    // Has to follow `disconnect`, which resets the id to -1; set earlier, the -2 that marks a
    // failed login would be lost.
    _currentSFSUserId = -2;
    dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTION_ERROR);
    printToConsole("onLoginError!!!");
}

void SmartfoxService::onLogout() {
    _loggedIn = false;
    _currentSFSUserId = -1;
    _currentSFSRoomId = -1;
    disconnect("logout");
}

void SmartfoxService::onSocketError(const gameserver::Failure& failure) {
    _log->warn("game-server socket error: {}", failure.errorMessage);
    // Unlike a failed login, a socket error leaves the client and the stored ids as they are, and
    // only the event goes out.
    dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTION_ERROR);
    printToConsole("onSocketError!!!");
}

void SmartfoxService::onRoomJoin(const gameserver::RoomJoined& joined) { onJoinRoom(joined); }

void SmartfoxService::onJoinRoom(const gameserver::RoomJoined& joined) { _currentSFSRoomId = joined.room.id; }

void SmartfoxService::onRoomJoinError(const gameserver::Failure& failure) {
    _log->warn("the game server could not seat the player: {}", failure.errorMessage);
    disconnect("room join error");
    // As with the login, -2 marks the failure and is set after `disconnect`, which writes -1.
    _currentSFSRoomId = -2;
    dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTION_ERROR);
    printToConsole("onJoinRoomError!!!");
}

void SmartfoxService::onObjectMessage(const gameserver::ObjectMessage& message) {
    // Not a command of the match: raised without a command name, so that no model obeys it.
    _log->info("object message: {}", message.message.dump());
    dispatchEventIfActive(PlatformEvent::GAME_API_MESSAGE, GameApiMessage{std::nullopt, shared(message.message), std::nullopt});
}

void SmartfoxService::onExtensionResponse(const gameserver::ExtensionResponse& response) {
    const WallClock::Milliseconds now = _params.clock.msSinceStart();
    // Responses at 100, 105, 110 and 115 form one burst of 4, each gap being 5. One at 200 closes
    // it: 4 is over the limit of 3, so the burst is logged, the history emptied and a new one
    // begun. A burst is thus judged only when a later response arrives, and a gap of exactly 12
    // still belongs to it.
    if (now - _lastMesstageTime > BURST_GAP_MS) {
        if (_lastMesstageFromServerHistory.size() > BURST_LIMIT) {
            _log->error("Income messages streak from SMARTFOX!!! length= {}", _lastMesstageFromServerHistory.size());
        }
        _lastMesstageFromServerHistory.clear();
    }
    _lastMesstageTime = now;
    _lastMesstageFromServerHistory.push_back(response.cmd);
    _log->debug("extension response {} {}", response.cmd, response.params.toRecord().dump());
    dispatchEventIfActive(PlatformEvent::GAME_API_MESSAGE,
                          GameApiMessage{response.cmd, shared(response.params.toRecord()), response.sourceRoom});
}

}  // namespace rez

/*
 * Takes a client from a confirmed tournament join to a logged-in session and turns room changes
 * into tournament events. The join reply is stored as connection data, which the host lookup, the
 * login and the tagging of commands all read, so it has to be set before any of them runs. A
 * successful connection sends the login, and onLogin then marks the session as logged in. That
 * mark decides whether a later join can use the open connection or needs a new one.
 */
#include "platform/services/gameserverapi/SmartfoxServiceTournamentMode.hpp"

#include <nlohmann/json.hpp>

#include "platform/managers/web/IMatchContext.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

void SmartfoxServiceTournamentMode::postConstruct() {
    SmartfoxService::postConstruct();
    _events.listen(*this, PlatformEvent::ON_JOIN_TOURNAMENT_SUCCESS,
                   [this](const ServerReply& reply) { onJoinTournamentSuccess(reply); });
}

void SmartfoxServiceTournamentMode::onJoinTournamentSuccess(const ServerReply& reply) {
    const nlohmann::json* d = nullptr;
    // A reply without a body, or whose body is no object or has no "d", leaves d null; every
    // lookup below then yields null instead of failing.
    if (reply.reply && reply.reply->is_object() && reply.reply->contains("d")) d = &(*reply.reply)["d"];
    const auto value = [d](const char* key) -> const nlohmann::json* {
        return d != nullptr && d->is_object() && d->contains(key) ? &(*d)[key] : nullptr;
    };
    SmartfoxConnectionData data;
    data.hostId = SmartfoxConnectionData::parseHostId(value("host"));
    data.tid = ObjectUtil::asText(value("tid"));
    // Replaces the data of any earlier tournament before the login below, which takes its zone and
    // tid from here.
    _connectionData = std::move(data);
    _log->info("tournament {} on host {}", _connectionData->tid.value_or("none"), _connectionData->hostId);

    // The connection is up but no login has completed on it, so the login goes out at once with
    // the new data and no host lookup is made.
    if (isConnected() && !_loggedIn) {
        sendLoginRequest();
        return;
    }
    if (isConnected()) {
        // Still logged in to the previous tournament: its session ends with a connection of its own, and the new
        // tournament is joined on a fresh one.
        disconnect("a new tournament");
    }
    getGameserverHost(_connectionData->hostId);
}

// Takes the parameters by value, so the caller's own set stays as it was. A missing tid or user id
// goes out as an empty text, so the three keys are present in every login and command.
gameserver::Params SmartfoxServiceTournamentMode::tagged(gameserver::Params params) const {
    params.putText("type", std::string(TOURNAMENT_TYPE));
    params.putText("tid", _connectionData ? _connectionData->tid.value_or("") : "");
    params.putText("uid", _params.match.userId().value_or(""));
    return params;
}

void SmartfoxServiceTournamentMode::sendLoginRequest() {
    // Does nothing without a library client or before a join has been confirmed, as there would be
    // no zone to log in to.
    if (!_smartfox || !_connectionData) return;
    _smartfox->sendLogin(std::string(USER_PREFIX) + _params.match.userId().value_or(""), "", _connectionData->zone,
                         tagged(gameserver::Params{}));
}

void SmartfoxServiceTournamentMode::onConnected(const gameserver::ConnectionResult& result) {
    // A failed attempt leaves _reconnecting as it was and raises no event here.
    if (!result.success) {
        _log->debug("the game-server connection failed: {}", result.errorMessage);
        return;
    }
    _reconnecting = false;
    sendLoginRequest();
    // Raised once the login request is out, not once it is answered; ON_LOGIN_TO_TOURNAMENT
    // reports the answer.
    dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTED);
    _log->debug("connected to the game server; tournament login sent");
}

void SmartfoxServiceTournamentMode::onLogin(const gameserver::LoggedIn* login) {
    SmartfoxService::onLogin(login);
    dispatchEventIfActive(PlatformEvent::ON_LOGIN_TO_TOURNAMENT);
    _loggedIn = true;
}

void SmartfoxServiceTournamentMode::onJoinRoom(const gameserver::RoomJoined& joined) {
    SmartfoxService::onJoinRoom(joined);
    _log->debug("tournament room {} joined: {} players, {} spectators", joined.room.id, joined.room.users.size(),
                joined.room.spectatorCount);
    // The event carries the room as roomOf converts it, so listeners need not know the library's
    // own type.
    dispatchEventIfActive(PlatformEvent::ON_JOINROOM_IN_TOURNAMENT, TournamentRoomJoin{roomOf(joined.room)});
}

void SmartfoxServiceTournamentMode::onUserEnterRoom(const gameserver::RoomUser& entered) {
    _log->debug("user {} entered tournament room {}: {} players, {} spectators", entered.user.id, entered.room.id,
                entered.room.users.size(), entered.room.spectatorCount);
    dispatchEventIfActive(PlatformEvent::ON_USER_ENTER_ROOM_IN_TOURNAMENT,
                          TournamentRoomUser{roomOf(entered.room), userOf(entered.user)});
}

void SmartfoxServiceTournamentMode::onUserExitRoom(const gameserver::RoomUser& left) {
    _log->debug("user {} left tournament room {}: {} players, {} spectators", left.user.id, left.room.id, left.room.users.size(),
                left.room.spectatorCount);
    dispatchEventIfActive(PlatformEvent::ON_USER_EXIT_ROOM_IN_TOURNAMENT,
                          TournamentRoomUser{roomOf(left.room), userOf(left.user)});
}

void SmartfoxServiceTournamentMode::sendMessage(const GameApiRequest& message) {
    // A command given while there is no connection is dropped, not queued, and the caller is not
    // told. Only the connection is checked here, not the login.
    if (!isConnected()) return;
    sendExtension(message.cmd, tagged(paramsOf(message)));
    _log->debug("sent {}", message.cmd);
}

}  // namespace rez

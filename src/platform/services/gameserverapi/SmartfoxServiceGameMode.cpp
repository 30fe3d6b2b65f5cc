/*
 * Runs the two-player side of the connection: it raises the room events around login and seating,
 * counts the users in the room and offers the match once there are two. The room fills either as
 * this player joins or when the other one enters, and both paths end in `processMatchOffering`.
 */
#include "platform/services/gameserverapi/SmartfoxServiceGameMode.hpp"

#include <nlohmann/json.hpp>

#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {
constexpr int ROOM_SIZE = 2;
}  // namespace

void SmartfoxServiceGameMode::onConnected(const gameserver::ConnectionResult& result) {
    if (!result.success) {
        _log->debug("the game-server connection failed: {}", result.errorMessage);
        return;
    }
    _reconnecting = false;
    sendLoginRequest();
    dispatchEventIfActive(PlatformEvent::GAMESERVER_CONNECTED);
    _log->debug("connected to the game server; login sent");
}

void SmartfoxServiceGameMode::onLogin(const gameserver::LoggedIn* login) {
    SmartfoxService::onLogin(login);
    dispatchEventIfActive(PlatformEvent::ROOM_JOIN_START);
    _loggedIn = true;
}

void SmartfoxServiceGameMode::onJoinRoom(const gameserver::RoomJoined& joined) {
    SmartfoxService::onJoinRoom(joined);
    dispatchEventIfActive(PlatformEvent::ROOM_JOIN_SUCCESS);
    _currentUsersCount = static_cast<int>(joined.room.users.size());
    if (!_connectionData) {
        disconnect("seated after the matching ended");
        return;
    }
    // Two users at the moment of joining mean the opponent was there first. With one, the offer
    // waits for `onUserEnterRoom`.
    if (_currentUsersCount == ROOM_SIZE) {
        dispatchEventIfActive(PlatformEvent::OPPONENT_JOINED_ROOM);
        processMatchOffering();
    } else if (_currentUsersCount > ROOM_SIZE) {
        Assert::assertTrue(false, TOO_MANY_USERS);
    }
}

void SmartfoxServiceGameMode::onUserEnterRoom(const gameserver::RoomUser& entered) {
    _currentUsersCount = static_cast<int>(entered.room.users.size());
    dispatchEventIfActive(PlatformEvent::OPPONENT_JOINED_ROOM);
    if (_currentUsersCount == ROOM_SIZE) {
        processMatchOffering();
    } else if (_currentUsersCount > ROOM_SIZE) {
        Assert::assertTrue(false, TOO_MANY_USERS);
    }
}

void SmartfoxServiceGameMode::onUserExitRoom(const gameserver::RoomUser& /*left*/) {
    dispatchEventIfActive(PlatformEvent::OPPONENT_LEFT_ROOM);
}

void SmartfoxServiceGameMode::processMatchOffering() {
    if (_offering) _log->info("the offer asked for while moving hosts goes out now");
    _offering = false;
    // Cleared before `matchOffer`, which would otherwise hold the offer again and send nothing.
    // The call does not depend on `_offering`: a room that fills gets an offer whether or not one
    // was held.
    _reconnecting = false;
    matchOffer();
}

void SmartfoxServiceGameMode::sendMessage(const GameApiRequest& message) {
    // `sendExtension` checks this too; checking here as well keeps a dropped command from being
    // logged as sent.
    if (!isConnected()) return;
    const gameserver::Params params = paramsOf(message);
    sendExtension(message.cmd, params);
    _log->debug("sent {} {}", message.cmd, params.toRecord().dump());
}

}  // namespace rez

#pragma once

#include "platform/services/gameserverapi/SmartfoxService.hpp"

namespace rez {

/// The one-against-one client: logs in with the token of the matching, follows the players of the room the
/// server seats it in, tells of the opponent's arrival and departure, and offers the match as soon as the room
/// holds two players.
class SmartfoxServiceGameMode final : public SmartfoxService {
public:
    static constexpr std::string_view TOO_MANY_USERS = "Amount of user in room can't be more than 2!!!";

    using SmartfoxService::SmartfoxService;

    void sendMessage(const GameApiRequest& message) override;

protected:
    void onConnected(const gameserver::ConnectionResult& result) override;
    void onLogin(const gameserver::LoggedIn* login) override;
    void onJoinRoom(const gameserver::RoomJoined& joined) override;
    void onUserEnterRoom(const gameserver::RoomUser& entered) override;
    void onUserExitRoom(const gameserver::RoomUser& left) override;

private:
    /// The room holds both players: the offer goes out, also one asked for while the client moved hosts.
    void processMatchOffering();
};

}  // namespace rez

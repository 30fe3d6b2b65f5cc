#pragma once

#include "platform/services/gameserverapi/SmartfoxService.hpp"

namespace rez {

/// The tournament client: connects when the back end confirms a tournament join, logs in with the tournament's
/// parameters, passes every room event on as a tournament event, and tags every command with the tournament.
class SmartfoxServiceTournamentMode final : public SmartfoxService {
public:
    static constexpr std::string_view TOURNAMENT_TYPE = "tournament";

    using SmartfoxService::SmartfoxService;

    void postConstruct() override;
    void sendMessage(const GameApiRequest& message) override;
    /// The login with the texts `type` "tournament", `tid` and `uid`.
    void sendLoginRequest() override;

protected:
    void onConnected(const gameserver::ConnectionResult& result) override;
    void onLogin(const gameserver::LoggedIn* login) override;
    void onJoinRoom(const gameserver::RoomJoined& joined) override;
    void onUserEnterRoom(const gameserver::RoomUser& entered) override;
    void onUserExitRoom(const gameserver::RoomUser& left) override;

private:
    void onJoinTournamentSuccess(const ServerReply& reply);
    /// The parameters with the three tournament texts put in.
    gameserver::Params tagged(gameserver::Params params) const;
};

}  // namespace rez

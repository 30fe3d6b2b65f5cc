#pragma once

namespace rez {

/// The lobby controller ("LobbyController") as the lobbies' switch buttons use it: which lobby is shown, whether the
/// tournament lobby is open to the player, and the switches themselves.
class ILobbySwitch {
public:
    virtual ~ILobbySwitch() = default;

    /// Makes the tournament lobby active and asks for it, when the player may use it.
    virtual void switchToTournament() = 0;
    virtual void switchToOneVsOne() = 0;
    /// Makes the home lobby active where it can be, and asks for the active lobby in every case.
    virtual void switchToHomeLobby() = 0;
    /// The player's displayed level is high enough for the tournament lobby.
    virtual bool isTournamentLobbyAvailable() const = 0;
    virtual bool isCurrentLobbyHome() const = 0;
};

}  // namespace rez

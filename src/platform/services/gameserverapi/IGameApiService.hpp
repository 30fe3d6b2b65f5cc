#pragma once

#include <optional>
#include <string>

#include "platform/events/PlatformEvent.hpp"
#include "platform/services/gameserverapi/GameApiRequest.hpp"

namespace rez {

/// What the live match, its supervisors and the exit handling ask of the game server.
///
/// Outcomes arrive as the game-server events of `PlatformEvent` (connected, disconnected, connection lost,
/// "game api message" for every command the server sends), never as return values.
class IGameApiService {
public:
    virtual ~IGameApiService() = default;

    /// Connects to the game-server host of the current match or tournament and logs in.
    virtual void connect() = 0;
    /// Drops the connection; `reason` only goes to the log.
    virtual void disconnect(const std::string& reason) = 0;
    /// Moves to the host with that id; a non-positive id keeps the current host.
    virtual void reconnect(int hostId) = 0;
    /// Sends "match.resign" without parameters.
    virtual void resign() = 0;
    /// Sends "match.end" while the device is online; offline, the connection counts as lost for the reason "unknown".
    virtual void endMatch(const GameApiParams& params) = 0;
    /// Sends the command while the game server is connected; otherwise drops it and reports nothing.
    virtual void sendMessage(const GameApiRequest& message) = 0;
    /// Offers a match or a rematch: "match.offer" when connected, otherwise connects first and the offer follows
    /// when the room fills.
    virtual void matchOffer() = 0;
    /// The game server is connected, logged in or not.
    virtual bool isConnected() const = 0;
    /// The game-server room with that id, or none.
    virtual std::optional<GameServerRoom> getRoomById(int id) const = 0;
};

}  // namespace rez

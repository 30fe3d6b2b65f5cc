#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"

namespace rez {

class EventDispatcher;
class IConnectivity;
class IDebugConsole;
class IMatchContext;
class ServerApiService;
class SmartfoxService;
class WallClock;

namespace gameserver {
class ClientFactory;
}

/// The game server as the rest of the game reaches it, registered as "GameApiService": it holds the client of
/// the kind the game mode calls for (the tournament client in "tournament", the one-against-one client in every
/// other mode) and forwards every operation to it. A change of kind replaces the client; its connection closes
/// without any event.
class SmartfoxServiceManager final : public Wireable, public IGameApiService {
public:
    /// `console` is the in-app debug console, if the program has one; `debugRuntime` lets the library clients
    /// log every frame.
    explicit SmartfoxServiceManager(IDebugConsole* console = nullptr, bool debugRuntime = false);
    ~SmartfoxServiceManager() override;

    void postConstruct() override;
    void preDestroy() override;

    void connect() override;
    void disconnect(const std::string& reason) override;
    void reconnect(int hostId) override;
    void resign() override;
    void endMatch(const GameApiParams& params) override;
    void sendMessage(const GameApiRequest& message) override;
    void matchOffer() override;
    bool isConnected() const override;
    std::optional<GameServerRoom> getRoomById(int id) const override;

    /// The client held; none only before the first choice.
    const SmartfoxService* service() const { return _smartfoxService.get(); }

private:
    void setGameMode(const std::string& mode);
    void setIsActive(bool active);
    /// Makes the client of the kind the game mode calls for, unless the one held is of that kind.
    void selectService();
    void dropService();

    IDebugConsole* _console;
    bool _debugRuntime;
    std::string _gameMode;
    bool _isActive = false;
    std::unique_ptr<SmartfoxService> _smartfoxService;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<ServerApiService> _api;
    Inject<IMatchContext> _match;
    Inject<IConnectivity> _network;
    /// The program's library; a program without one cannot reach a game server.
    Inject<gameserver::ClientFactory> _clients;
    Bound<std::string> _boundGameMode;
    Bound<bool> _boundIsActive;
};

}  // namespace rez

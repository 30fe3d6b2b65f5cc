#pragma once

namespace rez {

class EventDispatcher;
class IConnectivity;
class IDebugConsole;
class IMatchContext;
class ServerApiService;
class WallClock;

namespace gameserver {
class ClientFactory;
}

/// What a game-server client is built with: the component's own needs, handed on.
struct SmartfoxServiceParamInfo {
    EventDispatcher& dispatcher;
    /// The back-end client, for the host lookup ("ggs").
    ServerApiService& api;
    /// The user id and the current matching id.
    IMatchContext& match;
    /// The device's connectivity, which decides whether an end of match can be sent.
    IConnectivity& network;
    WallClock& clock;
    /// Makes the library clients; none in a program that cannot reach a game server.
    gameserver::ClientFactory* clients = nullptr;
    /// The in-app debug console, for the notices testers look for; none when the program has no console.
    IDebugConsole* console = nullptr;
    /// The library clients log every frame: only in a debugging runtime.
    bool debug = false;

    static SmartfoxServiceParamInfo create(EventDispatcher& dispatcher, ServerApiService& api, IMatchContext& match,
                                           IConnectivity& network, WallClock& clock, gameserver::ClientFactory* clients,
                                           IDebugConsole* console, bool debug) {
        return SmartfoxServiceParamInfo{dispatcher, api, match, network, clock, clients, console, debug};
    }
};

}  // namespace rez

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/gameserver/GameServerClient.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/gameserverapi/GameApiRequest.hpp"
#include "platform/services/gameserverapi/SmartfoxConnectionData.hpp"
#include "platform/services/gameserverapi/SmartfoxServiceParamInfo.hpp"

namespace rez {

class ILogger;

/// A client of the game server for the current match or tournament: it holds where to connect, looks the host
/// up with the back end, connects, logs in, sends the match commands, and raises what the server reports as
/// the game-server events of `PlatformEvent`. While the game is in the background its events wait in a queue
/// and follow in order on return; after more than two minutes away the connection is dropped. Its two modes
/// fill in the login, the room events and the sending of commands.
///
/// Only `SmartfoxServiceManager` makes and drops clients; it calls `postConstruct` and `preDestroy`.
class SmartfoxService : public Owner {
public:
    static constexpr std::string_view USER_PREFIX = "user-";
    /// Milliseconds in the background after which the connection is not kept.
    static constexpr WallClock::Milliseconds BACKGROUND_LIMIT_MS = 120000;
    /// Responses closer together than this count as one burst.
    static constexpr WallClock::Milliseconds BURST_GAP_MS = 12;
    /// A burst of more responses than this is reported.
    static constexpr std::size_t BURST_LIMIT = 3;

    explicit SmartfoxService(SmartfoxServiceParamInfo params);
    ~SmartfoxService() override;
    SmartfoxService(const SmartfoxService&) = delete;
    SmartfoxService& operator=(const SmartfoxService&) = delete;

    virtual void postConstruct();
    /// Closes the connection without an event and ends every registration; the client is dropped after it.
    virtual void preDestroy();

    void connect();
    void disconnect(const std::string& reason);
    void reconnect(int hostId);
    void resign();
    void endMatch(const GameApiParams& params);
    virtual void sendMessage(const GameApiRequest& message) = 0;
    void matchOffer();
    bool isConnected() const;
    std::optional<GameServerRoom> getRoomById(int id) const;

    /// The game's foreground flag; events raised while it is off wait, and follow when it comes on.
    void isActive(bool active);
    bool isActive() const { return _isActive; }

    /// Asks the back end for the address of the host with that id; the reply leads to `connect` or the login.
    void getGameserverHost(int hostId);
    /// The one-against-one login: the user "user-" and the user id, no password, the zone and the token as `t`.
    virtual void sendLoginRequest();

    const std::optional<SmartfoxConnectionData>& connectionData() const { return _connectionData; }
    bool loggedIn() const { return _loggedIn; }
    bool reconnecting() const { return _reconnecting; }
    bool offering() const { return _offering; }

protected:
    /// Every event of the client goes out here: at once in the foreground, queued in the background.
    template <class P>
    void dispatchEventIfActive(const Event<P>& event, P payload) {
        if (_isActive) {
            _events.dispatch(event, payload);
            return;
        }
        _eventsQueue.push_back(
            {event.name, [event, payload = std::move(payload)](EventDispatcher& events) { events.dispatch(event, payload); }});
    }
    void dispatchEventIfActive(const Event<NoPayload>& event);

    // The hooks of the modes.
    /// The connection result: both modes log in on success, each its own way.
    virtual void onConnected(const gameserver::ConnectionResult& result);
    /// The login succeeded; without a record when a host reply finds the client logged in already.
    virtual void onLogin(const gameserver::LoggedIn* login);
    virtual void onJoinRoom(const gameserver::RoomJoined& joined);
    virtual void onUserEnterRoom(const gameserver::RoomUser& entered) = 0;
    virtual void onUserExitRoom(const gameserver::RoomUser& left) = 0;

    /// Sends an extension request while connected; the modes build the parameters.
    void sendExtension(const std::string& cmd, const gameserver::Params& params);
    /// The command's parameters as the server's typed object; empty without any.
    static gameserver::Params paramsOf(const GameApiRequest& message);
    /// A room of the library as the game's events carry it.
    static GameServerRoom roomOf(const gameserver::Room& room);
    static GameServerUser userOf(const gameserver::User& user);
    void printToConsole(std::string_view line);
    /// Drops the library client without telling it to disconnect and without an event.
    void dropClient();

    EventDispatcher& _events;
    SmartfoxServiceParamInfo _params;
    std::shared_ptr<ILogger> _log;
    std::unique_ptr<gameserver::Client> _smartfox;
    std::optional<SmartfoxConnectionData> _connectionData;
    bool _loggedIn = false;
    bool _reconnecting = false;
    bool _offering = false;
    bool _isActive = false;
    int _currentUsersCount = 0;
    int _currentSFSUserId = -1;
    int _currentSFSRoomId = -1;

private:
    struct QueuedEvent {
        std::string_view name;
        std::function<void(EventDispatcher&)> raise;
    };

    void createClient();
    void attachHandlers();
    void detachHandlers();
    void retire(std::unique_ptr<gameserver::Client> client);

    void onMatchingFound(const ServerEventData& found);
    void onMatchingFinished(std::optional<std::string> mid);
    void onSmartfoxDisconnected();
    void onAppDeactivate();
    void onAppActivate();
    void onHostReceived(const ServerReply& reply);
    void onHostLost();
    void stopHostLookup();

    void onConnection(const gameserver::ConnectionResult& result);
    void onConnectionLost(const gameserver::ConnectionLost& lost);
    void onLoginEvent(const gameserver::LoggedIn& login);
    void onLoginError(const gameserver::Failure& failure);
    void onLogout();
    void onSocketError(const gameserver::Failure& failure);
    void onRoomJoin(const gameserver::RoomJoined& joined);
    void onRoomJoinError(const gameserver::Failure& failure);
    void onObjectMessage(const gameserver::ObjectMessage& message);
    void onExtensionResponse(const gameserver::ExtensionResponse& response);

    std::vector<QueuedEvent> _eventsQueue;
    /// The clock at the last departure to the background, until the activation that ends it; 0 otherwise.
    WallClock::Milliseconds _lastDeactivateTime = 0;
    WallClock::Milliseconds _lastMesstageTime = 0;
    /// The commands of the responses of the current burst.
    std::vector<std::string> _lastMesstageFromServerHistory;
    /// The registrations on the library client, ended together when it is let go.
    Owner _clientHandlers;
    /// The two carriers of a pending host lookup.
    Owner _hostLookup;
    /// Library clients let go inside one of their own events: they end on the next timer turn, outside it.
    std::vector<std::unique_ptr<gameserver::Client>> _retired;
};

}  // namespace rez

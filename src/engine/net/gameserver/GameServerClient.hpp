#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez::gameserver {

/// The named values of a command, a login or a variable list: integers, flags and texts (records and lists pass
/// through unchanged). Built from a plain record and turned back into one.
class Params {
public:
    Params() = default;
    /// The record's keys and values; anything but a record gives no values.
    static Params fromRecord(const nlohmann::json& record);

    bool contains(std::string_view key) const { return value(key) != nullptr; }
    /// The value under `key`, or none.
    const nlohmann::json* value(std::string_view key) const;
    /// The text under `key`; none when the key is missing or holds no text.
    std::optional<std::string> text(std::string_view key) const;
    void putText(const std::string& key, std::string text);

    const nlohmann::json& toRecord() const { return _values; }
    bool operator==(const Params& other) const = default;

private:
    nlohmann::json _values = nlohmann::json::object();
};

/// A user as the server describes it.
struct User {
    int id = -1;
    std::string name;
    Params variables;
};

/// A room as the server last described it.
struct Room {
    int id = -1;
    std::string name;
    std::vector<User> users;
    int spectatorCount = 0;
    Params variables;
};

/// Where to connect. Only TCP is spoken: the other ports and the tunnelling switch are carried for a server that
/// would offer them.
struct Config {
    std::string host;
    int tcpPort = 0;
    std::string udpHost;
    int udpPort = 0;
    int httpPort = 0;
    int httpsPort = 0;
    std::string zone;
    bool useHttpTunnelFallback = true;
};

struct ConnectionResult {
    bool success = false;
    std::string errorMessage;
};
/// Why a connection ended: "idle", "kick" or "ban" when the server said so before closing, "unknown" otherwise.
struct ConnectionLost {
    std::string reason;
};
struct LoggedIn {
    User user;
};
struct Failure {
    std::string errorMessage;
    int errorCode = 0;
};
struct RoomJoined {
    Room room;
};
struct ObjectMessage {
    nlohmann::json message;
};
struct ExtensionResponse {
    std::string cmd;
    Params params;
    /// The room that sent it, when a room did.
    std::optional<int> sourceRoom;
};
struct RoomUser {
    Room room;
    User user;
};

/// What a client reports, always between frames, never inside one of its own calls.
namespace ClientEvent {
inline constexpr Event<ConnectionResult> CONNECTION{"game server connection"};
inline constexpr Event<ConnectionLost> CONNECTION_LOST{"game server connection lost"};
/// The connection ended unexpectedly and the client is taking its session up again.
inline constexpr Event<> CONNECTION_RETRY{"game server connection retry"};
inline constexpr Event<> CONNECTION_RESUME{"game server connection resume"};
inline constexpr Event<LoggedIn> LOGIN{"game server login"};
inline constexpr Event<Failure> LOGIN_ERROR{"game server login error"};
inline constexpr Event<> LOGOUT{"game server logout"};
/// The server sent what the protocol does not allow; the connection is closed and reported lost after this.
inline constexpr Event<Failure> SOCKET_ERROR{"game server socket error"};
inline constexpr Event<RoomJoined> ROOM_JOIN{"game server room join"};
inline constexpr Event<Failure> ROOM_JOIN_ERROR{"game server room join error"};
inline constexpr Event<ObjectMessage> OBJECT_MESSAGE{"game server object message"};
inline constexpr Event<ExtensionResponse> EXTENSION_RESPONSE{"game server extension response"};
inline constexpr Event<RoomUser> USER_ENTER_ROOM{"game server user enter room"};
inline constexpr Event<RoomUser> USER_EXIT_ROOM{"game server user exit room"};
}  // namespace ClientEvent

/// One client of a game server: connects, logs in to a zone, sends requests, and reports what the server says on
/// `events()`. A `disconnect` of the caller's own raises nothing.
class Client {
public:
    virtual ~Client() = default;

    EventDispatcher& events() { return _events; }

    virtual void connect(const Config& config) = 0;
    /// True while a connection stands; a retry in progress counts as not connected.
    virtual bool isConnected() const = 0;
    virtual void disconnect() = 0;

    virtual void sendLogin(const std::string& userName, const std::string& password, const std::string& zone,
                           const Params& params) = 0;
    virtual void sendLogout() = 0;
    /// An extension request; it never names a room. Dropped while not connected.
    virtual void sendExtension(const std::string& cmd, const Params& params) = 0;

    /// A room the user is in, as the server last described it.
    virtual std::optional<Room> getRoomById(int id) const = 0;

protected:
    EventDispatcher _events;
};

/// Makes clients; the program's one is `TcpClients`, tests bring their own.
class ClientFactory {
public:
    virtual ~ClientFactory() = default;
    /// A client that logs every frame when `debug` is on.
    virtual std::unique_ptr<Client> create(bool debug) = 0;
};

}  // namespace rez::gameserver

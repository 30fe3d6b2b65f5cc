/*
 * Plays both ends of a game-server connection in memory: calls from the code under test are
 * appended to lists, and the test raises the server's answers as events through the inherited
 * _events. Nothing is answered by itself, so the test sets the order, for instance a connection
 * result, then a login, then a seat in a room. The factory gives each client to its caller and
 * keeps shared flags that stay readable after that client is gone.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/gameserver/GameServerClient.hpp"

namespace rez::test {

/// A game-server client that writes down what it is asked and lets the test raise what a server would report.
/// It counts as connected from a successful connection result until it is told to disconnect or is reported lost.
class FakeGameServerClient final : public gameserver::Client {
public:
    struct Login {
        std::string user;
        std::string password;
        std::string zone;
        nlohmann::json params;
    };
    struct Extension {
        std::string cmd;
        nlohmann::json params;
    };

    explicit FakeGameServerClient(bool debugging) : debug(debugging) {}
    // The flag is shared with the factory, whose copy reads false from here on. It starts
    // non-null, so the check matters only where alive was emptied from outside.
    ~FakeGameServerClient() override {
        if (alive) *alive = false;
    }

    // Leaves connected as it is; the state changes when the test calls connectionResult.
    void connect(const gameserver::Config& config) override { connects.push_back(config); }
    bool isConnected() const override { return connected; }
    // Counted twice because disconnects ends with the client, while told is shared and outlives
    // it. No CONNECTION_LOST is raised here.
    void disconnect() override {
        ++disconnects;
        ++*told;
        connected = false;
    }
    void sendLogin(const std::string& userName, const std::string& password, const std::string& zone,
                   const gameserver::Params& params) override {
        logins.push_back({userName, password, zone, params.toRecord()});
    }
    void sendLogout() override { ++logouts; }
    void sendExtension(const std::string& cmd, const gameserver::Params& params) override {
        sent.push_back({cmd, params.toRecord()});
    }
    // Returns a copy of a room in rooms, which seat, userEnters and userLeaves fill. An unknown id
    // or an empty list gives nullopt.
    std::optional<gameserver::Room> getRoomById(int id) const override {
        for (const gameserver::Room& room : rooms) {
            if (room.id == id) return room;
        }
        return std::nullopt;
    }

    // What a server reports.
    void connectionResult(bool success) {
        // Set before the dispatch, so that a listener asking isConnected gets the new state; lost
        // keeps the same order.
        connected = success;
        _events.dispatch(gameserver::ClientEvent::CONNECTION, gameserver::ConnectionResult{success, success ? "" : "refused"});
    }
    void lost(const std::string& reason) {
        connected = false;
        _events.dispatch(gameserver::ClientEvent::CONNECTION_LOST, gameserver::ConnectionLost{reason});
    }
    void loggedIn(int userId = 7) {
        _events.dispatch(gameserver::ClientEvent::LOGIN, gameserver::LoggedIn{gameserver::User{userId, "user", {}}});
    }
    // None of the reports from here to resumed touches connected. A test that needs the connection
    // down calls lost.
    void loginError() { _events.dispatch(gameserver::ClientEvent::LOGIN_ERROR, gameserver::Failure{"wrong token", 2}); }
    void roomJoinError() { _events.dispatch(gameserver::ClientEvent::ROOM_JOIN_ERROR, gameserver::Failure{"no room", 0}); }
    void socketError() { _events.dispatch(gameserver::ClientEvent::SOCKET_ERROR, gameserver::Failure{"garbage", 0}); }
    void loggedOut() { _events.dispatch(gameserver::ClientEvent::LOGOUT); }
    void retry() { _events.dispatch(gameserver::ClientEvent::CONNECTION_RETRY); }
    void resumed() { _events.dispatch(gameserver::ClientEvent::CONNECTION_RESUME); }
    /// Seats the player in a room of `players` users (the player first).
    void seat(int players, int roomId = 11) {
        gameserver::Room room = roomOf(players, roomId);
        // Replaces the whole list, so one room is known at a time, and does so before the dispatch
        // so that a listener can find it by id.
        rooms = {room};
        _events.dispatch(gameserver::ClientEvent::ROOM_JOIN, gameserver::RoomJoined{room});
    }
    // playersNow counts the newcomer and must be at least 1, since back() on an empty list is
    // undefined. With 2, the room holds ids 1 and 2, and user 2, named user-1, is reported as
    // entering.
    void userEnters(int playersNow, int roomId = 11) {
        gameserver::Room room = roomOf(playersNow, roomId);
        rooms = {room};
        _events.dispatch(gameserver::ClientEvent::USER_ENTER_ROOM, gameserver::RoomUser{room, room.users.back()});
    }
    // playersNow counts those who remain, so 0 is allowed. The one who left is always user 99, who
    // is not among the rebuilt room's users while playersNow is below 99.
    void userLeaves(int playersNow, int roomId = 11) {
        gameserver::Room room = roomOf(playersNow, roomId);
        rooms = {room};
        _events.dispatch(gameserver::ClientEvent::USER_EXIT_ROOM, gameserver::RoomUser{room, gameserver::User{99, "user-9", {}}});
    }
    // Without params the response carries an empty object rather than a JSON null, and without
    // sourceRoom it names no room.
    void extension(const std::string& cmd, const nlohmann::json& params = nlohmann::json::object(),
                   std::optional<int> sourceRoom = std::nullopt) {
        _events.dispatch(gameserver::ClientEvent::EXTENSION_RESPONSE,
                         gameserver::ExtensionResponse{cmd, gameserver::Params::fromRecord(params), sourceRoom});
    }
    void objectMessage(const nlohmann::json& message) {
        _events.dispatch(gameserver::ClientEvent::OBJECT_MESSAGE, gameserver::ObjectMessage{message});
    }
    /// Whether anyone still listens to this client.
    bool heard() const { return _events.hasListener(gameserver::ClientEvent::CONNECTION.name); }

    // Ids count from 1, names and uid from 0: roomOf(2, 11) gives room-11 with user 1 (user-0, uid
    // "0") and user 2 (user-1, uid "1"). The room's variables do not depend on the arguments.
    static gameserver::Room roomOf(int players, int roomId) {
        gameserver::Room room;
        room.id = roomId;
        room.name = "room-" + std::to_string(roomId);
        room.variables = gameserver::Params::fromRecord({{"pos", 3}, {"uid0", "42"}});
        for (int i = 0; i < players; ++i) {
            room.users.push_back(gameserver::User{i + 1, "user-" + std::to_string(i),
                                                  gameserver::Params::fromRecord({{"uid", std::to_string(i)}})});
        }
        return room;
    }

    bool debug;
    bool connected = false;
    int disconnects = 0;
    int logouts = 0;
    std::vector<gameserver::Config> connects;
    std::vector<Login> logins;
    std::vector<Extension> sent;
    std::vector<gameserver::Room> rooms;
    /// Set false when the client ends.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    /// How often it was told to disconnect, readable after it ended.
    std::shared_ptr<int> told = std::make_shared<int>(0);
};

/// Makes fake clients and keeps track of each one made.
class FakeGameServerClients final : public gameserver::ClientFactory {
public:
    std::unique_ptr<gameserver::Client> create(bool debug) override {
        auto client = std::make_unique<FakeGameServerClient>(debug);
        // A plain pointer, taken before ownership leaves with the return. It dangles once the
        // caller destroys the client, so ask lives before using an older entry.
        made.push_back(client.get());
        alive.push_back(client->alive);
        told.push_back(client->told);
        return client;
    }
    /// The newest client, which must still live.
    FakeGameServerClient& last() { return *made.back(); }
    std::size_t count() const { return made.size(); }
    // Reads the shared flag and not the client, so it works after the client ended. After two
    // creates and the end of the first client, lives(0) is false and lives(1) true. An index not
    // below count() throws std::out_of_range.
    bool lives(std::size_t index) const { return *alive.at(index); }

    // The three lists grow together in create, so one index means the same client in each. last
    // needs at least one entry here.
    std::vector<FakeGameServerClient*> made;
    std::vector<std::shared_ptr<bool>> alive;
    std::vector<std::shared_ptr<int>> told;
};

}  // namespace rez::test

/*
 * Runs game clients made by TcpClients against a loopback server whose replies each test sends by
 * hand. Client calls put frames on the wire, the test reads them from the PeerConnection and
 * answers, and polling the factory raises the resulting events. Recorder turns these into one line
 * of text, which is compared as a whole, so a missing, extra or misplaced event fails the test.
 * Most tests start with connect and logIn, which leave the log empty for the part that matters.
 */
#include "engine/net/gameserver/TcpClients.hpp"

#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/gameserver/GameServerFrames.hpp"
#include "support/LogCapture.hpp"
#include "support/LoopbackGameServer.hpp"

namespace rez::gameserver {
namespace {

using nlohmann::json;
using test::LoopbackGameServer;
using test::PeerConnection;

/// Writes down every event of a client, in order, one short entry each.
class Recorder : public Owner {
public:
    // The handlers keep a pointer to this recorder, so it must stay where it is while they are
    // registered. Room variables have no handler here, so a "room_vars" frame leaves no entry.
    explicit Recorder(Client& client) {
        EventDispatcher& events = client.events();
        events.listen(*this, ClientEvent::CONNECTION, [this](const ConnectionResult& result) {
            log += result.success ? "connected;" : "connect failed;";
            // Overwritten by each connection result, a successful one included, and by each socket
            // error, so it holds the text of the latest of these.
            message = result.errorMessage;
        });
        events.listen(*this, ClientEvent::CONNECTION_LOST,
                      [this](const ConnectionLost& lost) { log += "lost " + lost.reason + ";"; });
        events.listen(*this, ClientEvent::CONNECTION_RETRY, [this] { log += "retry;"; });
        events.listen(*this, ClientEvent::CONNECTION_RESUME, [this] { log += "resumed;"; });
        events.listen(*this, ClientEvent::LOGIN, [this](const LoggedIn& in) { log += "login " + in.user.name + ";"; });
        events.listen(*this, ClientEvent::LOGIN_ERROR, [this](const Failure& failure) {
            log += "login error " + failure.errorMessage + " " + std::to_string(failure.errorCode) + ";";
        });
        events.listen(*this, ClientEvent::LOGOUT, [this] { log += "logout;"; });
        events.listen(*this, ClientEvent::SOCKET_ERROR, [this](const Failure& failure) {
            log += "socket error;";
            message = failure.errorMessage;
        });
        events.listen(*this, ClientEvent::ROOM_JOIN, [this](const RoomJoined& joined) {
            // The count is the number of users in the room as the event carried it, so "joined 7
            // with 1;" means room 7 with one user.
            log += "joined " + std::to_string(joined.room.id) + " with " + std::to_string(joined.room.users.size()) + ";";
        });
        events.listen(*this, ClientEvent::ROOM_JOIN_ERROR,
                      [this](const Failure& failure) { log += "join error " + failure.errorMessage + ";"; });
        events.listen(*this, ClientEvent::OBJECT_MESSAGE,
                      [this](const ObjectMessage& object) { log += "object " + object.message.dump() + ";"; });
        events.listen(*this, ClientEvent::EXTENSION_RESPONSE, [this](const ExtensionResponse& response) {
            // The room is added only when the frame named one: "ext match.ready from 7;" as
            // against "ext match.ping;".
            log += "ext " + response.cmd + (response.sourceRoom ? " from " + std::to_string(*response.sourceRoom) : "") + ";";
            // Kept as a copy, so a test can look at the parameters after the handler has returned.
            responses.push_back(response);
        });
        events.listen(*this, ClientEvent::USER_ENTER_ROOM, [this](const RoomUser& entered) {
            log += "entered " + entered.user.name + " in " + std::to_string(entered.room.id) + ";";
        });
        events.listen(*this, ClientEvent::USER_EXIT_ROOM, [this](const RoomUser& left) {
            log += "left " + left.user.name + " from " + std::to_string(left.room.id) + ";";
        });
    }
    std::string log;
    std::string message;
    std::vector<ExtensionResponse> responses;
};

class TcpClientsTest : public ::testing::Test {
protected:
    // Polls every client of the factory for at most 400 rounds. The condition is evaluated once
    // more at the end, so one met in the last round still counts, and the result tells the caller
    // whether it held.
    bool pollUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            clients.waitForActivity(10);
            clients.poll();
        }
        return done();
    }
    /// Polls for a while without waiting for anything in particular.
    void settle() {
        // Used before checking that nothing more was raised. Ten rounds give a stray event time to
        // arrive, where pollUntil would stop at the first sign of the expected one.
        for (int i = 0; i < 10; ++i) {
            clients.waitForActivity(10);
            clients.poll();
        }
    }
    /// A client connected to a peer of the server, the connection result already raised.
    std::unique_ptr<PeerConnection> connect(Client& client, Recorder& recorder) {
        // The log must be empty on entry, as the check below expects exactly "connected;". It is
        // emptied again before returning, so tests see only what follows. A client that has
        // disconnected may be passed in again.
        client.connect(server.config());
        auto peer = server.accept();
        EXPECT_TRUE(peer->open());
        EXPECT_TRUE(pollUntil([&] { return client.isConnected(); }));
        EXPECT_EQ(recorder.log, "connected;");
        recorder.log.clear();
        return peer;
    }
    /// Logs in as the game does; the server answers with `resumeSeconds` of grace after a drop.
    void logIn(Client& client, PeerConnection& peer, Recorder& recorder, int resumeSeconds = 0) {
        // An ASSERT that fails in here leaves only this helper; the calling test goes on.
        Params params;
        params.putText("t", "token-1");
        client.sendLogin("user-5", "", "Rezavovov", params);
        const auto login = peer.receive();
        ASSERT_TRUE(login);
        EXPECT_EQ(
            *login,
            (json{{"t", "login"}, {"user", "user-5"}, {"password", ""}, {"zone", "Rezavovov"}, {"params", {{"t", "token-1"}}}}));
        peer.send({{"t", "login"},
                   {"user", {{"id", 1}, {"name", "user-5"}, {"vars", json::object()}}},
                   {"resume", {{"key", "key-1"}, {"seconds", resumeSeconds}}}});
        // Waiting for the event, not just sending the answer, makes sure the client has taken in
        // the resume grant before a test drops the connection.
        EXPECT_TRUE(pollUntil([&] { return recorder.log.find("login") != std::string::npos; }));
        recorder.log.clear();
    }

    // The clients and recorders of a test are locals of its body, so they are gone before these
    // members. Of the two, the server is destroyed first.
    TcpClients clients;
    LoopbackGameServer server;
};

// `id` is the user's number on the server, while `uid` travels as a user variable. The two differ
// in the tests, 1 and 5 for the player, so a mix-up would show.
json userRecord(int id, const std::string& name, int uid) { return {{"id", id}, {"name", name}, {"vars", {{"uid", uid}}}}; }

TEST_F(TcpClientsTest, ReportsTheLoginAndTheRoomsInTheOrderTheyCame) {
    auto client = clients.create(false);
    Recorder recorder(*client);
    auto peer = connect(*client, recorder);
    // A connection with no answer outstanding does not count as busy.
    EXPECT_TRUE(clients.busy() == false);
    logIn(*client, *peer, recorder);

    const json me = userRecord(1, "user-5", 5);
    const json other = userRecord(2, "user-9", 9);
    // Every room frame carries the whole room, so the records below build on each other: the
    // player alone, then with a second user, then with variables, then alone again with the
    // variables kept.
    const json alone = {{"id", 7}, {"name", "r7"}, {"users", {me}}, {"spectators", 0}, {"vars", json::object()}};
    json both = alone;
    both["users"].push_back(other);
    json withVars = both;
    withVars["vars"] = {{"pos", 1}, {"sid", "s-3"}};
    json afterLeaving = withVars;
    afterLeaving["users"] = json::array({me});
    peer->send({{"t", "room_joined"}, {"room", alone}});
    peer->send({{"t", "user_entered"}, {"room", both}, {"user", other}});
    peer->send({{"t", "room_vars"}, {"room", withVars}});
    peer->send({{"t", "user_left"}, {"room", afterLeaving}, {"user", other}});
    peer->send({{"t", "login_error"}, {"message", "a second login"}, {"code", 3}});
    peer->send({{"t", "room_join_error"}, {"message", "no room"}});
    peer->send({{"t", "logout"}});
    // The logout is the last frame sent, and frames are handled in order, so its entry means that
    // the earlier ones were handled too.
    ASSERT_TRUE(pollUntil([&] { return recorder.log.find("logout") != std::string::npos; }));
    // The "room_vars" frame has no entry here, and the login error does not keep the later frames
    // from being reported.
    EXPECT_EQ(recorder.log,
              "joined 7 with 1;entered user-9 in 7;left user-9 from 7;login error a second login 3;join error no room;logout;");
}

TEST_F(TcpClientsTest, KeepsEachRoomAsTheServerLastDescribedIt) {
    auto client = clients.create(false);
    Recorder recorder(*client);
    auto peer = connect(*client, recorder);
    logIn(*client, *peer, recorder);
    const json me = userRecord(1, "user-5", 5);
    peer->send({{"t", "room_joined"},
                {"room", {{"id", 7}, {"name", "r7"}, {"users", {me}}, {"spectators", 2}, {"vars", json::object()}}}});
    peer->send(
        {{"t", "room_vars"},
         {"room", {{"id", 7}, {"name", "r7"}, {"users", {me}}, {"spectators", 2}, {"vars", {{"pos", 1}, {"uid0", "5"}}}}}});
    // The variables leave no trace in the recorder, so this frame serves as a mark. It was sent
    // after them, and once its response is recorded they have been applied.
    peer->send({{"t", "ext"}, {"cmd", "mark"}, {"params", json::object()}});
    ASSERT_TRUE(pollUntil([&] { return !recorder.responses.empty(); }));

    const auto room = client->getRoomById(7);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->name, "r7");
    EXPECT_EQ(room->spectatorCount, 2);
    ASSERT_EQ(room->users.size(), 1u);
    EXPECT_EQ(room->users[0].id, 1);
    // The variable of a user inside the room is read here, the room's own variables below. Both
    // come from the latest frame, as the first one had no room variables.
    EXPECT_EQ(*room->users[0].variables.value("uid"), 5);
    EXPECT_EQ(*room->variables.value("pos"), 1);
    EXPECT_EQ(room->variables.text("uid0"), "5");
    // A room the client is not in gives an empty result.
    EXPECT_FALSE(client->getRoomById(8));

    // When the player itself leaves, the room is no longer one it is in.
    peer->send({{"t", "user_left"}, {"room", {{"id", 7}, {"name", "r7"}, {"users", json::array()}}}, {"user", me}});
    // The user who left has id 1, the id from the login, so the client must drop the room as well
    // as report the exit.
    ASSERT_TRUE(pollUntil([&] { return recorder.log.find("left") != std::string::npos; }));
    EXPECT_FALSE(client->getRoomById(7));
}

TEST_F(TcpClientsTest, CarriesExtensionParamsBothWaysWithTheirKinds) {
    auto client = clients.create(false);
    Recorder recorder(*client);
    auto peer = connect(*client, recorder);
    logIn(*client, *peer, recorder);

    // `big` does not fit a signed 32-bit integer, which ends at 2,147,483,647, and the quote in
    // `note` must be escaped on the wire. The number -1 checks that the sign is kept.
    const json step = {{"num", 3}, {"cardId", -1}, {"stuck", true}, {"note", "x\"y"}, {"big", 4'000'000'000LL}};
    client->sendExtension("match.step", Params::fromRecord(step));
    client->sendExtension("match.resign", Params{});
    const auto first = peer->receive();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (json{{"t", "ext"}, {"cmd", "match.step"}, {"params", step}}));
    // An equal comparison would also accept 3.0 for 3, so the kind is checked on its own.
    EXPECT_TRUE((*first)["params"]["num"].is_number_integer());
    EXPECT_TRUE((*first)["params"]["stuck"].is_boolean());
    // Empty parameters go out as an empty object; the key is not left out.
    EXPECT_EQ(peer->receive(), (json{{"t", "ext"}, {"cmd", "match.resign"}, {"params", json::object()}}));

    // The client never joined room 7, yet the response still names it: the source room comes from
    // the frame and is not looked up among the joined rooms.
    peer->send({{"t", "ext"}, {"cmd", "match.ready"}, {"params", {{"lid", 4}, {"id", "m-1"}, {"wt", false}}}, {"room", 7}});
    peer->send({{"t", "ext"}, {"cmd", "match.ping"}, {"params", json::object()}});
    peer->send({{"t", "object"}, {"message", {{"note", 1}}}});
    ASSERT_TRUE(pollUntil([&] { return recorder.log.find("object") != std::string::npos; }));
    EXPECT_EQ(recorder.log, "ext match.ready from 7;ext match.ping;object {\"note\":1};");
    const Params& ready = recorder.responses[0].params;
    EXPECT_TRUE(ready.value("lid")->is_number_integer());
    EXPECT_EQ(*ready.value("lid"), 4);
    EXPECT_EQ(ready.text("id"), "m-1");
    EXPECT_EQ(*ready.value("wt"), false);
}

TEST_F(TcpClientsTest, AServersGoodbyeGivesItsReasonAndASilentCloseIsUnknown) {
    // The empty reason stands for a server that closes without a goodbye. The login grants 0
    // seconds, so that drop is reported as lost at once, without a retry.
    for (const std::string reason : {"idle", "kick", "ban", ""}) {
        SCOPED_TRACE(reason);
        auto client = clients.create(false);
        Recorder recorder(*client);
        auto peer = connect(*client, recorder);
        logIn(*client, *peer, recorder);
        if (reason.empty()) {
            peer->drop();
        } else {
            peer->send({{"t", "bye"}, {"reason", reason}});
        }
        ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
        // The end of the connection that follows a goodbye must not add a second "lost" entry.
        settle();
        EXPECT_EQ(recorder.log, "lost " + (reason.empty() ? std::string("unknown") : reason) + ";");
        EXPECT_FALSE(client->isConnected());
        // Only asked after a goodbye, since in the other case the peer itself has closed.
        if (!reason.empty()) {
            EXPECT_TRUE(peer->closedByClient()) << "the client does not wait for the server to close";
        }
        client->sendExtension("match.step", Params{});  // dropped, and harmless
    }
}

TEST_F(TcpClientsTest, TakesTheSessionUpAgainWhenTheLoginAllowedIt) {
    auto client = clients.create(false);
    Recorder recorder(*client);
    auto peer = connect(*client, recorder);
    // With 30 seconds of grace a drop leads to a retry; with the default of 0 it would be reported
    // as lost.
    logIn(*client, *peer, recorder, 30);
    peer->send({{"t", "room_joined"}, {"room", {{"id", 7}, {"name", "r7"}, {"users", json::array()}}}});
    ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
    recorder.log.clear();

    peer->drop();
    ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
    EXPECT_EQ(recorder.log, "retry;");
    EXPECT_FALSE(client->isConnected()) << "a retry counts as not connected";
    // Calls made during a retry are not kept for later. The first frame on the new connection is
    // the resume key, and the next "match.step" to arrive is the one with num 2.
    client->sendExtension("match.step", Params::fromRecord({{"num", 1}}));  // goes nowhere

    auto again = server.accept();
    ASSERT_TRUE(again->open());
    // The client answers the new connection in its poll.
    ASSERT_TRUE(pollUntil([&] { return again->readable(); }));
    EXPECT_EQ(again->receive(), (json{{"t", "resume"}, {"key", "key-1"}})) << "the key comes first, nothing before it";
    // From the resume request until the server's verdict the client waits for an answer, and the
    // factory counts that as busy.
    EXPECT_TRUE(clients.busy()) << "an answer is due";
    again->send({{"t", "resumed"}});
    // Sent right behind "resumed", so both may be read in one poll. The resume must still be
    // reported before the message.
    again->send({{"t", "ext"}, {"cmd", "match.countdown"}, {"params", json::object()}, {"room", 7}});
    ASSERT_TRUE(pollUntil([&] { return recorder.log.find("ext") != std::string::npos; }));
    EXPECT_EQ(recorder.log, "retry;resumed;ext match.countdown from 7;");
    EXPECT_TRUE(client->isConnected());
    // The server sent no new "room_joined", so the room must have been kept through the drop.
    EXPECT_TRUE(client->getRoomById(7)) << "the rooms stand as they were";
    client->sendExtension("match.step", Params::fromRecord({{"num", 2}}));
    EXPECT_EQ(again->receive(), (json{{"t", "ext"}, {"cmd", "match.step"}, {"params", {{"num", 2}}}}));
}

TEST_F(TcpClientsTest, ARefusedResumeEndsInALostConnection) {
    for (const bool refusedByServer : {true, false}) {
        SCOPED_TRACE(refusedByServer ? "resume_failed" : "connection refused");
        // Each round has its own server, because one of them stops listening and the fixture's
        // server could not be used again afterwards.
        LoopbackGameServer own;
        auto client = clients.create(false);
        Recorder recorder(*client);
        client->connect(own.config());
        auto peer = own.accept();
        // The connect helper is bound to the fixture's server, so its steps are repeated here. The
        // "connected;" entry goes away when logIn clears the log.
        ASSERT_TRUE(pollUntil([&] { return client->isConnected(); }));
        logIn(*client, *peer, recorder, 30);
        // Has to come before the drop, otherwise the client might reach the server again before it
        // stops listening.
        if (!refusedByServer) own.stopListening();
        peer->drop();
        if (refusedByServer) {
            ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
            auto again = own.accept();
            ASSERT_TRUE(pollUntil([&] { return again->readable(); }));
            // The resume request has to be taken off the connection before the server refuses it.
            // Its content is checked in the test above.
            ASSERT_TRUE(again->receive());
            again->send({{"t", "resume_failed"}, {"message", "the seat is gone"}});
            ASSERT_TRUE(pollUntil([&] { return recorder.log.find("lost") != std::string::npos; }));
        } else {
            ASSERT_TRUE(pollUntil([&] { return recorder.log.find("lost") != std::string::npos; }));
        }
        // Both ways end alike. The server's own text, "the seat is gone", does not become the
        // reason of the loss.
        EXPECT_EQ(recorder.log, "retry;lost unknown;");
        EXPECT_FALSE(client->isConnected());
        EXPECT_FALSE(clients.busy());
    }
}

TEST_F(TcpClientsTest, ALogoutEndsTheGrantToTakeTheSessionUp) {
    auto client = clients.create(false);
    Recorder recorder(*client);
    auto peer = connect(*client, recorder);
    // The grant of 30 seconds is needed here: without it a drop would bring no retry anyway and
    // the test would prove nothing.
    logIn(*client, *peer, recorder, 30);
    client->sendLogout();
    EXPECT_EQ(peer->receive(), (json{{"t", "logout"}}));
    peer->send({{"t", "logout"}});
    ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
    EXPECT_TRUE(client->isConnected()) << "the connection stays after a logout";
    peer->drop();
    // The log already holds "logout;", so the wait is for a change and not for the first entry. A
    // "retry;" would end it too and then fail the comparison.
    ASSERT_TRUE(pollUntil([&] { return recorder.log != "logout;"; }));
    EXPECT_EQ(recorder.log, "logout;lost unknown;");
}

// Does without the fixture, as the factory has to be destroyed in the middle of the test while the
// client lives on.
TEST(TcpClientsLifetime, AClientThatOutlivesItsFactoryStaysSound) {
    LoopbackGameServer server;
    std::unique_ptr<Client> client;
    {
        TcpClients clients;
        client = clients.create(false);
        // The factory goes away before it was ever polled, so the client is left with a connection
        // whose result was never reported.
        client->connect(server.config());
    }
    auto peer = server.accept();
    ASSERT_TRUE(peer->open());
    // Nobody polls the client any more, so this goodbye is never reported. The calls below must
    // still return without touching the destroyed factory.
    peer->send({{"t", "bye"}, {"reason", "kick"}});
    client->sendExtension("match.offer", Params{});
    client->disconnect();
    EXPECT_FALSE(client->isConnected());
}

TEST_F(TcpClientsTest, AFrameAtFaultClosesThatConnectionAloneWithOneLogLine) {
    // `thenClose` marks a frame that is only at fault once the connection ends, as until then the
    // missing bytes could still come. `logged` must appear both in the error event and in the log.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool thenClose;
        const char* logged;
    };
    std::vector<std::uint8_t> truncated = *GameServerFrames::encode({{"t", "ext"}, {"cmd", "match.step"}});
    // The length in front still counts the 3 bytes removed here, so the reader is left inside the
    // frame when the peer closes.
    truncated.resize(truncated.size() - 3);
    // The length reads 0x00010001, which is 65,537 and one more than a frame may have. It is
    // refused although only one byte of the body came.
    const std::vector<std::uint8_t> oversized{0x00, 0x01, 0x00, 0x01, '{'};
    const std::vector<std::uint8_t> garbage{0x00, 0x00, 0x00, 0x05, 'h', 'e', 'l', 'l', 'o'};
    const std::vector<std::uint8_t> untyped{0x00, 0x00, 0x00, 0x02, '{', '}'};
    const std::vector<Case> cases{{"truncated", truncated, true, "ended"},
                                  {"oversized", oversized, false, "65537"},
                                  {"garbage", garbage, false, "not JSON"},
                                  {"untyped", untyped, false, "no object"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Made anew in each round, so the count of errors below covers one fault only.
        test::LogCapture log;
        auto client = clients.create(false);
        // Shares the factory with the client at fault, so it shows whether that fault disturbs
        // another connection polled in the same loop.
        auto bystander = clients.create(false);
        Recorder recorder(*client);
        Recorder bystanderRecorder(*bystander);
        auto peer = connect(*client, recorder);
        auto bystanderPeer = connect(*bystander, bystanderRecorder);

        // A sound frame first: what came before the fault is still reported.
        peer->send({{"t", "ext"}, {"cmd", "match.ping"}, {"params", json::object()}});
        peer->sendBytes(each.bytes);
        if (each.thenClose) peer->drop();
        ASSERT_TRUE(pollUntil([&] { return recorder.log.find("lost") != std::string::npos; }));
        settle();
        // The error comes before the loss, and each comes once even after settling. No login took
        // place, so there is no grant and no "retry;".
        EXPECT_EQ(recorder.log, "ext match.ping;socket error;lost unknown;");
        EXPECT_NE(recorder.message.find(each.logged), std::string::npos) << recorder.message;
        EXPECT_EQ(log.errors(), 1u) << log.all();
        EXPECT_TRUE(log.contains(each.logged)) << log.all();
        EXPECT_FALSE(client->isConnected());
        if (!each.thenClose) {
            EXPECT_TRUE(peer->closedByClient());
        }

        // Traffic in both directions shows that the other connection still works, beyond merely
        // being listed as connected.
        bystander->sendExtension("match.offer", Params{});
        EXPECT_EQ(bystanderPeer->receive(), (json{{"t", "ext"}, {"cmd", "match.offer"}, {"params", json::object()}}));
        bystanderPeer->send({{"t", "ext"}, {"cmd", "match.ready"}, {"params", json::object()}});
        ASSERT_TRUE(pollUntil([&] { return !bystanderRecorder.log.empty(); }));
        EXPECT_EQ(bystanderRecorder.log, "ext match.ready;");
        EXPECT_TRUE(bystander->isConnected());
    }
}

TEST_F(TcpClientsTest, AFailedConnectIsReportedInThePollWithTheSocketsMessage) {
    auto client = clients.create(false);
    Recorder recorder(*client);
    // Two attempts in a row: the second connect replaces the first, so only one failure may be
    // reported. Port 0 is no port to connect to, yet even that failure waits for the poll.
    client->connect(Config{.host = "127.0.0.1", .tcpPort = test::closedLoopbackPort()});
    client->connect(Config{.host = "127.0.0.1", .tcpPort = 0});
    EXPECT_EQ(recorder.log, "") << "nothing is raised inside a call";
    ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
    EXPECT_EQ(recorder.log, "connect failed;") << "the first attempt was given up by the second";

    recorder.log.clear();
    client->connect(Config{.host = "127.0.0.1", .tcpPort = test::closedLoopbackPort()});
    // An attempt under way counts as busy and stops doing so once its failure has been reported.
    EXPECT_TRUE(clients.busy());
    ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
    EXPECT_EQ(recorder.log, "connect failed;");
    EXPECT_FALSE(recorder.message.empty());
    EXPECT_FALSE(clients.busy());
}

TEST_F(TcpClientsTest, ADisconnectOfTheCallersRaisesNothingEvenFromInsideAListener) {
    auto client = clients.create(false);
    Recorder recorder(*client);
    auto peer = connect(*client, recorder);

    // What arrived before the disconnect is dropped with it.
    peer->send({{"t", "ext"}, {"cmd", "early"}, {"params", json::object()}});
    // The client is not polled between the peer's send and the disconnect, so the frame cannot
    // have been reported before.
    ASSERT_TRUE(peer->open());
    client->disconnect();
    settle();
    EXPECT_EQ(recorder.log, "");
    EXPECT_TRUE(peer->closedByClient());

    // A listener that disconnects on the first of several frames that came together.
    peer = connect(*client, recorder);
    Owner stopper;
    // The client is disconnected while it is still raising an event. Of the three frames only the
    // first may be reported, and the goodbye must not turn the caller's own disconnect into a lost
    // connection.
    client->events().listen(stopper, ClientEvent::EXTENSION_RESPONSE, [&] { client->disconnect(); });
    peer->send({{"t", "ext"}, {"cmd", "first"}, {"params", json::object()}});
    peer->send({{"t", "ext"}, {"cmd", "second"}, {"params", json::object()}});
    peer->send({{"t", "bye"}, {"reason", "kick"}});
    ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
    // Frames left over from the same read, or arriving after it, would show up in these rounds.
    settle();
    EXPECT_EQ(recorder.log, "ext first;");
    EXPECT_FALSE(client->isConnected());
}

TEST_F(TcpClientsTest, AListenerMayDropTheClientItHears) {
    auto doomed = clients.create(false);
    auto other = clients.create(false);
    Recorder recorder(*doomed);
    Recorder otherRecorder(*other);
    auto peer = connect(*doomed, recorder);
    auto otherPeer = connect(*other, otherRecorder);
    Owner dropper;
    // Destroys the client from inside its own event, so neither the client nor the factory's poll
    // may touch it after the handler returns.
    doomed->events().listen(dropper, ClientEvent::CONNECTION_LOST, [&] { doomed.reset(); });
    EXPECT_EQ(clients.clientCount(), 2u);

    peer->send({{"t", "bye"}, {"reason", "ban"}});
    // May be due in the same poll as the goodbye. The factory must carry on with its other clients
    // after one of them vanished.
    otherPeer->send({{"t", "ext"}, {"cmd", "still here"}, {"params", json::object()}});
    ASSERT_TRUE(pollUntil([&] { return doomed == nullptr && !otherRecorder.log.empty(); }));
    EXPECT_EQ(recorder.log, "lost ban;");
    EXPECT_EQ(otherRecorder.log, "ext still here;");
    // The count falls from 2 to 1 with no call to the factory, so destroying a client is enough to
    // take it off the list.
    EXPECT_EQ(clients.clientCount(), 1u);
}

TEST_F(TcpClientsTest, WaitsForTheAnswerToALoginAndDebugLogsFramesWithoutSecrets) {
    test::LogCapture log;
    // The argument turns on the logging of frames, which the other tests leave off.
    auto client = clients.create(true);
    Recorder recorder(*client);
    auto peer = connect(*client, recorder);
    Params params;
    // The token, the password and the resume key have different values, so a leak of any one is
    // found in the log by its own text.
    params.putText("t", "secret-token");
    client->sendLogin("user-5", "pass-word", "Rezavovov", params);
    ASSERT_TRUE(peer->receive());
    // The connection stands and the login has reached the server, so only the outstanding answer
    // can make the factory busy.
    EXPECT_TRUE(clients.busy()) << "a login answer is on its way";
    peer->send({{"t", "login"}, {"user", userRecord(1, "user-5", 5)}, {"resume", {{"key", "secret-key"}, {"seconds", 30}}}});
    ASSERT_TRUE(pollUntil([&] { return !recorder.log.empty(); }));
    EXPECT_FALSE(clients.busy());

    const std::string all = log.all();
    // Both directions and the user name must be in the log; otherwise the search for secrets below
    // would pass on a log that holds no frames.
    EXPECT_NE(all.find("out 127.0.0.1:"), std::string::npos) << all;
    EXPECT_NE(all.find("\"user\":\"user-5\""), std::string::npos) << all;
    EXPECT_NE(all.find("in 127.0.0.1:"), std::string::npos) << all;
    for (const char* secret : {"secret-token", "pass-word", "secret-key"}) EXPECT_EQ(all.find(secret), std::string::npos) << all;

    // Captures what a client without debug logs while it connects and sends a frame, which has to
    // be nothing at all.
    test::LogCapture quiet;
    auto silent = clients.create(false);
    Recorder silentRecorder(*silent);
    auto silentPeer = connect(*silent, silentRecorder);
    silent->sendExtension("match.offer", Params{});
    ASSERT_TRUE(silentPeer->receive());
    EXPECT_EQ(quiet.all(), "") << "without debug no frame is logged";
}

}  // namespace
}  // namespace rez::gameserver

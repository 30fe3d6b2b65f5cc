/*
 * Drives the game-server component from both ends: tests dispatch platform events or call the
 * manager, then play the server's side on a fake library client. A found match or joined
 * tournament starts a "ggs" host lookup at the scripted back end; its answer leads to a connect,
 * then a login, then a seat in a room, and the tests must feed connectionResult(), loggedIn() and
 * seat() in that order. What the component raises is collected as short texts in one ordered
 * record, which take() empties, so a check sees what happened since the last take. Work that is
 * put off needs settle(), nextFrame() or a clock step before it can be checked.
 */
#include "platform/services/gameserverapi/SmartfoxServiceManager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/services/gameserverapi/SmartfoxService.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/FakeGameServerClient.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

// Event payloads carry their JSON behind a shared pointer to const, so a literal is moved into a
// shared object of its own.
SharedJson shared(json value) { return std::make_shared<const json>(std::move(value)); }

/// The match context: the user, the matching id and the game mode, announced as the real one announces it.
class GameServerMatch final : public Wireable, public IMatchContext, public IGameMode {
public:
    std::shared_ptr<LocationData> location() const override { return nullptr; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "m-1"; }
    int userLevel() const override { return 1; }
    void selectPracticeLocation() override {}
    const std::optional<std::string>& matchingId() const override { return matching; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _userId; }
    const std::string& gameMode() const override { return _mode; }
    // The value is assigned before the announcement, so whoever reads gameMode() in answer to it
    // gets the new mode. The component reacts on the next frame, which is why the tests follow
    // this call with nextFrame().
    void setMode(std::string mode) {
        _mode = std::move(mode);
        _bindings->announce(this, &IGameMode::gameMode);
    }

    // The same id as the "mid" that matchFound() sends, so the context and the found match agree.
    std::optional<std::string> matching{"mid-1"};

private:
    std::string _mode{"single"};
    // The checks expect this id in two forms: "user-42" as the login name and "42" as the
    // tournament tag "uid".
    std::optional<std::string> _userId{"42"};
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
    Inject<BindingRegistry> _bindings{this};
};

/// The device's connectivity, switched by the test.
class Connectivity final : public Wireable, public IConnectivity {
public:
    bool isConnected() const override { return connected; }
    bool connected = true;
};

/// What the game-server service raises, in order.
class GameServerEvents final : public Owner {
public:
    // Listening starts when the fixture is built, before SetUp() runs, so events of the setup land
    // in the record too and have to be taken out there.
    explicit GameServerEvents(EventDispatcher& events) {
        for (const Event<>& event :
             {PlatformEvent::GAMESERVER_CONNECTED, PlatformEvent::GAMESERVER_DISCONNECTED,
              PlatformEvent::GAMESERVER_CONNECTION_ERROR, PlatformEvent::GAMESERVER_CONNECTION_RESUMED,
              PlatformEvent::ROOM_JOIN_START, PlatformEvent::ROOM_JOIN_SUCCESS, PlatformEvent::OPPONENT_JOINED_ROOM,
              PlatformEvent::OPPONENT_LEFT_ROOM, PlatformEvent::ON_LOGIN_TO_TOURNAMENT}) {
            // The name is copied into the handler because `event` refers to an element of the
            // braced list, and that list is gone once the loop ends.
            events.listen(*this, event, [this, name = std::string(event.name)] { heard.push_back(name); });
        }
        // Events with a payload get a detail from it in their text: the reason "idle" is recorded
        // as "lost idle".
        events.listen(*this, PlatformEvent::GAMESERVER_CONNECTION_LOST,
                      [this](const ConnectionLoss& loss) { heard.push_back("lost " + loss.reason); });
        // Kept twice: the text holds the message's place among the other events, the full copy
        // lets a test look at parameters and source room. A message without a command is recorded
        // as "message (none)".
        events.listen(*this, PlatformEvent::GAME_API_MESSAGE, [this](const GameApiMessage& message) {
            heard.push_back("message " + message.cmd.value_or("(none)"));
            messages.push_back(message);
        });
        // at() throws when the room has no "pos", so a room handed on without its variables fails
        // the test instead of passing unnoticed. Room 31 with pos 3 becomes "tournament room 31
        // pos 3".
        events.listen(*this, PlatformEvent::ON_JOINROOM_IN_TOURNAMENT, [this](const TournamentRoomJoin& joined) {
            heard.push_back("tournament room " + std::to_string(joined.room.id) + " pos " +
                            joined.room.variables->at("pos").dump());
        });
        events.listen(*this, PlatformEvent::ON_USER_ENTER_ROOM_IN_TOURNAMENT, [this](const TournamentRoomUser& entered) {
            heard.push_back("tournament enter " + entered.user.variables->at("uid").get<std::string>());
        });
        events.listen(*this, PlatformEvent::ON_USER_EXIT_ROOM_IN_TOURNAMENT, [this](const TournamentRoomUser& left) {
            heard.push_back("tournament exit " + std::to_string(left.room.id));
        });
    }
    // A moved-from vector is valid but its content is unspecified, so clear() is what guarantees
    // an empty record. `messages` is left alone and keeps growing through a test.
    std::vector<std::string> take() {
        std::vector<std::string> taken = std::move(heard);
        heard.clear();
        return taken;
    }
    std::vector<std::string> heard;
    std::vector<GameApiMessage> messages;
};

using Heard = std::vector<std::string>;

/// The game-server component wired with the real back-end client (its host lookups go to the scripted back end),
/// the real foreground flag, and fakes for the connectivity and the library clients. The player is logged in to the back end.
class SmartfoxServiceTest : public ApiServiceFixture {
protected:
    // The fake factory is registered under the ClientFactory type, so the clients the component
    // asks for are made by `clients` and can be steered from the test.
    void addComponents(WiringContainer& c) override {
        c.add("NetworkManager", network);
        c.add("MatchManager", match);
        c.add<gameserver::ClientFactory>(clients);
        // The shell holds "GameApiService" already, for the components that reach the game server.
        c.add("SmartfoxServiceManager", manager);
    }
    // The guest login happens here for each test; what was heard up to this point is thrown away
    // so that the first take() in a test concerns that test alone.
    void SetUp() override {
        ApiServiceFixture::SetUp();
        loginAsGuest();
        heard.take();
    }

    // The newest client, looked up at each call. A reconnect, a drop or a change of mode can bring
    // a new one, so a reference kept across such a step may point at the wrong client.
    FakeGameServerClient& client() { return clients.last(); }
    const SmartfoxService& service() const { return *manager.service(); }
    /// The hosts asked for with "ggs", in order.
    std::vector<int> hostLookups() const {
        // get<int>() throws on a text, so this also proves that a host id given as "12" goes out
        // as the number 12.
        std::vector<int> hosts;
        for (const json& envelope : backEnd.received("ggs")) hosts.push_back(envelope["d"]["h"].get<int>());
        return hosts;
    }
    // The key "h" has two meanings: a host number in the request and an address in this reply. The
    // ports stand beside it under "p".
    void scriptHost(const std::string& address = "10.0.0.5") {
        backEnd.script(
            "ggs",
            ScriptedReply{
                200,
                json{{"d", {{"h", address}, {"p", {{"tcp", 9933}, {"http", 8080}, {"https", 8443}, {"udp", 9934}}}}}}.dump()});
    }
    /// The back end found an opponent on host 12; the host lookup is answered.
    void matchFound(const json& hostId = "12") {
        // The reply is scripted first because the event below sets off the lookup; settle() then
        // lets the answer arrive, after which the client has been told to connect.
        scriptHost();
        events.dispatch(
            PlatformEvent::SUITABLE_MATCHING_FOUND,
            ServerEventData{
                shared({{"opp", "77"}, {"mid", "mid-1"}, {"host", {{"host_id", hostId}, {"zone", "z1"}, {"token", "tok"}}}})});
        settle();
    }
    /// Found, connected, logged in and seated with the opponent; the automatic offer has gone.
    void seatedWithOpponent() {
        // The steps follow the order of a real session. Seating two players raises the join events
        // and sends one "match.offer"; both records are emptied afterwards so that a test counts
        // from zero.
        matchFound();
        client().connectionResult(true);
        client().loggedIn();
        client().seat(2);
        heard.take();
        client().sent.clear();
    }
    // Reads the newest client's record; commands given to an earlier client are not counted.
    std::vector<std::string> sentCommands() const {
        std::vector<std::string> names;
        for (const auto& sent : clients.made.back()->sent) names.push_back(sent.cmd);
        return names;
    }
    void matchingFinished(const std::string& mid) {
        events.dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{mid, nullptr});
    }
    // Advancing by zero runs what is already due without letting time pass. It is called before
    // asking lives() whether a dropped client is gone.
    void retiredClientsEnd() { _clock.advance(0); }

    LogRecorder log;
    Connectivity network;
    GameServerMatch match;
    // Declared before the manager, and members are destroyed in reverse order, so the manager goes
    // before the factory it was given.
    FakeGameServerClients clients;
    SmartfoxServiceManager manager{&console};
    GameServerEvents heard{events};
};

TEST_F(SmartfoxServiceTest, AFoundMatchLooksTheHostUpConnectsLogsInWithTheTokenAndOffersWhenTheRoomFills) {
    ASSERT_EQ(clients.count(), 1U) << "the one-against-one client is made at once";
    EXPECT_FALSE(client().debug);
    matchFound("12");
    EXPECT_EQ(hostLookups(), std::vector<int>{12});
    ASSERT_EQ(client().connects.size(), 1U);
    const gameserver::Config& config = client().connects[0];
    EXPECT_EQ(config.host, "10.0.0.5");
    // The reply names one address, which serves TCP and UDP alike.
    EXPECT_EQ(config.udpHost, "10.0.0.5");
    EXPECT_EQ((std::vector<int>{config.tcpPort, config.httpPort, config.httpsPort, config.udpPort}),
              (std::vector<int>{9933, 8080, 8443, 9934}));
    EXPECT_EQ(config.zone, "z1");
    EXPECT_TRUE(config.useHttpTunnelFallback);
    EXPECT_TRUE(heard.take().empty()) << "nothing is told before the connection stands";

    client().connectionResult(true);
    // The login follows from the connection result without a further call. The token travels in
    // the parameters as "t", and the password stays empty.
    ASSERT_EQ(client().logins.size(), 1U);
    EXPECT_EQ(client().logins[0].user, "user-42");
    EXPECT_EQ(client().logins[0].password, "");
    EXPECT_EQ(client().logins[0].zone, "z1");
    EXPECT_EQ(client().logins[0].params, json({{"t", "tok"}}));
    EXPECT_EQ(heard.take(), Heard{"gameserver connected"});
    EXPECT_TRUE(manager.isConnected()) << "connected counts, logged in or not";

    client().loggedIn();
    EXPECT_EQ(heard.take(), Heard{"room join start"});
    EXPECT_TRUE(service().loggedIn());
    // One player seated means the join is announced but there is no opponent yet, so no offer goes
    // out.
    client().seat(1);
    EXPECT_EQ(heard.take(), Heard{"room join success"});
    EXPECT_TRUE(client().sent.empty());
    // The argument is the number of players now in the room. The second one completes the pair,
    // which raises the opponent event and sends the offer with empty parameters.
    client().userEnters(2);
    EXPECT_EQ(heard.take(), Heard{"opponent has joined the room"});
    EXPECT_EQ(sentCommands(), std::vector<std::string>{"match.offer"});
    EXPECT_EQ(client().sent[0].params, json::object());
    // seat() without a room id uses room 11, whose variable "pos" is 3; an unknown id gives an
    // empty optional rather than an empty room.
    ASSERT_TRUE(manager.getRoomById(11).has_value());
    EXPECT_EQ(manager.getRoomById(11)->variables->at("pos"), 3);
    EXPECT_FALSE(manager.getRoomById(12).has_value());

    client().userLeaves(1);
    EXPECT_EQ(heard.take(), Heard{"opponent has left the room"});

    // A host id that is no number is host 0; a second match replaces the first's data.
    matchFound("abc");
    EXPECT_EQ(hostLookups(), (std::vector<int>{12, 0}));
    // No second login is needed, so both announcements come at once, and in the other order than
    // for the first match, where the connection was told before the login.
    EXPECT_EQ(heard.take(), (Heard{"room join start", "gameserver connected"})) << "logged in already: announced again";
}

TEST_F(SmartfoxServiceTest, TheRoomFillOffersOnlyWithExactlyTwoPlayers) {
    struct Case {
        int seated;
        int entering;  // players after another user entered; 0 for none
        Heard events;
        std::size_t offers;
        std::size_t errors;
    };
    // The rows differ in the player count. Seated alone: no opponent, no offer. Seated as second:
    // opponent and offer. Seated as third: an error and no opponent event. In the last row the
    // pair has made its offer when a third enters: the opponent event is raised again and an error
    // is logged, but the offers stay at one.
    const std::vector<Case> cases{
        {1, 0, {"room join success"}, 0, 0},
        {2, 0, {"room join success", "opponent has joined the room"}, 1, 0},
        {3, 0, {"room join success"}, 0, 1},
        {2, 3, {"room join success", "opponent has joined the room", "opponent has joined the room"}, 1, 1},
    };
    for (const Case& c : cases) {
        matchFound();
        client().connectionResult(true);
        client().loggedIn();
        heard.take();
        // The log runs on through the cases, so a case is judged by the difference.
        const std::size_t errorsBefore = log.count("ERROR");
        client().sent.clear();
        client().seat(c.seated);
        if (c.entering > 0) client().userEnters(c.entering);
        EXPECT_EQ(heard.take(), c.events) << c.seated << " then " << c.entering;
        EXPECT_EQ(client().sent.size(), c.offers) << c.seated << " then " << c.entering;
        EXPECT_EQ(log.count("ERROR") - errorsBefore, c.errors) << c.seated << " then " << c.entering;
        // Without this the next matchFound() would meet a logged-in client and be announced again
        // instead of connecting afresh.
        manager.disconnect("next case");
    }
    EXPECT_TRUE(log.contains("Amount of user in room can't be more than 2!!!"));
}

TEST_F(SmartfoxServiceTest, CommandsGoOutOnlyWhileConnectedWithTheirValuesIntact) {
    // Two stages without a connection are tried: before a match is known, and after matchFound(),
    // when the connect has been asked for but not yet answered.
    manager.sendMessage(GameApiRequest{"match.step", GameApiParams{{"num", std::int64_t{0}}}});
    manager.resign();
    matchFound();
    manager.sendMessage(GameApiRequest{"match.ready", std::nullopt});
    EXPECT_TRUE(client().sent.empty()) << "not connected: dropped without trace";
    EXPECT_TRUE(heard.take().empty());

    seatedWithOpponent();
    manager.sendMessage(GameApiRequest{"match.ready", std::nullopt});
    // The values are picked for what a careless conversion would spoil: a negative number, a flag,
    // and digits that must stay a text.
    manager.sendMessage(GameApiRequest{
        "match.step",
        GameApiParams{{"num", std::int64_t{3}}, {"cardId", std::int64_t{-1}}, {"stuck", true}, {"wuid", std::string("42")}}});
    manager.resign();
    manager.endMatch(GameApiParams{{"mer", std::int64_t{1}}, {"wt", std::int64_t{0}}});
    EXPECT_EQ(sentCommands(), (std::vector<std::string>{"match.ready", "match.step", "match.resign", "match.end"}));
    // A request without parameters is sent as an empty object, not as null.
    EXPECT_EQ(client().sent[0].params, json::object());
    EXPECT_EQ(client().sent[1].params, json({{"num", 3}, {"cardId", -1}, {"stuck", true}, {"wuid", "42"}}));
    // JSON numbers compare equal across integer and floating types, 3 and 3.0 included, so the
    // comparison above would not notice a change of type.
    EXPECT_TRUE(client().sent[1].params["num"].is_number_integer());
    EXPECT_EQ(client().sent[3].params, json({{"mer", 1}, {"wt", 0}}));

    // Offline, the end of the match cannot be sent: the connection counts as lost.
    client().sent.clear();
    network.connected = false;
    manager.endMatch(GameApiParams{{"mer", std::int64_t{1}}});
    EXPECT_TRUE(clients.made.back()->sent.empty());
    // The component finds the loss itself here, without a word from the client, and reports it
    // just as an "unknown" loss from the library: first the disconnect, then the reason.
    EXPECT_EQ(heard.take(), (Heard{"gameserver disconnected", "lost unknown"}));
    EXPECT_FALSE(manager.isConnected());
}

TEST_F(SmartfoxServiceTest, EachWayOfLosingTheConnectionIsToldAndOnlyAnUnknownOneDropsTheClient) {
    struct Case {
        std::string reason;
        Heard events;
        bool clientKept;
    };
    // "unknown" is the special case: it adds "gameserver disconnected" and lets the client go.
    // Other reasons, even an unheard-of text, are passed on as they are and keep the client,
    // because the library may still resume the connection.
    const std::vector<Case> cases{
        {"unknown", {"gameserver disconnected", "lost unknown"}, false},
        {"idle", {"lost idle"}, true},
        {"kick", {"lost kick"}, true},
        {"ban", {"lost ban"}, true},
        {"manual", {"lost manual"}, true},
        {"solar flare", {"lost solar flare"}, true},
    };
    for (const Case& c : cases) {
        seatedWithOpponent();
        // Taken before the loss, since a client may be replaced later while its index in the list
        // of clients made stays the same.
        const std::size_t index = clients.count() - 1;
        client().lost(c.reason);
        EXPECT_EQ(heard.take(), c.events) << c.reason;
        retiredClientsEnd();
        EXPECT_EQ(clients.lives(index), c.clientKept) << c.reason;
        // The login survives along with the client: after "idle" the service still counts as
        // logged in, after "unknown" it does not.
        EXPECT_EQ(service().loggedIn(), c.clientKept) << c.reason;
        if (c.clientKept) {
            EXPECT_TRUE(client().heard()) << c.reason;
            // A kept client can take the connection up again. The retry raises no event, so the
            // single "resumed" text below also proves that the retry stayed silent.
            client().retry();
            client().resumed();
            EXPECT_EQ(heard.take(), Heard{"gameserver connection resumed"}) << "a retry is only logged";
        }
        manager.disconnect("next case");
        heard.take();
    }
}

TEST_F(SmartfoxServiceTest, LoginAndRoomErrorsEndTheConnectionSoThatNothingWaitsOnIt) {
    struct Case {
        const char* name;
        // A pointer to a member function lets one loop trigger the three faults; it is called on
        // the newest client, after the connection stands and before a login.
        void (FakeGameServerClient::*fault)();
        Heard events;
        const char* console;
        // Whether the service ends the connection itself. After a socket error it reports the
        // error and still counts as connected, as the loss is left for the library to report.
        bool dropped;
    };
    const std::vector<Case> cases{
        {"login error",
         &FakeGameServerClient::loginError,
         {"gameserver disconnected", "gameserver connection error"},
         "onLoginError!!!",
         true},
        {"room error",
         &FakeGameServerClient::roomJoinError,
         {"gameserver disconnected", "gameserver connection error"},
         "onJoinRoomError!!!",
         true},
        // The library closes the connection itself after a socket error and reports it lost.
        {"socket error", &FakeGameServerClient::socketError, {"gameserver connection error"}, "onSocketError!!!", false},
    };
    for (const Case& c : cases) {
        matchFound();
        client().connectionResult(true);
        heard.take();
        // Emptied so that the check can demand exactly one console line for the fault.
        console.lines.clear();
        (client().*c.fault)();
        EXPECT_EQ(heard.take(), c.events) << c.name;
        EXPECT_EQ(console.lines, std::vector<std::string>{c.console}) << c.name;
        EXPECT_EQ(manager.isConnected(), !c.dropped) << c.name;
        manager.disconnect("next case");
        heard.take();
    }
    manager.disconnect("again");
    EXPECT_TRUE(heard.take().empty()) << "a second disconnect raises nothing";

    // A logout answer ends the connection too.
    seatedWithOpponent();
    client().loggedOut();
    // A logout raises the disconnect alone, with neither a connection error nor a reason for a
    // loss.
    EXPECT_EQ(heard.take(), Heard{"gameserver disconnected"});
    EXPECT_FALSE(service().loggedIn());
}

TEST_F(SmartfoxServiceTest, OnlyExtensionResponsesCarryACommandAndBurstsOfMoreThanThreeAreReported) {
    seatedWithOpponent();
    client().extension("match.ready", {{"lid", 5}, {"id", "m-9"}}, 11);
    // The parameters hold a "cmd" key on purpose: reading the command from there would turn a
    // plain object message into a "match.end".
    client().objectMessage({{"cmd", "match.end"}, {"wt", 1}});
    ASSERT_EQ(heard.messages.size(), 2U);
    EXPECT_EQ(heard.messages[0].cmd, std::optional<std::string>("match.ready"));
    EXPECT_EQ(*heard.messages[0].params, json({{"lid", 5}, {"id", "m-9"}}));
    EXPECT_EQ(heard.messages[0].sourceRoom, std::optional<int>(11));
    EXPECT_FALSE(heard.messages[1].cmd.has_value()) << "an object message commands nothing, whatever it holds";
    EXPECT_EQ(*heard.messages[1].params, json({{"cmd", "match.end"}, {"wt", 1}}));

    // A pause of 100 ms comes first, then responses 12 ms apart. The first response of a burst
    // thus comes 112 ms after the one before it and starts a new streak, while the following ones
    // extend it.
    const auto burst = [this](int responses) {
        _clock.advance(100);
        for (int i = 0; i < responses; ++i) {
            _clock.advance(12);
            client().extension("match.step");
        }
    };
    // Counts the lines instead of asking contains(), because the checks must tell one report from
    // none at several moments.
    const auto burstLines = [this] {
        std::size_t lines = 0;
        for (const auto& line : log.lines())
            lines += line.message.find("Income messages streak from SMARTFOX!!!") != std::string::npos;
        return lines;
    };
    burst(3);
    burst(1);
    EXPECT_EQ(burstLines(), 0U) << "three in a row are fine";
    // This makes a streak of four, but nothing has followed it yet. The single response of the
    // next burst breaks the streak, and that is when "length= 4" is logged.
    burst(4);
    EXPECT_EQ(burstLines(), 0U) << "a burst is judged when the next response comes";
    burst(1);
    EXPECT_EQ(burstLines(), 1U);
    EXPECT_TRUE(log.contains("Income messages streak from SMARTFOX!!! length= 4"));
}

TEST_F(SmartfoxServiceTest, EventsWaitInTheBackgroundAndALongStayDropsTheConnection) {
    seatedWithOpponent();
    // The client goes on receiving while the game is away; its events are held, not lost, and come
    // out in their order of arrival once the flag is back.
    goBackground(true);
    client().extension("match.step", {{"cardId", 4}});
    client().userLeaves(1);
    client().lost("idle");
    EXPECT_TRUE(heard.take().empty());
    app.foregroundChanged(true);
    EXPECT_TRUE(heard.take().empty()) << "the flag comes back on the next frame";
    nextFrame();
    EXPECT_EQ(heard.take(), (Heard{"message match.step", "opponent has left the room", "lost idle"}));
    EXPECT_EQ(heard.messages.back().params->at("cardId"), 4);

    struct Case {
        WallClock::Milliseconds away;
        bool dropped;
    };
    // The limit is judged strictly: 120000 ms away keeps the connection and delivers the held
    // message, one millisecond more drops it. The held message is then discarded, as the
    // disconnect is the one event expected.
    for (const Case& c : {Case{120000, false}, Case{120001, true}}) {
        seatedWithOpponent();
        _clock.advance(1000);
        goBackground(true);
        client().extension("match.step");
        _clock.advance(c.away);
        app.foregroundChanged(true);
        EXPECT_TRUE(heard.take().empty()) << c.away;
        nextFrame();
        EXPECT_EQ(heard.take(), c.dropped ? Heard{"gameserver disconnected"} : Heard{"message match.step"}) << c.away;
        EXPECT_EQ(manager.isConnected(), !c.dropped) << c.away;
        manager.disconnect("next case");
        heard.take();
    }
}

TEST_F(SmartfoxServiceTest, AReturnWithoutAnEarlierDeparture) {
    seatedWithOpponent();
    // Longer than the limit of the background test, so a missing departure read as time zero would
    // drop the connection here.
    _clock.advance(200000);
    // The activation carries no value and no departure came before it, so there is no stay to
    // measure.
    events.dispatch(PlatformEvent::APP_ACTIVATE, AppActivation{std::nullopt});
    EXPECT_TRUE(manager.isConnected()) << "no departure, no limit";
}

TEST_F(SmartfoxServiceTest, AReturnReportedTwiceDropsOnlyTheConnectionThatWaitedInTheBackground) {
    seatedWithOpponent();
    _clock.advance(1000);
    goBackground(true);
    // Well past the limit, so the first return must drop the connection and use up the departure
    // it was measured from.
    _clock.advance(200000);
    app.foregroundChanged(true);
    nextFrame();
    EXPECT_FALSE(manager.isConnected()) << "the long stay away drops the connection";
    heard.take();

    // A new match connects right after the return; the device then reports the same return again.
    seatedWithOpponent();
    // If the departure were still remembered, the new connection would be measured against a stay
    // it was not part of, and dropped.
    app.foregroundChanged(true);
    nextFrame();
    EXPECT_TRUE(manager.isConnected()) << "the stay away was judged at the return";
    EXPECT_TRUE(heard.take().empty());
}

TEST_F(SmartfoxServiceTest, AReconnectMovesHostsAndTheOfferMadeMeanwhileGoesOutWhenTheNewRoomFills) {
    struct Case {
        int hostId;
        bool connected;
        std::vector<int> lookups;  // after the first one, for host 12
        std::size_t connectsAfter;
    };
    // Host ids of 0 and below name no new host, so host 12 is looked up again; 7 replaces it. In
    // the last row the client was lost before the call, so 7 is not looked up and the connect goes
    // to the address already held.
    const std::vector<Case> cases{
        {0, true, {12}, 1},
        {-5, true, {12}, 1},
        {7, true, {7}, 1},
        // Not connected: at once to the address held, without a lookup.
        {7, false, {}, 1},
    };
    for (const Case& c : cases) {
        seatedWithOpponent();
        if (!c.connected) client().lost("idle");
        heard.take();
        // Lookups and clients pile up over the cases, so both counts are noted before the call and
        // compared with what comes after.
        const std::size_t lookupsBefore = hostLookups().size();
        const std::size_t clientsBefore = clients.count();
        scriptHost("10.0.0.9");
        manager.reconnect(c.hostId);
        settle();
        const std::vector<int> lookups = hostLookups();
        EXPECT_EQ(std::vector<int>(lookups.begin() + static_cast<long>(lookupsBefore), lookups.end()), c.lookups) << c.hostId;
        // Leaving a standing connection is told once; in the unconnected case there is nothing
        // left to end, so no event is raised.
        EXPECT_EQ(heard.take(), c.connected ? Heard{"gameserver disconnected"} : Heard{}) << c.hostId;
        ASSERT_EQ(clients.count(), clientsBefore + 1) << "a fresh library client";
        EXPECT_EQ(client().connects.size(), c.connectsAfter) << c.hostId;
        EXPECT_EQ(client().connects[0].host, c.connected ? "10.0.0.9" : "10.0.0.5") << c.hostId;
        EXPECT_TRUE(service().reconnecting());

        // The offer is made with no room to send it to. It is kept as a flag until the new room
        // fills.
        manager.matchOffer();
        EXPECT_TRUE(service().offering()) << "held while moving";
        client().connectionResult(true);
        // The move is over as soon as the connection stands, before the login; the held offer
        // outlasts it.
        EXPECT_FALSE(service().reconnecting());
        EXPECT_EQ(client().logins.back().params, json({{"t", "tok"}})) << "the same token";
        client().loggedIn();
        // Two reasons to offer meet here, the held offer and the full room, and they must yield
        // one command, not two.
        client().seat(2);
        EXPECT_EQ(sentCommands(), std::vector<std::string>{"match.offer"}) << "the held offer goes out once";
        EXPECT_FALSE(service().offering());
        client().userLeaves(1);
        client().userEnters(2);
        EXPECT_EQ(sentCommands(), (std::vector<std::string>{"match.offer", "match.offer"})) << "later fills offer again";
        manager.disconnect("next case");
        heard.take();
    }
}

TEST_F(SmartfoxServiceTest, TheEndOfTheMatchingDropsTheConnectionDataAndWhatNeededIt) {
    matchFound();
    // The id decides: a finish for another matching leaves the data in place, and a finish without
    // an id does the same.
    matchingFinished("mid-other");
    EXPECT_TRUE(service().connectionData().has_value()) << "another matching";
    events.dispatch(PlatformEvent::FINISH_MATCHING_FAILED);
    EXPECT_TRUE(service().connectionData().has_value()) << "no id, no change";
    events.dispatch(PlatformEvent::FINISH_MATCHING_SUCCESS, ServerReply{shared({{"d", {{"mid", "mid-1"}}}})});
    EXPECT_FALSE(service().connectionData().has_value());
    heard.take();

    // A host reply after the end: the connection is lost.
    scriptHost();
    events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND,
                    ServerEventData{shared({{"mid", "mid-1"}, {"host", {{"host_id", 3}, {"zone", "z1"}, {"token", "tok"}}}})});
    // No settle() came in between, so the host lookup is still open when its matching ends. Its
    // reply then finds no data to connect with, which is reported as an unknown loss instead of
    // leaving the player waiting.
    matchingFinished("mid-1");
    settle();
    EXPECT_EQ(heard.take(), (Heard{"gameserver disconnected", "lost unknown"}));

    // Seated after the end: the room is left at once.
    matchFound();
    client().connectionResult(true);
    client().loggedIn();
    // Ending the matching after the login does not close the connection by itself; the seat that
    // arrives next does. The join is still announced, but no offer is sent although two players
    // are seated.
    matchingFinished("mid-1");
    heard.take();
    client().seat(2);
    EXPECT_EQ(heard.take(), (Heard{"room join success", "gameserver disconnected"}));
    EXPECT_TRUE(clients.made.back()->sent.empty());

    // A reconnect with nothing to reconnect to stops, and later offers are not held.
    seatedWithOpponent();
    matchingFinished("mid-1");
    manager.reconnect(9);
    // The mark has to be cleared when the move is given up: matchOffer() would otherwise hold the
    // offer for a room that is not coming.
    EXPECT_FALSE(service().reconnecting());
    EXPECT_EQ(sentCommands(), std::vector<std::string>{}) << "still connected, no move";
    manager.matchOffer();
    EXPECT_EQ(sentCommands(), std::vector<std::string>{"match.offer"});

    // The data dropped between the reconnect's disconnect and its lookup: the lookup does not start.
    seatedWithOpponent();
    const std::size_t lookups = hostLookups().size();
    // In the background the reconnect's disconnect waits to be heard, which opens the gap in which
    // the matching can end. On return the lookup must find the data gone, stay away, and clear the
    // reconnecting mark.
    goBackground(true);
    manager.reconnect(9);
    matchingFinished("mid-1");
    goBackground(false);
    settle();
    EXPECT_EQ(hostLookups().size(), lookups);
    EXPECT_FALSE(service().reconnecting());
}

TEST_F(SmartfoxServiceTest, TheGameModeChoosesTheClientAndALeftConnectionClosesSilently) {
    seatedWithOpponent();
    // These modes share the one-against-one client, so moving between them must neither make a new
    // one nor touch the connection in use.
    for (const char* mode : {"single", "multi", "tutorial", "multi"}) {
        match.setMode(mode);
        nextFrame();
        EXPECT_EQ(clients.count(), 1U) << mode;
        EXPECT_TRUE(manager.isConnected()) << mode;
    }
    match.setMode("tournament");
    EXPECT_EQ(clients.count(), 1U) << "the mode reaches the component on the next frame";
    nextFrame();
    EXPECT_TRUE(heard.take().empty()) << "no event from the client that goes";
    // Index 0 is the client that was left; client() would answer with its successor by now.
    EXPECT_EQ(*clients.told[0], 1) << "the one-against-one connection is closed";
    ASSERT_EQ(clients.count(), 2U);
    EXPECT_FALSE(manager.isConnected());
    EXPECT_FALSE(service().connectionData().has_value()) << "the new client starts idle";
    // Announcing the mode already in force must not replace the client, which would cost a running
    // connection.
    match.setMode("tournament");
    nextFrame();
    EXPECT_EQ(clients.count(), 2U);

    // The foreground flag is handed to the new client.
    goBackground(true);
    // The mode change is carried out while the game is away, so the new client is made in the
    // background. It has to start inactive, or its events would be raised before the return.
    match.setMode("multi");
    nextFrame();
    ASSERT_EQ(clients.count(), 3U);
    EXPECT_FALSE(service().isActive());
    goBackground(false);
    EXPECT_TRUE(service().isActive());
}

TEST_F(SmartfoxServiceTest, TheTournamentClientLogsInWithTheTournamentAndTagsEveryCommand) {
    match.setMode("tournament");
    nextFrame();
    scriptHost();
    // The host is passed as JSON because ids occur both as text and as number. A reply for "ggs"
    // must be scripted beforehand when the join is expected to look a host up.
    const auto joined = [this](const json& host, const std::string& tid) {
        events.dispatch(PlatformEvent::ON_JOIN_TOURNAMENT_SUCCESS, ServerReply{shared({{"d", {{"host", host}, {"tid", tid}}}})});
        settle();
    };
    joined("5", "t-1");
    EXPECT_EQ(hostLookups(), std::vector<int>{5});
    ASSERT_EQ(client().connects.size(), 1U);
    // The join reply holds no zone, so this one comes from the tournament client itself.
    EXPECT_EQ(client().connects[0].zone, "Rezavovov");
    client().connectionResult(true);
    // The login carries these three tags in place of the token "t" of a one-against-one match.
    const json tags{{"type", "tournament"}, {"tid", "t-1"}, {"uid", "42"}};
    ASSERT_EQ(client().logins.size(), 1U);
    EXPECT_EQ(client().logins[0].user, "user-42");
    EXPECT_EQ(client().logins[0].zone, "Rezavovov");
    EXPECT_EQ(client().logins[0].params, tags);
    EXPECT_EQ(heard.take(), Heard{"gameserver connected"});

    // A second join while connected and not yet logged in: the login goes at once, without a lookup.
    joined(8, "t-2");
    EXPECT_EQ(hostLookups(), std::vector<int>{5});
    // The open connection is reused even though the join names host 8. The login is simply
    // repeated with the new tournament id.
    ASSERT_EQ(client().logins.size(), 2U);
    EXPECT_EQ(client().logins[1].params["tid"], "t-2");

    // The login is announced as a tournament login, without the "room join start" of the
    // one-against-one client.
    client().loggedIn();
    client().seat(2, 31);
    client().userEnters(3, 31);
    client().userLeaves(2, 31);
    EXPECT_EQ(heard.take(),
              (Heard{"on_login_to_tournament", "tournament room 31 pos 3", "tournament enter 2", "tournament exit 31"}));
    // Two seated players would set off an offer in the one-against-one client; here starting the
    // match is left to others.
    EXPECT_TRUE(client().sent.empty()) << "no offer of its own";

    manager.sendMessage(GameApiRequest{"match.ready", std::nullopt});
    manager.sendMessage(GameApiRequest{"match.step", GameApiParams{{"goldenCardsNum", std::int64_t{2}}}});
    ASSERT_EQ(client().sent.size(), 2U);
    // A command without parameters still carries the tags, and the id is that of the latest join,
    // "t-2". Parameters of a command are merged in beside the tags, as the next check shows.
    EXPECT_EQ(client().sent[0].params, json({{"type", "tournament"}, {"tid", "t-2"}, {"uid", "42"}}));
    EXPECT_EQ(client().sent[1].params, json({{"type", "tournament"}, {"tid", "t-2"}, {"uid", "42"}, {"goldenCardsNum", 2}}));

    // The next tournament, chosen while logged in to this one, is joined on a connection of its own.
    scriptHost("10.0.0.7");
    joined("6", "t-3");
    // The login to "t-2" cannot be turned into one for "t-3", so the old connection is ended
    // first. The lookup of host 6 and a fresh client follow.
    EXPECT_EQ(heard.take(), Heard{"gameserver disconnected"});
    EXPECT_EQ(hostLookups(), (std::vector<int>{5, 6}));
    client().connectionResult(true);
    EXPECT_EQ(client().connects[0].host, "10.0.0.7");
    EXPECT_EQ(client().logins.back().params["tid"], "t-3");
}

// A join answered while the game was away reaches the client on the frame of its return, just before the client's
// own "gameserver disconnected" of the background: that late event must not cost the join its host lookup.
TEST_F(SmartfoxServiceTest, ATournamentJoinAnsweredInTheBackgroundIsJoinedOnTheReturn) {
    struct Case {
        const char* name;
        bool loggedIn;
        // Both rows must end in a new connection. Short and logged in, the join itself leaves the
        // old one. Not logged in, the stay has to exceed 120000 ms, because a connection still
        // standing would be reused without a lookup.
        WallClock::Milliseconds away;
    };
    // Logged in to the last tournament, the join itself leaves it; after a long stay the return has dropped it.
    for (const Case& c : {Case{"logged in", true, 1000}, Case{"a long stay", false, 120001}}) {
        SCOPED_TRACE(c.name);
        // Set in each round, because the round before ended in another mode; the switch brings a
        // fresh tournament client.
        match.setMode("tournament");
        nextFrame();
        scriptHost();
        events.dispatch(PlatformEvent::ON_JOIN_TOURNAMENT_SUCCESS, ServerReply{shared({{"d", {{"host", "5"}, {"tid", "t-1"}}}})});
        settle();
        client().connectionResult(true);
        if (c.loggedIn) client().loggedIn();
        heard.take();
        const std::size_t lookups = hostLookups().size();

        goBackground(true);
        // Scripted and answered while the game is away, so the join's success waits together with
        // the client's own events until the return.
        backEnd.script("jt", ScriptedReply{200, json{{"d", {{"host", "6"}, {"tid", "t-2"}}}}.dump()});
        api.joinTournament(3);
        settle();
        _clock.advance(c.away);
        // Must be in place before the return, since the join then looks up host 6 at once.
        scriptHost("10.0.0.7");
        goBackground(false);
        settle();
        // Exactly one more: none would mean that the late disconnect had cancelled the join, two
        // that it had been started twice.
        ASSERT_EQ(hostLookups().size(), lookups + 1);
        EXPECT_EQ(hostLookups().back(), 6);
        ASSERT_EQ(client().connects.size(), 1U) << "the join goes on to a fresh connection";
        EXPECT_EQ(client().connects[0].host, "10.0.0.7");
        client().connectionResult(true);
        ASSERT_FALSE(client().logins.empty());
        EXPECT_EQ(client().logins.back().params["tid"], "t-2");
        client().loggedIn();
        // One disconnect in either row, whether the join or the long stay caused it, and it is
        // heard before the new connection is announced.
        EXPECT_EQ(heard.take(), (Heard{"gameserver disconnected", "gameserver connected", "on_login_to_tournament"}));
        // Leaving the mode retires this client, so the next round does not inherit its login or
        // its tournament.
        match.setMode("multi");
        nextFrame();
    }
}

}  // namespace
}  // namespace rez::test

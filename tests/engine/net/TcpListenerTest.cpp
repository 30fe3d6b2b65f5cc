/*
 * Drives a TCP listener and real client connections over loopback within one test and checks what
 * each end reports. The tests poll both ends themselves, so an exchange is a send, then pollUntil
 * with the condition that shows its arrival, then the assertions. ListenerRecorder files the
 * listener's events by peer id, while Client gathers what its own connection received. Listening
 * on port 0 gives each test a port of its own, which the clients then connect to.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/net/TcpConnection.hpp"
#include "engine/net/TcpListener.hpp"

namespace rez {
namespace {

// Views the text's bytes without copying them, so the text must stay alive while the span is in
// use. The length comes from the view, so a literal's closing zero is not sent: "to b" is 4 bytes.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// What a listener reports, per connection, in order.
class ListenerRecorder : public Owner {
public:
    // The handlers keep a pointer to this recorder, so it must not be copied or moved while they
    // are registered. The tests declare it after the listener, so it is destroyed first.
    explicit ListenerRecorder(TcpListener& listener) {
        listener.events().listen(*this, TcpListenerEvent::ACCEPTED, [this](const TcpPeerAccepted& accepted) {
            peers.push_back(accepted.peer);
            ports[accepted.peer] = accepted.port;
            log[accepted.peer] += "accepted;";
        });
        listener.events().listen(*this, TcpListenerEvent::RECEIVED, [this](const TcpPeerReceived& received) {
            // TCP keeps no message boundaries, so one send may arrive in several pieces. They are
            // joined here and leave no entry in `log`, whose text would otherwise depend on how
            // the stream was cut.
            arrived[received.peer] += std::string(received.bytes.begin(), received.bytes.end());
        });
        listener.events().listen(*this, TcpListenerEvent::ENDED,
                                 [this](const TcpPeerEnded& ended) { log[ended.peer] += "ended;"; });
    }
    /// The peer whose end has that port, when one was accepted.
    std::optional<TcpPeerId> peerAt(std::uint16_t port) const {
        // The map is keyed by peer, so a port has to be searched for. Entries stay after a peer
        // has ended.
        for (const auto& [peer, peerPort] : ports) {
            if (peerPort == port) return peer;
        }
        return std::nullopt;
    }
    // In order of acceptance, which matches the order of the clients only when a test waits for
    // one to be accepted before it opens the next.
    std::vector<TcpPeerId> peers;
    std::map<TcpPeerId, std::uint16_t> ports;
    std::map<TcpPeerId, std::string> log;
    std::map<TcpPeerId, std::string> arrived;
};

/// A client connection with what it was sent and whether it ended.
struct Client : Owner {
    TcpConnection connection;
    std::string received;
    bool ended = false;
    // The handlers are registered before connect is called, so no event of the connection can come
    // too early for them. The constructor does not wait for the connection to stand; the tests
    // poll for that.
    explicit Client(std::uint16_t port) {
        connection.events().listen(*this, TcpEvent::RECEIVED, [this](const TcpReceived& bytes) {
            received += std::string(bytes.bytes.begin(), bytes.bytes.end());
        });
        connection.events().listen(*this, TcpEvent::ENDED, [this] { ended = true; });
        connection.connect("127.0.0.1", port);
    }
};

// Gives up silently after 400 rounds, so callers must assert the condition again afterwards. The
// condition is tested before each round, and nothing is polled when it already holds. Only the
// listener is waited on; the clients are polled in every round, whatever ended the wait.
void pollUntil(TcpListener& listener, std::vector<Client*> clients, const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        listener.waitForEvents(10);
        listener.poll();
        for (Client* client : clients) client->connection.poll();
    }
}

TEST(TcpListener, TalksToEachConnectionOnItsOwn) {
    TcpListener listener;
    ListenerRecorder recorder(listener);
    // Port 0 lets the system pick a free port, and listen returns the one it got. A failure is -1,
    // which is why the result is an int and is checked before the cast to 16 bits.
    const int port = listener.listen(0);
    ASSERT_GT(port, 0);
    Client first(static_cast<std::uint16_t>(port));
    // The second client is opened only after this wait, so peers[0] is sure to be the first
    // client. Both ends are checked because each learns of the connection in its own poll.
    pollUntil(listener, {&first}, [&] { return recorder.peers.size() == 1 && first.connection.connected(); });
    Client second(static_cast<std::uint16_t>(port));
    pollUntil(listener, {&first, &second}, [&] { return recorder.peers.size() == 2 && second.connection.connected(); });
    ASSERT_EQ(recorder.peers.size(), 2u);
    const TcpPeerId a = recorder.peers[0];
    const TcpPeerId b = recorder.peers[1];
    EXPECT_NE(a, b);
    EXPECT_EQ(listener.openCount(), 2u);

    first.connection.send(bytesOf("from the first"));
    second.connection.send(bytesOf("from the second"));
    // The lengths are those of the two texts, 14 and 15 bytes. Waiting on length alone lets bytes
    // that reached the wrong peer show up in the comparisons below.
    pollUntil(listener, {&first, &second}, [&] { return recorder.arrived[a].size() == 14 && recorder.arrived[b].size() == 15; });
    EXPECT_EQ(recorder.arrived[a], "from the first");
    EXPECT_EQ(recorder.arrived[b], "from the second");

    EXPECT_TRUE(listener.send(a, bytesOf("to a")));
    EXPECT_TRUE(listener.send(b, bytesOf("to b")));
    pollUntil(listener, {&first, &second}, [&] { return first.received == "to a" && second.received == "to b"; });
    EXPECT_EQ(first.received, "to a");
    EXPECT_EQ(second.received, "to b");

    // The peer's own end is reported; the other connection goes on.
    first.connection.close();
    pollUntil(listener, {&second}, [&] { return recorder.log[a] == "accepted;ended;"; });
    EXPECT_EQ(recorder.log[a], "accepted;ended;");
    // A peer that has ended is refused with false, while its neighbour still takes data. The
    // client appends, so " again" turns "to b" into "to b again".
    EXPECT_FALSE(listener.send(a, bytesOf("gone")));
    EXPECT_TRUE(listener.send(b, bytesOf(" again")));
    pollUntil(listener, {&second}, [&] { return second.received == "to b again"; });
    EXPECT_EQ(second.received, "to b again");
    EXPECT_EQ(recorder.log[b], "accepted;");
}

// What a scenario reads to know that nothing is on its way: each end's counts under the same pair of ports.
TEST(TcpListener, BothEndsOfAConnectionAgreeOnWhatItCarriedOnceItArrived) {
    TcpListener listener;
    ListenerRecorder recorder(listener);
    const int port = listener.listen(0);
    ASSERT_GT(port, 0);
    Client first(static_cast<std::uint16_t>(port));
    Client second(static_cast<std::uint16_t>(port));
    EXPECT_FALSE(first.connection.traffic()) << "nothing to count before the connection stands";
    // A client's traffic() has a value only once it is connected, and a peer's port is known only
    // once it is accepted, so both are awaited before the ports are compared.
    pollUntil(listener, {&first, &second},
              [&] { return recorder.peers.size() == 2 && first.connection.connected() && second.connection.connected(); });
    // The two may be accepted in either order: each client's own port names its peer.
    const std::optional<TcpPeerId> peerOfFirst = recorder.peerAt(first.connection.traffic()->clientPort);
    const std::optional<TcpPeerId> peerOfSecond = recorder.peerAt(second.connection.traffic()->clientPort);
    ASSERT_TRUE(peerOfFirst && peerOfSecond);
    const TcpPeerId ofFirst = *peerOfFirst;
    const TcpPeerId ofSecond = *peerOfSecond;
    // Each connection carries data in one direction only, 2 bytes up and 18 bytes down, so swapped
    // counters or swapped connections would change the result.
    first.connection.send(bytesOf("up"));
    listener.send(ofSecond, bytesOf("down to the second"));
    pollUntil(listener, {&first, &second},
              [&] { return recorder.arrived[ofFirst] == "up" && second.received == "down to the second"; });

    // Finds the listener's entry with the client's own port and prints sent/received upwards, then
    // received/sent downwards. The first client's 2 bytes give "2/2 0/0". EXPECT is used because a
    // fatal ASSERT cannot return from a function that yields a value.
    const auto counted = [&](const Client& client) {
        const std::optional<TcpTraffic> own = client.connection.traffic();
        EXPECT_TRUE(own);
        if (!own) return std::string();
        for (const TcpTraffic& peer : listener.traffic()) {
            if (peer.clientPort != own->clientPort) continue;
            EXPECT_EQ(peer.serverPort, port);
            EXPECT_EQ(own->serverPort, port);
            return fmt::format("{}/{} {}/{}", own->sent, peer.received, own->received, peer.sent);
        }
        return std::string("no such peer");
    };
    EXPECT_EQ(counted(first), "2/2 0/0");
    EXPECT_EQ(counted(second), "0/0 18/18");

    // A connection that ends leaves both lists.
    first.connection.close();
    // The closing end forgets the connection at once, without a poll. The listener has to poll
    // before it learns of it, hence the wait below.
    EXPECT_FALSE(first.connection.traffic());
    pollUntil(listener, {&second}, [&] { return listener.traffic().size() == 1; });
    EXPECT_EQ(listener.traffic().size(), 1u);
    listener.close(ofSecond);
    EXPECT_TRUE(listener.traffic().empty());
}

TEST(TcpListener, ACloseSendsWhatWasQueuedFirstAndReportsNothing) {
    TcpListener listener;
    ListenerRecorder recorder(listener);
    const int port = listener.listen(0);
    ASSERT_GT(port, 0);
    Client client(static_cast<std::uint16_t>(port));
    pollUntil(listener, {&client}, [&] { return !recorder.peers.empty() && client.connection.connected(); });
    ASSERT_EQ(recorder.peers.size(), 1u);
    const TcpPeerId peer = recorder.peers[0];
    // With "bye " in front the client must get 100,004 bytes. A socket may take so much only in
    // parts, so the close must not cut off what is still queued.
    const std::string last(100'000, 'x');
    listener.send(peer, bytesOf("bye "));
    listener.send(peer, bytesOf(last));
    listener.close(peer);
    // The peer stops counting as open as soon as close is called, even if its bytes are still on
    // their way out.
    EXPECT_EQ(listener.openCount(), 0u);
    // Data that arrives after the listener's own close must not be reported, which the empty
    // `arrived` at the end checks.
    client.connection.send(bytesOf("too late"));
    pollUntil(listener, {&client}, [&] { return client.ended; });
    EXPECT_TRUE(client.ended);
    EXPECT_EQ(client.received, "bye " + last);
    // One more poll gives a late ENDED or RECEIVED event the chance to show itself before the log
    // is compared.
    listener.poll();
    EXPECT_EQ(recorder.log[peer], "accepted;") << "a close of our own is not reported";
    EXPECT_TRUE(recorder.arrived[peer].empty());
}

TEST(TcpListener, ATakenPortIsRefusedAndStopEndsEveryConnection) {
    TcpListener listener;
    ListenerRecorder recorder(listener);
    const int port = listener.listen(0);
    ASSERT_GT(port, 0);
    TcpListener other;
    EXPECT_EQ(other.listen(static_cast<std::uint16_t>(port)), -1);
    EXPECT_FALSE(other.listening());
    // A host that is no address fails with the same -1 as a taken port, and a listener whose
    // listen failed can be asked again.
    EXPECT_EQ(other.listen(0, "not an address"), -1);

    Client client(static_cast<std::uint16_t>(port));
    pollUntil(listener, {&client}, [&] { return !recorder.peers.empty() && client.connection.connected(); });
    listener.stop();
    EXPECT_FALSE(listener.listening());
    // pollUntil would poll the stopped listener, so this loop polls the client alone. The client
    // must see its end without further help from the other side.
    for (int i = 0; i < 200 && !client.ended; ++i) {
        client.connection.waitForEvents(10);
        client.connection.poll();
    }
    EXPECT_TRUE(client.ended);
}

}  // namespace
}  // namespace rez

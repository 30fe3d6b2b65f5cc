/*
 * Checks a polled TCP connection against a loopback socket that the test accepts on, writes to and
 * closes by hand. Both ends are driven from the same thread, so connecting must not block, and the
 * test accepts only after starting the connection. Events are raised while the connection is
 * polled, and a recorder gathers them as text so that their order can be compared in one string.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/net/TcpConnection.hpp"
#include "support/LoopbackSocket.hpp"

namespace rez {
namespace {

/// A listening loopback socket that the test accepts on and talks through by hand.
class LoopbackAcceptor {
public:
    LoopbackAcceptor() { _listener = test::listenOnLoopback(_port); }
    ~LoopbackAcceptor() {
        dropPeer();
        if (_listener >= 0) ::close(_listener);
    }
    LoopbackAcceptor(const LoopbackAcceptor&) = delete;
    LoopbackAcceptor& operator=(const LoopbackAcceptor&) = delete;

    std::uint16_t port() const { return _port; }
    // Blocks until a client has connected, so the connection under test has to be started first.
    void accept() { _peer = ::accept(_listener, nullptr, nullptr); }
    // MSG_NOSIGNAL matters when the other end has already closed, as in the last test: the write
    // then fails quietly, where a SIGPIPE would end the program.
    void send(const std::string& text) { ::send(_peer, text.data(), text.size(), MSG_NOSIGNAL); }
    std::string receive(std::size_t size) {
        std::string text(size, '\0');
        std::size_t got = 0;
        // One read may bring only part of what was sent, so it repeats until the size is reached.
        // If the connection ends or fails first, the shorter text is returned.
        while (got < size) {
            const ssize_t n = ::recv(_peer, text.data() + got, size - got, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        return text;
    }
    void dropPeer() {
        if (_peer >= 0) ::close(_peer);
        // A value of -1 means no socket, so a second call does nothing. Closing the old number
        // again could hit an unrelated descriptor that had since been given the same number.
        _peer = -1;
    }
    void stopListening() {
        ::close(_listener);
        _listener = -1;
    }

private:
    int _listener = -1;
    int _peer = -1;
    std::uint16_t _port = 0;
};

/// Records what a connection raises, in order.
class Recorder : public Owner {
public:
    explicit Recorder(TcpConnection& connection) {
        connection.events().listen(*this, TcpEvent::CONNECTED, [this] { log += "connected;"; });
        connection.events().listen(*this, TcpEvent::RECEIVED, [this](const TcpReceived& received) {
            // Appended, since the text may arrive in several events. It is kept out of the log
            // because the number of those events is not fixed.
            received_ += std::string(received.bytes.begin(), received.bytes.end());
        });
        connection.events().listen(*this, TcpEvent::ENDED, [this](const TcpEnded& ended) {
            log += ended.cause == TcpEndCause::ClosedByPeer    ? "closed by peer;"
                   : ended.cause == TcpEndCause::ConnectFailed ? "connect failed;"
                                                               : "error;";
            message = ended.message;
        });
    }
    std::string log;
    std::string received_;
    std::string message;
};

// The condition is tested before each round, so nothing is polled once it holds. After 200 rounds
// the loop gives up, and the expectations that follow report what is missing.
void pollUntil(TcpConnection& connection, const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        connection.waitForEvents(50);
        connection.poll();
    }
}

// Only a view of the text, not a copy, so the text has to outlive the span; string literals do.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(TcpConnection, ConnectsSendsReceivesAndReportsADroppedPeer) {
    LoopbackAcceptor acceptor;
    TcpConnection connection;
    Recorder recorder(connection);
    connection.connect("127.0.0.1", acceptor.port());
    EXPECT_TRUE(connection.connecting());
    EXPECT_FALSE(connection.send(bytesOf("early"))) << "nothing goes out before the connection stands";
    acceptor.accept();
    // The handshake is complete by now, yet nothing may be recorded until the connection is
    // polled.
    EXPECT_EQ(recorder.log, "") << "reports wait for the next poll";
    pollUntil(connection, [&] { return connection.connected(); });
    EXPECT_EQ(recorder.log, "connected;");

    EXPECT_TRUE(connection.send(bytesOf("ping ")));
    EXPECT_TRUE(connection.send(bytesOf("again")));
    // Two sends of five bytes each are read as one text of ten, which checks their order without
    // relying on how TCP divided them.
    EXPECT_EQ(acceptor.receive(10), "ping again");
    acceptor.send("pong");
    pollUntil(connection, [&] { return recorder.received_ == "pong"; });
    EXPECT_EQ(recorder.received_, "pong");

    acceptor.dropPeer();
    pollUntil(connection, [&] { return !connection.connected(); });
    EXPECT_EQ(recorder.log, "connected;closed by peer;");
    EXPECT_FALSE(connection.send(bytesOf("late")));
}

TEST(TcpConnection, ARefusedConnectionIsReported) {
    std::uint16_t port = 0;
    {
        LoopbackAcceptor closed;
        // Binding a listener yields a port that was free a moment ago; closing it again leaves
        // nobody to answer there.
        port = closed.port();
        closed.stopListening();
    }
    TcpConnection connection;
    Recorder recorder(connection);
    connection.connect("127.0.0.1", port);
    // Connecting also ends on success, so only the log below tells a refusal from a connection.
    pollUntil(connection, [&] { return !connection.connecting(); });
    EXPECT_EQ(recorder.log, "connect failed;");
    EXPECT_FALSE(recorder.message.empty());
}

TEST(TcpConnection, AClosedConnectionReportsNothingMore) {
    LoopbackAcceptor acceptor;
    TcpConnection connection;
    Recorder recorder(connection);
    // Closing from inside a listener drops what else had arrived with it.
    connection.events().listen(recorder, TcpEvent::RECEIVED, [&] { connection.close(); });
    connection.connect("127.0.0.1", acceptor.port());
    acceptor.accept();
    pollUntil(connection, [&] { return connection.connected(); });
    acceptor.send("first");
    pollUntil(connection, [&] { return !connection.connected(); });
    // These bytes and the drop come after our own close, so the next poll must raise neither a
    // RECEIVED nor an ENDED event.
    acceptor.send("second");
    acceptor.dropPeer();
    connection.poll();
    EXPECT_EQ(recorder.received_, "first");
    EXPECT_EQ(recorder.log, "connected;") << "a close of our own raises nothing";
    EXPECT_FALSE(connection.busy());
}

}  // namespace
}  // namespace rez
